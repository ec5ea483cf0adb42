#include "platform/pe_version.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "platform/file_version.h"

namespace vantor::platform {
namespace {

// pe_fixture.rc: FILEVERSION 5,10,300,40000 and PRODUCTVERSION 6,7,8,9.
constexpr FixedFileVersion kFixtureVersion{(5u << 16) | 10u, (300u << 16) | 40000u, (6u << 16) | 7u,
                                           (8u << 16) | 9u};

std::string DataPath(const char* name) {
  return std::string(VANTOR_TEST_DATA) + "/" + name;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

size_t Find(const std::vector<uint8_t>& data, const void* needle, size_t size) {
  const auto* p = static_cast<const uint8_t*>(needle);
  auto it = std::search(data.begin(), data.end(), p, p + size);
  return it == data.end() ? std::string::npos : static_cast<size_t>(it - data.begin());
}

void Put32(std::vector<uint8_t>& data, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) data[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
void Put16(std::vector<uint8_t>& data, size_t at, uint16_t value) {
  data[at] = static_cast<uint8_t>(value);
  data[at + 1] = static_cast<uint8_t>(value >> 8);
}
uint32_t Get32(const std::vector<uint8_t>& data, size_t at) {
  return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (uint32_t{data[at + 3]} << 24);
}

// A temporary file removed at the end of the test.
class TempFile {
 public:
  explicit TempFile(const std::vector<uint8_t>& bytes) {
    static int counter = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("vantor_pe_" + std::to_string(++counter) + ".bin"))
                .string();
    std::ofstream(std::filesystem::path(path_), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(PeVersion, ReadsTheFixedBlockOfPe32AndPe32Plus) {
  for (const char* name : {"version32.exe", "version64.exe"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> image = ReadAll(DataPath(name));
    ASSERT_FALSE(image.empty());
    FixedFileVersion version;
    ASSERT_TRUE(ReadPeFixedFileVersion(image, version));
    EXPECT_EQ(version, kFixtureVersion);
    FixedFileVersion from_file;
    ASSERT_TRUE(ReadPeFixedFileVersionFromFile(DataPath(name), from_file));
    EXPECT_EQ(from_file, kFixtureVersion);
  }
}

TEST(PeVersion, ImageWithoutVersionResourceFails) {
  FixedFileVersion version{1, 2, 3, 4};
  EXPECT_FALSE(ReadPeFixedFileVersion(ReadAll(DataPath("plain32.exe")), version));
  EXPECT_EQ(version, FixedFileVersion{});
  EXPECT_FALSE(ReadPeFixedFileVersionFromFile(DataPath("plain32.exe"), version));
  EXPECT_FALSE(ReadPeFixedFileVersionFromFile(DataPath("no such file.exe"), version));
  EXPECT_FALSE(ReadPeFixedFileVersionFromFile(VANTOR_TEST_DATA, version));  // a folder
}

// The platform service: GetFileVersionInfoW on Windows (Wine), the PE reader on
// Linux. Both must agree on the fixtures.
TEST(FileVersion, PlatformServiceReadsTheFixtures) {
  FixedFileVersion version;
  ASSERT_TRUE(ReadFileVersion(DataPath("version32.exe"), version));
  EXPECT_EQ(version, kFixtureVersion);
  EXPECT_FALSE(ReadFileVersion(DataPath("plain32.exe"), version));
  EXPECT_EQ(version, FixedFileVersion{});
  EXPECT_FALSE(ReadFileVersion(DataPath("missing.dll"), version));
  EXPECT_FALSE(ReadFileVersion(DataPath("pe_fixture.rc"), version));  // not an image
}

TEST(PeVersion, EveryTruncationFailsCleanlyOrStillReadsTheRightValue) {
  const std::vector<uint8_t> image = ReadAll(DataPath("version32.exe"));
  ASSERT_FALSE(image.empty());
  for (size_t length = 0; length < image.size(); ++length) {
    // A copy of exactly `length` bytes, so a read past the end is seen by ASan.
    std::vector<uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
    FixedFileVersion version;
    if (ReadPeFixedFileVersion(cut, version)) {
      EXPECT_EQ(version, kFixtureVersion) << "length " << length;
    } else {
      EXPECT_EQ(version, FixedFileVersion{}) << "length " << length;
    }
  }
  // The file path reads only the parts it needs; a cut file must fail the same way.
  const size_t key = Find(image, u"VS_VERSION_INFO", 30);
  ASSERT_NE(key, std::string::npos);
  TempFile cut(
      std::vector<uint8_t>(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(key)));
  FixedFileVersion version;
  EXPECT_FALSE(ReadPeFixedFileVersionFromFile(cut.path(), version));
}

TEST(PeVersion, GarbageFailsCleanly) {
  std::mt19937 random(20261211);
  for (int round = 0; round < 500; ++round) {
    std::vector<uint8_t> data(random() % 4096);
    for (auto& b : data) b = static_cast<uint8_t>(random());
    if (data.size() >= 64 && round % 2 == 0) {
      // Get past the first checks so the deeper ones are exercised too.
      data[0] = 'M';
      data[1] = 'Z';
      const uint32_t nt = random() % 256;
      Put32(data, 0x3C, nt);
      if (nt + 4 <= data.size()) std::memcpy(&data[nt], "PE\0\0", 4);
    }
    FixedFileVersion version;
    EXPECT_FALSE(ReadPeFixedFileVersion(data, version));
  }
}

// Damaged fields of a real image: each must give a clean false, never a crash
// or an unbounded allocation.
TEST(PeVersion, DamagedHeadersFailCleanly) {
  const std::vector<uint8_t> image = ReadAll(DataPath("version32.exe"));
  ASSERT_GT(image.size(), 0x40u);
  const size_t nt = Get32(image, 0x3C);
  const size_t optional = nt + 24;
  const size_t key = Find(image, u"VS_VERSION_INFO", 30);
  ASSERT_NE(key, std::string::npos);
  const size_t block = key - 6;
  const size_t fixed = block + 40;

  struct Damage {
    const char* name;
    void (*apply)(std::vector<uint8_t>&, size_t nt, size_t optional, size_t block, size_t fixed);
  };
  const Damage damages[] = {
      {"no MZ", [](auto& d, size_t, size_t, size_t, size_t) { d[0] = 'X'; }},
      {"header offset far out",
       [](auto& d, size_t, size_t, size_t, size_t) { Put32(d, 0x3C, 0xFFFFFFF0u); }},
      {"no PE signature", [](auto& d, size_t nt, size_t, size_t, size_t) { d[nt] = 'X'; }},
      {"65535 sections",
       [](auto& d, size_t nt, size_t, size_t, size_t) { Put16(d, nt + 6, 0xFFFF); }},
      {"optional header 65535 bytes",
       [](auto& d, size_t nt, size_t, size_t, size_t) { Put16(d, nt + 20, 0xFFFF); }},
      {"optional header too small",
       [](auto& d, size_t nt, size_t, size_t, size_t) { Put16(d, nt + 20, 40); }},
      {"unknown magic", [](auto& d, size_t, size_t o, size_t, size_t) { Put16(d, o, 0x107); }},
      {"two data directories",
       [](auto& d, size_t, size_t o, size_t, size_t) { Put32(d, o + 92, 2); }},
      {"resource directory outside every section",
       [](auto& d, size_t, size_t o, size_t, size_t) { Put32(d, o + 96 + 16, 0x7FFF0000u); }},
      {"no resource directory",
       [](auto& d, size_t, size_t o, size_t, size_t) { Put32(d, o + 96 + 16, 0); }},
      {"block length too small",
       [](auto& d, size_t, size_t, size_t b, size_t) { Put16(d, b, 20); }},
      {"no fixed block", [](auto& d, size_t, size_t, size_t b, size_t) { Put16(d, b + 2, 0); }},
      {"wrong key", [](auto& d, size_t, size_t, size_t b, size_t) { d[b + 6] = 'X'; }},
      {"wrong signature", [](auto& d, size_t, size_t, size_t, size_t f) { d[f] ^= 0xFF; }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    std::vector<uint8_t> copy = image;
    damage.apply(copy, nt, optional, block, fixed);
    FixedFileVersion version;
    EXPECT_FALSE(ReadPeFixedFileVersion(copy, version));
    EXPECT_EQ(version, FixedFileVersion{});
  }
}

// The resource tree is walked at fixed depth: entry counts and offsets that
// point back into the tree or far away end the walk.
TEST(PeVersion, DamagedResourceTreeFailsCleanly) {
  const std::vector<uint8_t> image = ReadAll(DataPath("version32.exe"));
  const size_t nt = Get32(image, 0x3C);
  const size_t optional = nt + 24;
  const uint32_t resource_rva = Get32(image, optional + 96 + 16);
  const size_t sections = optional + (image[nt + 20] | (image[nt + 21] << 8));
  const size_t section_count = image[nt + 6] | (image[nt + 7] << 8);
  size_t root = std::string::npos;
  for (size_t i = 0; i < section_count; ++i) {
    const size_t s = sections + i * 40;
    const uint32_t va = Get32(image, s + 12);
    if (resource_rva >= va && resource_rva < va + Get32(image, s + 16)) {
      root = Get32(image, s + 20) + (resource_rva - va);
    }
  }
  ASSERT_NE(root, std::string::npos);
  // The root's single type entry (RT_VERSION) and its subdirectory.
  ASSERT_EQ(Get32(image, root + 16), 16u);
  const size_t type_dir = root + (Get32(image, root + 20) & 0x7FFFFFFF);
  const size_t name_dir = root + (Get32(image, type_dir + 20) & 0x7FFFFFFF);

  struct Damage {
    const char* name;
    size_t at;
    uint32_t value;
    bool is16;
  };
  const Damage damages[] = {
      {"65535 root entries", root + 14, 0xFFFF, true},
      {"65535 named and 65535 id entries", root + 12, 0xFFFFFFFFu, false},
      {"type entry is not RT_VERSION", root + 16, 3, false},
      {"type entry is data, not a directory", root + 20, 0x10, false},
      {"type directory far away", root + 20, 0xFFFFFFF0u, false},
      {"name entry points back to the root", type_dir + 20, 0x80000000u, false},
      {"language entry points back to the root", name_dir + 20, 0x80000000u, false},
      {"language entry far away", name_dir + 20, 0x7FFFFFF0u, false},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    std::vector<uint8_t> copy = image;
    if (damage.is16) {
      Put16(copy, damage.at, static_cast<uint16_t>(damage.value));
    } else {
      Put32(copy, damage.at, damage.value);
    }
    FixedFileVersion version;
    EXPECT_FALSE(ReadPeFixedFileVersion(copy, version));
  }
}

}  // namespace
}  // namespace vantor::platform
