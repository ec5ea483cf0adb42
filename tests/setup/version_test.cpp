#include <gtest/gtest.h>

#include <filesystem>

#include "setup/version_number.h"

namespace vantor {
namespace {

VersionNumber V(uint32_t major, uint32_t minor, uint32_t release, uint32_t build) {
  return {major, minor, release, build};
}

TEST(VersionNumber, ParsesTextWithZeroForMissingOrBadParts) {
  struct Case {
    const char* text;
    VersionNumber expected;
  };
  const Case cases[] = {
      {"1.2", V(1, 2, 0, 0)},           {"1.2.3.4", V(1, 2, 3, 4)},
      {"1.2.3.4.5.6", V(1, 2, 3, 4)},   {"", V(0, 0, 0, 0)},
      {"abc", V(0, 0, 0, 0)},           {"1..3", V(1, 0, 3, 0)},
      {"1.x.3.y", V(1, 0, 3, 0)},       {"2.5b.1", V(2, 0, 1, 0)},
      {"-1.2", V(0, 2, 0, 0)},          {"+7.8", V(7, 8, 0, 0)},
      {" 5 . 6 .7\r\n", V(5, 6, 7, 0)}, {"4294967295.65536", V(4294967295u, 65536, 0, 0)},
      {"4294967296.1", V(0, 1, 0, 0)},  {"0010.020", V(10, 20, 0, 0)},
      {"1.2.3.", V(1, 2, 3, 0)},        {".", V(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseVersionNumber(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(VersionNumber, TextFormAndEmptiness) {
  EXPECT_EQ(V(1, 2, 0, 0).ToString(), "1.2.0.0");
  EXPECT_EQ(V(4294967295u, 0, 65535, 7).ToString(), "4294967295.0.65535.7");
  EXPECT_EQ(ParseVersionNumber(V(5, 10, 300, 40000).ToString()), V(5, 10, 300, 40000));
  EXPECT_TRUE(VersionNumber{}.IsEmpty());
  EXPECT_TRUE(ParseVersionNumber("0.0.0.0").IsEmpty());
  EXPECT_FALSE(V(0, 0, 0, 1).IsEmpty());
  EXPECT_FALSE(V(1, 0, 0, 0).IsEmpty());
}

TEST(VersionNumber, CompareVersionsLooksAtBuildFirst) {
  struct Case {
    VersionNumber a, b;
    int expected;
  };
  const Case cases[] = {
      {V(1, 2, 3, 4), V(1, 2, 3, 4), 0},
      {V(1, 0, 0, 5), V(2, 0, 0, 4), 1},  // Build decides before Major
      {V(2, 0, 0, 4), V(1, 0, 0, 5), -1},
      {V(2, 0, 0, 4), V(1, 9, 9, 4), 1},            // equal Build: Major
      {V(1, 3, 0, 4), V(1, 2, 9, 4), 1},            // then Minor
      {V(1, 2, 3, 4), V(1, 2, 4, 4), -1},           // then Release
      {V(0, 0, 0, 0x80000000u), V(0, 0, 0, 1), 1},  // unsigned, not signed
      {V(0xFFFFFFFFu, 0, 0, 0), V(1, 0, 0, 0), 1},
      {V(0, 0, 0, 1000), V(0, 0, 0, 7), 1},  // a difference of magnitude, sign only
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareVersions(c.a, c.b), c.expected) << c.a.ToString() << " vs " << c.b.ToString();
    EXPECT_EQ(CompareVersions(c.b, c.a), -c.expected) << c.b.ToString() << " vs " << c.a.ToString();
  }
}

TEST(VersionNumber, VersionInRangeUsesTheSameOrder) {
  struct Case {
    const char* v;
    const char* from;
    const char* to;
    bool expected;
  };
  const Case cases[] = {
      {"1.5.0.0", "1.0.0.0", "2.0.0.0", true},
      {"1.5.0.7", "1.0.0.0", "2.0.0.0", false},  // Build 7 is above To's Build 0
      {"1.0.0.0", "1.0.0.0", "2.0.0.0", true},   // bounds are inclusive
      {"2.0.0.0", "1.0.0.0", "2.0.0.0", true},
      {"2.0.0.1", "1.0.0.0", "2.0.0.0", false},
      {"0.9.9.9", "1.0.0.0", "2.0.0.0", false},  // Build 9 above 0 as well
      {"0.9.9.0", "1.0.0.0", "2.0.0.0", false},  // below From
      {"1.5.0.250", "1.0.0.100", "2.0.0.200", false},
      {"1.5.0.150", "1.0.0.100", "2.0.0.200", true},
      {"9.9.9.150", "1.0.0.100", "2.0.0.200", true},  // Build inside the range wins over Major
      {"1.5", "2.0", "1.0", false},                   // an inverted range holds nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VersionInRange(ParseVersionNumber(c.v), ParseVersionNumber(c.from),
                             ParseVersionNumber(c.to)),
              c.expected)
        << c.v << " in [" << c.from << ", " << c.to << "]";
  }
}

// The fixtures live with the platform tests (tests/platform/data).
std::string PlatformData(const char* name) {
  const std::filesystem::path tests =
      std::filesystem::path(VANTOR_TEST_DATA).parent_path().parent_path();
  return (tests / "platform" / "data" / name).string();
}

TEST(VersionNumber, FileVersionSplitsTheDoublewords) {
  VersionNumber version;
  ASSERT_TRUE(GetFileVersionNumber(PlatformData("version32.exe"), version));
  EXPECT_EQ(version, V(5, 10, 300, 40000));

  version = V(1, 2, 3, 4);
  EXPECT_FALSE(GetFileVersionNumber(PlatformData("plain32.exe"), version));
  EXPECT_EQ(version, V(0, 0, 0, 0));
  version = V(1, 2, 3, 4);
  EXPECT_FALSE(GetFileVersionNumber(PlatformData("does-not-exist.exe"), version));
  EXPECT_TRUE(version.IsEmpty());
}

}  // namespace
}  // namespace vantor
