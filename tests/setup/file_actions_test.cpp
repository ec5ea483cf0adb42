#include "setup/file_actions.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif

#include <filesystem>

#include "platform/file_time.h"
#include "platform/files.h"
#include "platform/system_folders.h"
#include "setup/action_fixture.h"
#include "setup/items_file.h"

namespace vantor {
namespace {

using test_support::TempMachineRoot;

const std::string kVersioned =
    std::string(VANTOR_SOURCE_DIR) + "/tests/platform/data/version32.exe";
// The fixture's file version.
constexpr const char* kFixtureVersion = "5.10.300.40000";

TEST(IsNewerVersionTest, FollowsTheReplacementRule) {
  struct Case {
    const char* existing;
    const char* protected_release;
    const char* new_version;
    bool newer;
  } cases[] = {
      {"1.0.2.10", "", "1.0.3.10", true},          // Release higher, Build equal
      {"1.0.2.10", "", "1.0.3.9", false},          // Build lower
      {"1.0.2.10", "", "1.1.0.1", true},           // Minor higher
      {"1.0.2.10", "", "1.0.2.11", true},          // same Release, Build higher
      {"1.0.2.10", "", "1.0.2.10", false},         // the same file
      {"2.0.0.0", "", "1.9.9.9", false},           // Major lower
      {"4294967295.0.0.0", "", "1.0.0.0", false},  // unsigned parts
      // Above the protected release: only the Release decides, or the whole
      // version when the Release is the same.
      {"1.0.5.20", "1.0.4.0", "1.0.6.1", true},
      {"1.0.5.20", "1.0.4.0", "1.0.4.99", false},
      {"1.0.5.20", "1.0.4.0", "1.0.5.20", true},
      {"1.0.5.20", "1.0.4.0", "1.0.5.19", false},
      // At or below the protected release the plain rule applies.
      {"1.0.3.0", "1.0.4.0", "1.0.3.1", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.newer, IsNewerVersion(ParseVersionNumber(c.existing),
                                      ParseVersionNumber(c.protected_release),
                                      ParseVersionNumber(c.new_version)))
        << c.existing << " / " << c.protected_release << " -> " << c.new_version;
  }
}

TEST(SplitFilterTest, SplitsAtSemicolons) {
  EXPECT_EQ((std::vector<std::string>{"*.txt", "a?.dat"}), SplitFilter("*.txt; a?.dat;"));
  EXPECT_TRUE(SplitFilter("").empty());
}

class FileActionTest : public test_support::ActionTest {
 protected:
  TXUIFileItem& NewFile(const std::string& path, const std::string& content,
                        TXUIFileOptions options = optfNone) {
    file_.FileName = path;
    file_.Options = options;
    file_.SaveUndo = true;
    file_.Section = isFile;
    file_.Component = 3;
    file_.LgID = 7;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(content.data()),
                                         content.size());
    file_.Data.LoadData(".txt", bytes);
    return file_;
  }
  static double Days(int year, int month, int day, int hour) {
    return platform::LocalDateTimeToDays({year, month, day, hour, 0, 0, 0});
  }

  TXUIFileItem file_;
  std::unique_ptr<TXUICustomItem> undo_;
};

TEST_F(FileActionTest, WritesTheDataWithItsTimeAndAnUndoThatDeletesIt) {
  const std::string path = Path("deep/er/app.txt");
  NewFile(path, "content").Data.TimeStamp = Days(2020, 5, 17, 9);
  ASSERT_TRUE(file_.Execute(undo_));
  EXPECT_EQ("content", TempMachineRoot::ReadFile(path));
  double time = 0;
  ASSERT_TRUE(platform::GetFileWriteTime(path, time));
  EXPECT_DOUBLE_EQ(Days(2020, 5, 17, 9), time);
  auto* del = dynamic_cast<TXUIDelFileItem*>(undo_.get());
  ASSERT_NE(nullptr, del);
  EXPECT_EQ(path, del->FileName);
  EXPECT_TRUE(del->IsUndo);
  EXPECT_FALSE(del->SaveUndo);
  EXPECT_EQ(eoIgnore, del->ErrorOptions);
  EXPECT_EQ(TXUIConditions{cdAlways}, del->Condition);
  EXPECT_EQ(isFile, del->Section);
  EXPECT_EQ(3, del->Component);
  EXPECT_EQ(7u, del->LgID);

  std::unique_ptr<TXUICustomItem> none;
  ASSERT_TRUE(del->Execute(none));
  EXPECT_FALSE(platform::FileExists(path));
  EXPECT_EQ(nullptr, none);
}

TEST_F(FileActionTest, OverwriteOptionsAndTheirAnswers) {
  struct Case {
    const char* what;
    TXUIFileOptions options;
    std::vector<int> answers;
    bool written;
  } cases[] = {
      {"none", optfNone, {}, true},
      {"fail if exists", optfFailIfExists, {}, false},
      {"confirm, yes", optfConfirmOverwrite, {kResultYes}, true},
      {"confirm, no", optfConfirmOverwrite, {kResultNo}, false},
      {"rename dialog, overwrite", optfRename, {kResultOverwrite}, true},
      {"rename dialog, cancel", optfRename, {kResultCancel}, false},
      {"rename dialog closed", optfRename, {0}, false},
  };
  for (const Case& c : cases) {
    const std::string path = Path("app.txt");
    TempMachineRoot::WriteFile(path, "old");
    dialog_answers_.assign(c.answers.begin(), c.answers.end());
    asked_.clear();
    undo_.reset();
    EXPECT_EQ(c.written, NewFile(path, "new", c.options).Execute(undo_)) << c.what;
    EXPECT_EQ(c.written ? "new" : "old", TempMachineRoot::ReadFile(path)) << c.what;
    EXPECT_EQ(c.written, undo_ != nullptr) << c.what;
    EXPECT_EQ(0, GetErrorCode()) << c.what << ": a refusal records no error";
    EXPECT_EQ(c.answers.size(), asked_.size()) << c.what;
    for (const Asked& asked : asked_) {
      EXPECT_EQ(kIconQuestion, asked.icon);
      EXPECT_EQ(c.options == optfRename ? TXCommandFrameClass::TXCmdRenameOverwriteCancel
                                        : TXCommandFrameClass::TXCmdYesNo,
                asked.frame);
      EXPECT_EQ(c.options == optfRename ? kResultRename : kResultYes, asked.default_result);
    }
  }
}

TEST_F(FileActionTest, RenameWritesUnderTheTypedNameAndUndoesThatName) {
  const std::string path = Path("app.txt");
  TempMachineRoot::WriteFile(path, "old");
  TempMachineRoot::WriteFile(Path("taken.txt"), "other");
  dialog_answers_ = {kResultRename};
  // A name that exists is asked for again.
  input_names_ = {std::string("taken.txt"), std::string("fresh.txt")};
  ASSERT_TRUE(NewFile(path, "new", optfRename).Execute(undo_));
  EXPECT_EQ((std::vector<std::string>{"app.txt", "taken.txt"}), inputs_shown_);
  EXPECT_EQ("old", TempMachineRoot::ReadFile(path));
  EXPECT_EQ("other", TempMachineRoot::ReadFile(Path("taken.txt")));
  EXPECT_EQ("new", TempMachineRoot::ReadFile(Path("fresh.txt")));
  EXPECT_EQ(Path("fresh.txt"), file_.FileName);
  EXPECT_EQ(Path("fresh.txt"), dynamic_cast<TXUIDelFileItem&>(*undo_).FileName);

  dialog_answers_ = {kResultRename};
  input_names_ = {std::nullopt};
  EXPECT_FALSE(NewFile(path, "newer", optfRename).Execute(undo_));
  EXPECT_EQ("old", TempMachineRoot::ReadFile(path));
}

TEST_F(FileActionTest, IfNewerComparesVersionsOrElseTimes) {
  const std::string path = Path("app.exe");
  struct Case {
    const char* what;
    bool versioned_existing;
    const char* new_version;
    double new_time;
    bool written;
  } cases[] = {
      {"newer version", true, "5.10.301.40000", 0, true},
      {"older build", true, "5.10.301.39999", 0, false},
      {"no new version: times, newer", true, "", Days(2030, 1, 1, 0), true},
      {"no new version: times, older", true, "", Days(2001, 1, 1, 0), false},
      {"no old version: times, older", false, "9.9.9.9", Days(2001, 1, 1, 0), false},
      {"no time stamp means replace", false, "", 0, true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path);
    if (c.versioned_existing) {
      std::filesystem::copy_file(kVersioned, path);
    } else {
      TempMachineRoot::WriteFile(path, "plain");
    }
    ASSERT_TRUE(platform::SetFileWriteTime(path, Days(2015, 6, 1, 12)));
    const std::string before = TempMachineRoot::ReadFile(path);
    NewFile(path, "new", optfIfNewer);
    file_.Data.Version = c.new_version;
    file_.Data.TimeStamp = c.new_time;
    EXPECT_EQ(c.written, file_.Execute(undo_)) << c.what;
    EXPECT_EQ(c.written ? "new" : before, TempMachineRoot::ReadFile(path)) << c.what;
  }
}

TEST_F(FileActionTest, ConfirmIfOlderAsksOnlyForAnOlderFile) {
  const std::string path = Path("app.exe");
  std::filesystem::copy_file(kVersioned, path);
  NewFile(path, "newer", optfConfirmIfOlder).Data.Version = "6.0.0.0";
  ASSERT_TRUE(file_.Execute(undo_));  // newer: no question
  EXPECT_TRUE(asked_.empty());

  std::filesystem::remove(path);
  std::filesystem::copy_file(kVersioned, path);
  NewFile(path, "older", optfConfirmIfOlder).Data.Version = "1.0.0.0";
  dialog_answers_ = {kResultNo};
  EXPECT_FALSE(file_.Execute(undo_));
  ASSERT_EQ(1u, asked_.size());
  EXPECT_EQ(TXCommandFrameClass::TXCmdYesNo, asked_[0].frame);
  dialog_answers_ = {kResultYes};
  EXPECT_TRUE(file_.Execute(undo_));
  EXPECT_EQ("older", TempMachineRoot::ReadFile(path));
  EXPECT_NE(std::string(kFixtureVersion), file_.Data.Version);
}

TEST_F(FileActionTest, ReadOnlyDestinationIsReplacedAndHelpCompanionsGo) {
  const std::string help = Path("guide.HLP");
  TempMachineRoot::WriteFile(help, "old help");
  TempMachineRoot::WriteFile(Path("guide.GID"), "index");
  TempMachineRoot::WriteFile(Path("guide.FTS"), "search");
  TempMachineRoot::WriteFile(Path("guide.txt"), "unrelated");
  ASSERT_TRUE(platform::WriteFileAttributes(help, platform::kAttrReadOnly));
  ASSERT_TRUE(NewFile(help, "new help").Execute(undo_));
  EXPECT_EQ("new help", TempMachineRoot::ReadFile(help));
  EXPECT_FALSE(platform::FileExists(Path("guide.GID")));
  EXPECT_FALSE(platform::FileExists(Path("guide.FTS")));
  EXPECT_TRUE(platform::FileExists(Path("guide.txt")));

  TempMachineRoot::WriteFile(Path("other.GID"), "index");
  EXPECT_TRUE(RemoveFile(Path("other.hlp")));  // missing file: success, companions gone
  EXPECT_FALSE(platform::FileExists(Path("other.GID")));
}

#ifndef _WIN32
TEST_F(FileActionTest, AWriteThatFailsHalfWayKeepsTheOldFileAndRecords30) {
  const std::string path = Path("big.bin");
  TempMachineRoot::WriteFile(path, "the installed file");
  NewFile(path, std::string(256 * 1024, 'x'));
  // The disk fills after 64 KiB: the system cuts the write there.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto old_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 64 * 1024;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
  const bool ok = file_.Execute(undo_);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(kErrFileOperation, GetErrorCode());
  EXPECT_EQ(path, GetErrorText());
  EXPECT_EQ(nullptr, undo_);
  EXPECT_EQ("the installed file", TempMachineRoot::ReadFile(path));
  EXPECT_EQ(1u, platform::FindFiles(root_.Path(), "*").size()) << "no temporary file left";
}
#endif

TEST_F(FileActionTest, TextFileWritesTheItemsText) {
  TXUITextFileItem text;
  text.FileName = Path("readme.txt");
  text.FileText = "Line 1\r\nLine 2";
  text.SaveUndo = true;
  ASSERT_TRUE(text.Execute(undo_));
  EXPECT_EQ("Line 1\r\nLine 2", TempMachineRoot::ReadFile(text.FileName));
  EXPECT_NE(nullptr, dynamic_cast<TXUIDelFileItem*>(undo_.get()));

  text.Options = optfFailIfExists;
  EXPECT_FALSE(text.Execute(undo_));
  text.FileName = Path("missing-folder");
  TempMachineRoot::WriteFile(Path("missing-folder"), "");
  text.FileName = Path("missing-folder/readme.txt");  // a file stands where the folder should be
  text.Options = optfNone;
  EXPECT_FALSE(text.Execute(undo_));
  EXPECT_EQ(kErrFileOperation, GetErrorCode());
}

TEST_F(FileActionTest, FoldersAreCreatedAndRemovedOnlyWhenEmpty) {
  TXUIFolderItem folder;
  folder.FolderName = Path("a/b") + platform::kPathDelimiter;
  folder.SaveUndo = true;
  ASSERT_TRUE(folder.Execute(undo_));
  EXPECT_TRUE(platform::FolderExists(Path("a/b")));
  ASSERT_NE(nullptr, dynamic_cast<TXUIDelFolderItem*>(undo_.get()));
  TempMachineRoot::WriteFile(Path("a/b/f"), "x");
  std::unique_ptr<TXUICustomItem> none;
  EXPECT_FALSE(undo_->Execute(none));
  std::filesystem::remove(Path("a/b/f"));
  EXPECT_TRUE(undo_->Execute(none));

  folder.FolderName = "";
  EXPECT_FALSE(folder.Execute(undo_));
  EXPECT_EQ(kErrCreateFolder, GetErrorCode());
}

TEST_F(FileActionTest, CopyAndRenameSingleFiles) {
  TempMachineRoot::WriteFile(Path("src/a.dat"), "A");
  TXUICopyFileItem copy;
  copy.SourceName = Path("src/a.dat");
  copy.FileName = Path("dst/sub/a.dat");
  copy.SaveUndo = true;
  ASSERT_TRUE(copy.Execute(undo_));
  EXPECT_EQ("A", TempMachineRoot::ReadFile(copy.FileName));
  EXPECT_EQ(copy.FileName, dynamic_cast<TXUIDelFileItem&>(*undo_).FileName);
  copy.SourceName = Path("src/missing.dat");
  EXPECT_FALSE(copy.Execute(undo_));
  EXPECT_EQ(0, GetErrorCode());

  TXUIRenameFileItem rename;
  rename.SourceName = Path("src/a.dat");
  rename.FileName = Path("dst/sub/a.dat");  // exists: replaced
  ASSERT_TRUE(rename.Execute(undo_));
  EXPECT_FALSE(platform::FileExists(Path("src/a.dat")));
  EXPECT_EQ("A", TempMachineRoot::ReadFile(rename.FileName));
}

TEST_F(FileActionTest, RenameOntoAnotherSpellingOfItselfKeepsTheFile) {
  // Each destination names the source file itself; none may lose it.
  std::vector<std::string> spellings = {Path("r") + "/./a.dat", Path("r") + "//a.dat"};
#ifdef _WIN32
  spellings.push_back(Path("r/A.DAT"));
#endif
  for (const std::string& dest : spellings) {
    TempMachineRoot::WriteFile(Path("r/a.dat"), "A");
    for (const TXUIFileOptions options : {optfNone, optfIfNewer}) {
      TXUIRenameFileItem rename;
      rename.SourceName = Path("r/a.dat");
      rename.FileName = dest;
      rename.Options = options;
      EXPECT_TRUE(rename.Execute(undo_)) << dest;
      ASSERT_TRUE(platform::FileExists(dest)) << dest;
      EXPECT_EQ("A", TempMachineRoot::ReadFile(dest)) << dest;
    }
    platform::FileDelete(dest);
  }

  // The same through the mask rename: "*.dat" to "*.DAT" changes only case.
  TempMachineRoot::WriteFile(Path("m/b.dat"), "B");
  TXUIRenameFilesItem rename_all;
  rename_all.FolderName = Path("m");
  rename_all.SourceFilter = "*.dat";
  rename_all.Filter = "*.DAT";
  EXPECT_TRUE(rename_all.Execute(undo_));
  EXPECT_EQ("B", TempMachineRoot::ReadFile(Path("m/b.DAT")));
}

TEST_F(FileActionTest, CopyFilesCopiesTheTreeCreatingOnlyFoldersWithMatches) {
  TempMachineRoot::WriteFile(Path("src/a.txt"), "a");
  TempMachineRoot::WriteFile(Path("src/b.dat"), "b");
  TempMachineRoot::WriteFile(Path("src/sub/c.txt"), "c");
  TempMachineRoot::WriteFile(Path("src/other/d.bin"), "d");
  TempMachineRoot::WriteFile(Path("src/.hidden/e.txt"), "e");
  TXUICopyFilesItem copy;
  copy.SourceFolder = Path("src");
  copy.FolderName = Path("dst");
  copy.Filter = "*.txt;*.dat";
  copy.IncludeSubFolders = true;
  copy.SaveUndo = true;
  ASSERT_TRUE(copy.Execute(undo_));
  EXPECT_EQ("a", TempMachineRoot::ReadFile(Path("dst/a.txt")));
  EXPECT_EQ("b", TempMachineRoot::ReadFile(Path("dst/b.dat")));
  EXPECT_EQ("c", TempMachineRoot::ReadFile(Path("dst/sub/c.txt")));
  EXPECT_FALSE(platform::PathExists(Path("dst/other")));
#ifndef _WIN32
  EXPECT_FALSE(platform::PathExists(Path("dst/.hidden")));
#endif
  auto& del = dynamic_cast<TXUIDelFilesItem&>(*undo_);
  EXPECT_EQ(Path("dst"), del.FolderName);
  EXPECT_EQ("*.txt;*.dat", del.Filter);
  EXPECT_TRUE(del.IncludeSubFolders);

  std::unique_ptr<TXUICustomItem> none;
  ASSERT_TRUE(del.Execute(none));
  EXPECT_FALSE(platform::FileExists(Path("dst/sub/c.txt")));
  EXPECT_TRUE(platform::FolderExists(Path("dst/sub"))) << "folders themselves stay";

  copy.IncludeSubFolders = false;
  copy.Options = optfFailIfExists;
  TempMachineRoot::WriteFile(Path("dst/a.txt"), "kept");
  EXPECT_FALSE(copy.Execute(undo_));
  EXPECT_EQ("kept", TempMachineRoot::ReadFile(Path("dst/a.txt")));
  EXPECT_EQ("b", TempMachineRoot::ReadFile(Path("dst/b.dat"))) << "the others are still copied";
}

#ifndef _WIN32
TEST_F(FileActionTest, TreeWalksDoNotEnterLinkedFolders) {
  // "tree/out" leads outside the tree and "tree/sub/up" back to its top; the
  // walks stay inside and end.
  TempMachineRoot::WriteFile(Path("outside/keep.txt"), "outside");
  TempMachineRoot::WriteFile(Path("tree/a.txt"), "a");
  TempMachineRoot::WriteFile(Path("tree/sub/b.txt"), "b");
  std::filesystem::create_directory_symlink(Path("outside"), Path("tree/out"));
  std::filesystem::create_directory_symlink(Path("tree"), Path("tree/sub/up"));

  TXUICopyFilesItem copy;
  copy.SourceFolder = Path("tree");
  copy.FolderName = Path("copy");
  copy.Filter = "*.txt";
  copy.IncludeSubFolders = true;
  ASSERT_TRUE(copy.Execute(undo_));
  EXPECT_EQ("b", TempMachineRoot::ReadFile(Path("copy/sub/b.txt")));
  EXPECT_FALSE(platform::PathExists(Path("copy/out")));
  EXPECT_FALSE(platform::PathExists(Path("copy/sub/up")));

  TXUIRenameFilesItem rename;
  rename.FolderName = Path("tree");
  rename.SourceFilter = "*.txt";
  rename.Filter = "*.old";
  rename.IncludeSubFolders = true;
  ASSERT_TRUE(rename.Execute(undo_));
  EXPECT_EQ("b", TempMachineRoot::ReadFile(Path("tree/sub/b.old")));
  EXPECT_EQ("outside", TempMachineRoot::ReadFile(Path("outside/keep.txt")));

  TXUIDelFilesItem del;
  del.FolderName = Path("tree");
  del.Filter = "*.old;*.txt";
  del.IncludeSubFolders = true;
  ASSERT_TRUE(del.Execute(undo_));
  EXPECT_FALSE(platform::FileExists(Path("tree/a.old")));
  EXPECT_FALSE(platform::FileExists(Path("tree/sub/b.old")));
  EXPECT_EQ("outside", TempMachineRoot::ReadFile(Path("outside/keep.txt")));
}
#endif

TEST_F(FileActionTest, RenameFilesChangesExtensionsMaskByMask) {
  TempMachineRoot::WriteFile(Path("f/one.tmp"), "1");
  TempMachineRoot::WriteFile(Path("f/two.tmp"), "2");
  TempMachineRoot::WriteFile(Path("f/keep.txt"), "k");
  TempMachineRoot::WriteFile(Path("f/sub/three.old"), "3");
  TXUIRenameFilesItem rename;
  rename.FolderName = Path("f");
  rename.SourceFilter = "*.tmp;*.old";
  rename.Filter = "*.dll;*.bak";
  rename.IncludeSubFolders = true;
  ASSERT_TRUE(rename.Execute(undo_));
  EXPECT_EQ("1", TempMachineRoot::ReadFile(Path("f/one.dll")));
  EXPECT_EQ("2", TempMachineRoot::ReadFile(Path("f/two.dll")));
  EXPECT_EQ("3", TempMachineRoot::ReadFile(Path("f/sub/three.bak")));
  EXPECT_FALSE(platform::FileExists(Path("f/one.tmp")));
  EXPECT_EQ("k", TempMachineRoot::ReadFile(Path("f/keep.txt")));

  // The same extension: nothing moves, and nothing is lost.
  rename.SourceFilter = "*.txt";
  rename.Filter = "*.txt";
  EXPECT_TRUE(rename.Execute(undo_));
  EXPECT_EQ("k", TempMachineRoot::ReadFile(Path("f/keep.txt")));

  rename.SourceFilter = "*.dll;*.bak";
  rename.Filter = "*.x";
  EXPECT_THROW(rename.Execute(undo_), std::exception);
}

}  // namespace
}  // namespace vantor
