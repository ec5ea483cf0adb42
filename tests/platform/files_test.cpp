#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/temp_machine_root.h"
#include "platform/file_time.h"
#include "platform/system_folders.h"

namespace vantor::platform {
namespace {

using test_support::TempMachineRoot;

std::vector<std::string> Names(const std::vector<FoundFile>& found) {
  std::vector<std::string> names;
  for (const FoundFile& f : found) names.push_back(f.name);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(MaskTest, MatchesTheWindowsWildcards) {
  struct Case {
    const char* name;
    const char* mask;
    bool ignore_case;
    bool matches;
  } cases[] = {
      {"readme.txt", "*.txt", false, true},
      {"readme.txt", "*.TXT", false, false},
      {"readme.txt", "*.TXT", true, true},
      {"readme", "*.*", false, true},
      {"a.b.c", "*.c", false, true},
      {"abc", "a?c", false, true},
      {"ac", "a?c", false, false},
      {"data.bin", "d*a.b?n", false, true},
      {"data.bin", "*", false, true},
      {"x.txt.bak", "*.txt", false, false},
      {"aaaaaaaaaaaaaaaaaaab", "*a*a*a*a*b", false, true},
      {"", "*", false, true},
      {"a", "", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.matches, MatchesMask(c.name, c.mask, c.ignore_case))
        << c.name << " ~ " << c.mask << " ignore_case " << c.ignore_case;
  }
}

TEST(PathPartsTest, SplitsFolderNameAndExtension) {
  const char d = kPathDelimiter;
  const std::string folder = std::string("dir") + d + "sub" + d;
  EXPECT_EQ(folder, ExtractFilePath(folder + "file.hlp"));
  EXPECT_EQ("file.hlp", ExtractFileName(folder + "file.hlp"));
  EXPECT_EQ(".hlp", ExtractFileExt(folder + "file.hlp"));
  EXPECT_EQ("", ExtractFileExt(std::string("a.d") + d + "file"));
  EXPECT_EQ("", ExtractFilePath("file"));
}

class FilesTest : public ::testing::Test {
 protected:
  TempMachineRoot root_;
};

TEST_F(FilesTest, FindFilesListsMatchesWithoutDotEntries) {
  for (const char* name : {"a.txt", "b.TXT", "c.dat"})
    TempMachineRoot::WriteFile(root_ / name, "x");
  ASSERT_TRUE(CreateFolders(root_ / "sub.txt"));
  const std::string folder = root_.Path();
#ifdef _WIN32
  EXPECT_EQ((std::vector<std::string>{"a.txt", "b.TXT", "sub.txt"}),
            Names(FindFiles(folder, "*.txt")));
#else
  EXPECT_EQ((std::vector<std::string>{"a.txt", "sub.txt"}), Names(FindFiles(folder, "*.txt")));
#endif
  const auto all = FindFiles(WithTrailingDelimiter(folder), "*.*");
  EXPECT_EQ(4u, all.size());
  for (const FoundFile& f : all) EXPECT_EQ(f.name == "sub.txt", f.IsFolder()) << f.name;
  EXPECT_TRUE(FindFiles(root_ / "missing", "*").empty());
}

#ifndef _WIN32
TEST_F(FilesTest, FindFilesMarksLinksWithWhatTheyPointTo) {
  TempMachineRoot::WriteFile(root_ / "d/f.txt", "x");
  std::filesystem::create_directory_symlink(root_ / "d", root_ / "to_folder");
  std::filesystem::create_symlink(root_ / "d/f.txt", root_ / "to_file");
  struct Case {
    const char* name;
    uint32_t attributes;
  };
  const Case cases[] = {
      {"d", kAttrDirectory},
      {"to_folder", kAttrDirectory | kAttrReparsePoint},
      {"to_file", kAttrNormal | kAttrReparsePoint},
  };
  for (const Case& c : cases) {
    const std::vector<FoundFile> found = FindFiles(root_.Path(), c.name);
    ASSERT_EQ(1u, found.size()) << c.name;
    EXPECT_EQ(c.attributes, found[0].attributes) << c.name;
  }
}

TEST_F(FilesTest, RemoveLinkRemovesOnlyLinksAndNeverWhatTheyPointAt) {
  TempMachineRoot::WriteFile(root_ / "d/f.txt", "x");
  std::filesystem::create_directory_symlink(root_ / "d", root_ / "to_folder");
  std::filesystem::create_symlink(root_ / "d/f.txt", root_ / "to_file");
  struct Case {
    const char* name;
    bool removed;
  } cases[] = {
      {"to_folder", true}, {"to_file", true}, {"d/f.txt", false}, {"d", false}, {"missing", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.removed, RemoveLink(root_ / c.name)) << c.name;
    EXPECT_EQ(!c.removed && std::string(c.name) != "missing", PathExists(root_ / c.name)) << c.name;
  }
  EXPECT_EQ("x", TempMachineRoot::ReadFile(root_ / "d/f.txt"));
}
#endif

TEST_F(FilesTest, CopyMoveAndDeleteRespectTheirOverwriteFlags) {
  const std::string a = root_ / "a.txt", b = root_ / "b.txt", c = root_ / "c.txt";
  TempMachineRoot::WriteFile(a, "alpha");
  TempMachineRoot::WriteFile(b, "beta");
  EXPECT_FALSE(FileCopy(a, b, true));
  EXPECT_EQ("beta", TempMachineRoot::ReadFile(b));
  EXPECT_TRUE(FileCopy(a, b, false));
  EXPECT_EQ("alpha", TempMachineRoot::ReadFile(b));
  EXPECT_FALSE(FileCopy(root_ / "missing", c, false));
  EXPECT_FALSE(FileExists(c));

  TempMachineRoot::WriteFile(c, "gamma");
  EXPECT_FALSE(FileMove(a, c, false));
  EXPECT_EQ("gamma", TempMachineRoot::ReadFile(c));
  EXPECT_TRUE(FileExists(a));
  EXPECT_TRUE(FileMove(a, c, true));
  EXPECT_EQ("alpha", TempMachineRoot::ReadFile(c));
  EXPECT_FALSE(FileExists(a));

  EXPECT_TRUE(FileDelete(c));
  EXPECT_FALSE(FileDelete(c));
  EXPECT_FALSE(FileDelete(root_.Path()));  // a folder is no file
  // Nothing is left over from the copies' temporary files.
  EXPECT_EQ((std::vector<std::string>{"b.txt"}), Names(FindFiles(root_.Path(), "*")));
}

TEST_F(FilesTest, SameFileIsFoundThroughAnotherSpelling) {
  const std::string a = root_ / "a.txt";
  TempMachineRoot::WriteFile(a, "alpha");
  TempMachineRoot::WriteFile(root_ / "b.txt", "beta");
  const std::string dir = root_.Path();
  struct Case {
    std::string other;
    bool same;
  };
  const Case cases[] = {
      {a, true},
      {dir + "/./a.txt", true},
      {dir + "//a.txt", true},
      {root_ / "b.txt", false},
      {root_ / "missing.txt", false},
      {"", false},
#ifdef _WIN32
      {root_ / "A.TXT", true},
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(c.same, IsSameFile(a, c.other)) << c.other;
  EXPECT_FALSE(IsSameFile(root_ / "missing.txt", root_ / "missing.txt"));
}

#ifndef _WIN32
TEST_F(FilesTest, MovingOntoAnotherLinkOfTheSameFileLeavesOnlyTheDestination) {
  const std::string a = root_ / "a.txt", b = root_ / "b.txt";
  TempMachineRoot::WriteFile(a, "alpha");
  std::filesystem::create_hard_link(a, b);
  ASSERT_TRUE(FileMove(a, b, true));
  EXPECT_FALSE(PathExists(a));
  EXPECT_EQ("alpha", TempMachineRoot::ReadFile(b));
  // The same name spelt another way is one entry: it stays.
  ASSERT_TRUE(FileMove(b, root_.Path() + "/./b.txt", true));
  EXPECT_EQ("alpha", TempMachineRoot::ReadFile(b));
}
#endif

TEST_F(FilesTest, ReadOnlyAttributeIsSetAndCleared) {
  const std::string file = root_ / "ro.txt";
  TempMachineRoot::WriteFile(file, "x");
  uint32_t attributes = 0;
  ASSERT_TRUE(ReadFileAttributes(file, attributes));
  EXPECT_EQ(0u, attributes & kAttrReadOnly);
  ASSERT_TRUE(WriteFileAttributes(file, kAttrReadOnly));
  ASSERT_TRUE(ReadFileAttributes(file, attributes));
  EXPECT_NE(0u, attributes & kAttrReadOnly);
  ASSERT_TRUE(WriteFileAttributes(file, kAttrNormal));
  ASSERT_TRUE(ReadFileAttributes(file, attributes));
  EXPECT_EQ(0u, attributes & kAttrReadOnly);
  EXPECT_FALSE(ReadFileAttributes(root_ / "missing", attributes));
  ASSERT_TRUE(ReadFileAttributes(root_.Path(), attributes));
  EXPECT_NE(0u, attributes & kAttrDirectory);
}

TEST_F(FilesTest, WriteTimesKeepTwoSecondResolutionInLocalTime) {
  const std::string file = root_ / "t.txt";
  TempMachineRoot::WriteFile(file, "x");
  struct Case {
    LocalDateTime set;
    int second_read;
  } cases[] = {
      {{2021, 1, 15, 8, 30, 3, 0}, 2},     // winter, odd second goes down
      {{2021, 7, 15, 23, 59, 58, 0}, 58},  // summer time in zones that have it
      {{1999, 12, 31, 0, 0, 1, 500}, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetFileWriteTime(file, LocalDateTimeToDays(c.set)));
    double read = 0;
    ASSERT_TRUE(GetFileWriteTime(file, read));
    const LocalDateTime back = DaysToLocalDateTime(read);
    EXPECT_EQ(c.set.year, back.year);
    EXPECT_EQ(c.set.month, back.month);
    EXPECT_EQ(c.set.day, back.day);
    EXPECT_EQ(c.set.hour, back.hour) << "the local hour survives, whatever the daylight rule";
    EXPECT_EQ(c.set.minute, back.minute);
    EXPECT_EQ(c.second_read, back.second);
  }
  double ignored = 0;
  EXPECT_FALSE(GetFileWriteTime(root_ / "missing", ignored));
}

TEST(FileTimeTest, DayCountsConvertBothWays) {
  struct Case {
    double days;
    LocalDateTime parts;
  } cases[] = {
      {0.0, {1899, 12, 30, 0, 0, 0, 0}},
      {2.75, {1900, 1, 1, 18, 0, 0, 0}},
      {36526.5, {2000, 1, 1, 12, 0, 0, 0}},
      {44197.0 + 1.0 / 86400, {2021, 1, 1, 0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    const LocalDateTime parts = DaysToLocalDateTime(c.days);
    EXPECT_EQ(c.parts.year, parts.year) << c.days;
    EXPECT_EQ(c.parts.month, parts.month) << c.days;
    EXPECT_EQ(c.parts.day, parts.day) << c.days;
    EXPECT_EQ(c.parts.hour, parts.hour) << c.days;
    EXPECT_EQ(c.parts.second, parts.second) << c.days;
    EXPECT_NEAR(c.days, LocalDateTimeToDays(c.parts), 1e-9);
  }
}

TEST_F(FilesTest, FoldersAreCreatedWithParentsAndRemovedOnlyWhenEmpty) {
  const std::string deep = root_ / "a/b/c";
  EXPECT_TRUE(CreateFolders(WithTrailingDelimiter(deep)));
  EXPECT_TRUE(FolderExists(deep));
  EXPECT_TRUE(CreateFolders(deep));  // existing is success
  EXPECT_FALSE(CreateFolders(""));
  TempMachineRoot::WriteFile(root_ / "a/file", "x");
  EXPECT_FALSE(CreateFolders(root_ / "a/file/sub"));  // a file is in the way
  EXPECT_FALSE(RemoveFolder(root_ / "a"));
  EXPECT_TRUE(RemoveFolder(WithTrailingDelimiter(deep)));
  EXPECT_FALSE(FolderExists(deep));
  EXPECT_FALSE(RemoveFolder(deep));
}

TEST_F(FilesTest, TempFileNamesAreFreshAndReserved) {
  const std::string first = TempFileName(root_.Path(), "ab");
  const std::string second = TempFileName(root_.Path(), "ab");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(FileExists(first));
  EXPECT_EQ(0u, ExtractFileName(first).rfind("ab", 0));
  EXPECT_TRUE(TempFileName(root_ / "missing", "ab").empty());
}

TEST_F(FilesTest, AFailedReplacingWriteKeepsTheOldFileAndNoLeftovers) {
  const std::string file = root_ / "data.bin";
  TempMachineRoot::WriteFile(file, "old content");
  const bool ok = WriteFileReplacing(file, [](FileHandle& out) {
    // Half the data arrives, then the source gives out.
    return out.WriteAll("new", 3) && false;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ("old content", TempMachineRoot::ReadFile(file));
  EXPECT_EQ((std::vector<std::string>{"data.bin"}), Names(FindFiles(root_.Path(), "*")));

  const std::string text = "new content";
  ASSERT_TRUE(WriteFileReplacing(
      file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  EXPECT_EQ(text, TempMachineRoot::ReadFile(file));
  EXPECT_FALSE(WriteFileReplacing(root_ / "missing/x.bin", std::span<const uint8_t>()));
}

}  // namespace
}  // namespace vantor::platform
