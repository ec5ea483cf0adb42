#include "platform/pe_version.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace vantor::platform {
namespace {

// Random access to the image, whether it sits in memory or in a file. A read
// either delivers all `size` bytes or fails.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual bool Read(uint64_t offset, void* dst, size_t size) = 0;
};

class SpanSource final : public ByteSource {
 public:
  explicit SpanSource(std::span<const uint8_t> data) : data_(data) {}
  bool Read(uint64_t offset, void* dst, size_t size) override {
    if (offset > data_.size() || size > data_.size() - offset) return false;
    if (size != 0) std::memcpy(dst, data_.data() + offset, size);
    return true;
  }

 private:
  std::span<const uint8_t> data_;
};

// stdio, not std::ifstream: the product links no iostream machinery.
class FileSource final : public ByteSource {
 public:
  explicit FileSource(const std::filesystem::path& path) : file_(Open(path), &std::fclose) {
    if (file_ && Seek(0, SEEK_END)) {
#ifdef _WIN32
      const int64_t end = _ftelli64(file_.get());
#else
      const int64_t end = ftello(file_.get());
#endif
      size_ = end < 0 ? 0 : static_cast<uint64_t>(end);
    }
  }
  bool IsOpen() const {
    return file_ != nullptr;
  }
  bool Read(uint64_t offset, void* dst, size_t size) override {
    if (!file_ || offset > size_ || size > size_ - offset) return false;
    if (!Seek(static_cast<int64_t>(offset), SEEK_SET)) return false;
    return std::fread(dst, 1, size, file_.get()) == size;
  }

 private:
  static std::FILE* Open(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
  }
  bool Seek(int64_t offset, int origin) {
#ifdef _WIN32
    return _fseeki64(file_.get(), offset, origin) == 0;
#else
    return fseeko(file_.get(), static_cast<off_t>(offset), origin) == 0;
#endif
  }

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  uint64_t size_ = 0;
};

uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint32_t kRtVersion = 16;
constexpr uint32_t kVsVersionInfoId = 1;
constexpr uint32_t kHighBit = 0x80000000u;
constexpr uint32_t kFixedFileInfoSignature = 0xFEEF04BDu;
constexpr size_t kFixedFileInfoSize = 52;
constexpr size_t kDirectoryHeaderSize = 16;
constexpr size_t kDirectoryEntrySize = 8;
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe64Magic = 0x20B;
constexpr uint32_t kResourceDirectoryIndex = 2;
// The version block's own length field is 16 bits wide.
constexpr uint32_t kMaxVersionBlock = 0xFFFF;

struct Section {
  uint32_t virtual_address;
  uint32_t virtual_size;
  uint32_t raw_size;
  uint32_t raw_offset;
};

class PeReader {
 public:
  explicit PeReader(ByteSource& source) : source_(source) {}

  bool ReadVersion(FixedFileVersion& out) {
    if (!ReadHeaders()) return false;
    uint32_t data_rva = 0;
    uint32_t data_size = 0;
    if (!FindVersionData(data_rva, data_size)) return false;
    return ParseVersionBlock(data_rva, data_size, out);
  }

 private:
  bool ReadHeaders() {
    std::array<uint8_t, 64> dos{};
    if (!source_.Read(0, dos.data(), dos.size())) return false;
    if (dos[0] != 'M' || dos[1] != 'Z') return false;
    const uint64_t nt = U32(&dos[0x3C]);

    std::array<uint8_t, 24> file_header{};
    if (!source_.Read(nt, file_header.data(), file_header.size())) return false;
    if (std::memcmp(file_header.data(), "PE\0\0", 4) != 0) return false;
    const uint16_t section_count = U16(&file_header[4 + 2]);
    const uint16_t optional_size = U16(&file_header[4 + 16]);

    std::vector<uint8_t> optional(optional_size);
    const uint64_t optional_offset = nt + file_header.size();
    if (!source_.Read(optional_offset, optional.data(), optional.size())) return false;
    if (optional.size() < 2) return false;
    size_t count_offset = 0;
    switch (U16(optional.data())) {
      case kPe32Magic:
        count_offset = 92;
        break;
      case kPe64Magic:
        count_offset = 108;
        break;
      default:
        return false;
    }
    const size_t directories = count_offset + 4;
    if (optional.size() < directories) return false;
    const uint32_t directory_count = U32(&optional[count_offset]);
    const size_t resource_entry = directories + kResourceDirectoryIndex * 8;
    if (directory_count <= kResourceDirectoryIndex || optional.size() < resource_entry + 8) {
      return false;
    }
    resource_rva_ = U32(&optional[resource_entry]);
    if (resource_rva_ == 0 || U32(&optional[resource_entry + 4]) == 0) return false;

    std::vector<uint8_t> table(size_t{section_count} * 40);
    if (!source_.Read(optional_offset + optional_size, table.data(), table.size())) return false;
    sections_.reserve(section_count);
    for (size_t i = 0; i < section_count; ++i) {
      const uint8_t* s = &table[i * 40];
      sections_.push_back({U32(s + 12), U32(s + 8), U32(s + 16), U32(s + 20)});
    }
    return true;
  }

  // Reads `size` bytes at a relative virtual address; the whole range must lie in
  // the file data of one section.
  bool ReadRva(uint32_t rva, void* dst, size_t size) {
    for (const Section& s : sections_) {
      const uint64_t start = s.virtual_address;
      const uint64_t extent = std::max(s.virtual_size, s.raw_size);
      if (rva < start || rva - start >= extent) continue;
      const uint64_t delta = rva - start;
      if (delta + size > s.raw_size) return false;
      return source_.Read(uint64_t{s.raw_offset} + delta, dst, size);
    }
    return false;
  }

  struct Entry {
    uint32_t name;
    uint32_t target;
  };

  // The entries of the resource directory at `offset` from the resource root.
  bool ReadDirectory(uint32_t offset, std::vector<Entry>& entries) {
    const uint64_t rva = uint64_t{resource_rva_} + offset;
    if (rva > 0xFFFFFFFFu) return false;
    std::array<uint8_t, kDirectoryHeaderSize> header{};
    if (!ReadRva(static_cast<uint32_t>(rva), header.data(), header.size())) return false;
    const size_t count = size_t{U16(&header[12])} + U16(&header[14]);
    const uint64_t first = rva + kDirectoryHeaderSize;
    if (first > 0xFFFFFFFFu) return false;
    std::vector<uint8_t> raw(count * kDirectoryEntrySize);
    if (!ReadRva(static_cast<uint32_t>(first), raw.data(), raw.size())) return false;
    entries.clear();
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      entries.push_back({U32(&raw[i * 8]), U32(&raw[i * 8 + 4])});
    }
    return true;
  }

  // Picks the entry with numeric id `id`, or the first one when `id` is absent
  // and `fallback_to_first` is set. Named entries have the high bit set.
  static const Entry* Pick(const std::vector<Entry>& entries, uint32_t id, bool fallback_to_first) {
    for (const Entry& e : entries) {
      if (e.name == id) return &e;
    }
    if (fallback_to_first && !entries.empty()) return &entries.front();
    return nullptr;
  }

  bool FindVersionData(uint32_t& data_rva, uint32_t& data_size) {
    std::vector<Entry> entries;
    if (!ReadDirectory(0, entries)) return false;
    const Entry* type = Pick(entries, kRtVersion, false);
    if (type == nullptr || !(type->target & kHighBit)) return false;

    if (!ReadDirectory(type->target & ~kHighBit, entries)) return false;
    const Entry* name = Pick(entries, kVsVersionInfoId, true);
    if (name == nullptr || !(name->target & kHighBit)) return false;

    if (!ReadDirectory(name->target & ~kHighBit, entries)) return false;
    const Entry* language = Pick(entries, 0, true);
    // The third level must end in a data entry; a further directory is malformed.
    if (language == nullptr || (language->target & kHighBit)) return false;

    const uint64_t entry_rva = uint64_t{resource_rva_} + language->target;
    if (entry_rva > 0xFFFFFFFFu) return false;
    std::array<uint8_t, 16> data_entry{};
    if (!ReadRva(static_cast<uint32_t>(entry_rva), data_entry.data(), data_entry.size())) {
      return false;
    }
    data_rva = U32(&data_entry[0]);
    data_size = U32(&data_entry[4]);
    return true;
  }

  bool ParseVersionBlock(uint32_t data_rva, uint32_t data_size, FixedFileVersion& out) {
    // VS_VERSIONINFO: wLength, wValueLength, wType, the key "VS_VERSION_INFO" in
    // UTF-16 with its terminator, padding to a doubleword, then VS_FIXEDFILEINFO.
    static constexpr char16_t kKey[] = u"VS_VERSION_INFO";
    constexpr size_t kKeyBytes = sizeof(kKey);  // includes the terminator
    constexpr size_t kValueOffset = (6 + kKeyBytes + 3) & ~size_t{3};
    constexpr size_t kNeeded = kValueOffset + kFixedFileInfoSize;

    const size_t size = std::min<uint32_t>(data_size, kMaxVersionBlock);
    if (size < kNeeded) return false;
    std::vector<uint8_t> block(size);
    if (!ReadRva(data_rva, block.data(), block.size())) return false;

    const uint16_t length = U16(&block[0]);
    const uint16_t value_length = U16(&block[2]);
    if (length < kNeeded || value_length < kFixedFileInfoSize) return false;
    for (size_t i = 0; i < std::size(kKey); ++i) {
      if (U16(&block[6 + i * 2]) != static_cast<uint16_t>(kKey[i])) return false;
    }
    const uint8_t* fixed = &block[kValueOffset];
    if (U32(fixed) != kFixedFileInfoSignature) return false;
    out.file_version_ms = U32(fixed + 8);
    out.file_version_ls = U32(fixed + 12);
    out.product_version_ms = U32(fixed + 16);
    out.product_version_ls = U32(fixed + 20);
    return true;
  }

  ByteSource& source_;
  uint32_t resource_rva_ = 0;
  std::vector<Section> sections_;
};

bool ReadFrom(ByteSource& source, FixedFileVersion& out) {
  out = {};
  FixedFileVersion found;
  if (!PeReader(source).ReadVersion(found)) return false;
  out = found;
  return true;
}

}  // namespace

bool ReadPeFixedFileVersion(std::span<const uint8_t> image, FixedFileVersion& out) {
  SpanSource source(image);
  return ReadFrom(source, out);
}

bool ReadPeFixedFileVersionFromFile(const std::string& path, FixedFileVersion& out) {
  out = {};
  std::error_code ec;
  const std::filesystem::path fs_path(
      std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
  if (!std::filesystem::is_regular_file(fs_path, ec)) return false;
  FileSource source(fs_path);
  if (!source.IsOpen()) return false;
  return ReadFrom(source, out);
}

}  // namespace vantor::platform
