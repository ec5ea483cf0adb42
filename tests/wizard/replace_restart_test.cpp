#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "wizard/engine_fixture.h"

namespace vantor {
namespace {

class ReplaceRestartTest : public test_support::EngineTest {
 protected:
  void Write(const std::string& relative, const std::string& content) {
    test_support::TempMachineRoot::WriteFile(Path(relative), content);
  }
  std::string Read(const std::string& relative) const {
    return test_support::TempMachineRoot::ReadFile(Path(relative));
  }
  static std::unique_ptr<TMemoryStream> Program(const std::string& content) {
    auto stream =
        std::make_unique<TMemoryStream>(std::vector<uint8_t>(content.begin(), content.end()));
    stream->Seek(0, SeekOrigin::kEnd);  // written from its start whatever the position
    return stream;
  }
  static std::string Quoted(const std::string& path) { return "\"" + path + "\""; }
};

// A stream that breaks after a few bytes, as a download cut short would.
class BrokenStream : public TMemoryStream {
 public:
  BrokenStream() : TMemoryStream(std::vector<uint8_t>(100, 'x')) {}
  int64_t Read(void* buffer, int64_t count) override {
    if (Position() >= 10) return -1;
    return TMemoryStream::Read(buffer, std::min<int64_t>(count, 10));
  }
};

TEST_F(ReplaceRestartTest, BackupNamesCountUpBeforeTheExtension) {
  const char d = platform::kPathDelimiter;
  const std::string folder = std::string("C:") + d + "My Folder" + d;
  EXPECT_EQ(TXInstallWizardEngine::BackupName(folder + "Tessel.exe", 0),
            folder + "Tessel__bkp.exe");
  EXPECT_EQ(TXInstallWizardEngine::BackupName(folder + "Tessel.exe", 1),
            folder + "Tessel__bkp1.exe");
  EXPECT_EQ(TXInstallWizardEngine::BackupName(folder + "a.b.exe", 12), folder + "a.b__bkp12.exe");
  EXPECT_EQ(TXInstallWizardEngine::BackupName(folder + "setup", 0), folder + "setup__bkp");
}

TEST_F(ReplaceRestartTest, TheRestartCommandLineCarriesModeLanguageAndTheQuotedBackup) {
  auto engine = MakeEngine();
  InstallLgID = 7;
  engine->TypicalMode = false;
  EXPECT_EQ(engine->RestartParameters(""), "-mode:a -lg:7");
  engine->TypicalMode = true;
  InstallLgID = 1050;
  EXPECT_EQ(engine->RestartParameters("C:\\My Folder\\Tessel__bkp.exe"),
            "-mode:t -lg:1050 -d:\"C:\\My Folder\\Tessel__bkp.exe\"");
  EXPECT_EQ(engine->RestartParameters("/a\"b/x__bkp"), "-mode:t -lg:1050 -d:\"/a\"\"b/x__bkp\"");
}

TEST_F(ReplaceRestartTest, TheRunningProgramMovesToAFreeBackupNameAndTheNewOneStarts) {
  Write("inst/Tessel.exe", "old program");
  Write("inst/Tessel__bkp.exe", "an older backup in use");
  InstallLgID = 7;
  auto engine = MakeEngine();
  engine->TypicalMode = false;
  engine->ReplaceAndRestart(*Program("new program"));

  const std::string backup = Path("inst/Tessel__bkp1.exe");
  EXPECT_EQ(Read("inst/Tessel.exe"), "new program");
  EXPECT_EQ(Read("inst/Tessel__bkp1.exe"), "old program");
  EXPECT_EQ(Read("inst/Tessel__bkp.exe"), "an older backup in use");
  EXPECT_EQ(Listing("inst"),
            (std::vector<std::string>{"Tessel.exe", "Tessel__bkp.exe", "Tessel__bkp1.exe"}))
      << "no temporary file is left behind";
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0],
            (Started{Path("inst/Tessel.exe"), "-mode:a -lg:7 -d:" + Quoted(backup), "open"}));
  EXPECT_EQ(terminated_, std::vector<int>{kExitRestarted});

  // The new program, started so, takes over the mode and language and
  // removes the backup it was given.
  InstallLgID = 9;
  auto restarted = MakeEngine(started_[0].parameters);
  restarted->ParseCommandLine();
  EXPECT_FALSE(restarted->TypicalMode);
  EXPECT_EQ(InstallLgID, 7);
  EXPECT_FALSE(std::filesystem::exists(backup));
  EXPECT_EQ(Listing("inst"), (std::vector<std::string>{"Tessel.exe", "Tessel__bkp.exe"}));
}

TEST_F(ReplaceRestartTest, WithoutARenameTheNewProgramStartsFromATemporaryName) {
  // A program that cannot be moved aside (here: it is not where it says).
  auto engine = MakeEngine({}, "inst/Gone.exe");
  engine->ReplaceAndRestart(*Program("new program"));

  ASSERT_EQ(started_.size(), 1u);
  const std::string started = started_[0].file;
  EXPECT_EQ(platform::ExtractFilePath(started), Folder("tmp"));
  EXPECT_EQ(platform::ExtractFileName(started).rfind("tmp", 0), 0u) << started;
  EXPECT_EQ(platform::ExtractFileExt(started), ".exe");
  EXPECT_EQ(test_support::TempMachineRoot::ReadFile(started), "new program");
  EXPECT_EQ(started_[0].parameters, "-mode:t -lg:9") << "no backup to delete";
  EXPECT_EQ(terminated_, std::vector<int>{kExitRestarted});
  EXPECT_TRUE(Listing("inst").empty());
}

TEST_F(ReplaceRestartTest, AFailedWriteLeavesTheRunningProgramInPlace) {
  Write("inst/Tessel.exe", "old program");
  auto engine = MakeEngine();
  BrokenStream broken;
  EXPECT_THROW(engine->ReplaceAndRestart(broken), std::exception);
  EXPECT_EQ(Read("inst/Tessel.exe"), "old program");
  EXPECT_EQ(Listing("inst"), std::vector<std::string>{"Tessel.exe"});

  // Nowhere to write at all: no rename is possible and the temporary folder
  // is missing.
  auto nowhere = MakeEngine({}, "inst/Gone.exe");
  nowhere->TempFolder = Folder("no such folder");
  EXPECT_THROW(nowhere->ReplaceAndRestart(*Program("new program")), std::exception);
  EXPECT_EQ(Read("inst/Tessel.exe"), "old program");
  EXPECT_EQ(Listing("inst"), std::vector<std::string>{"Tessel.exe"});
  EXPECT_TRUE(started_.empty());
  EXPECT_TRUE(terminated_.empty());
}

// "-d:" names a file to delete; the command line is outside input, so only a
// backup of this very program is deleted.
TEST_F(ReplaceRestartTest, DashDDeletesOnlyThisProgramsOwnBackup) {
  struct Case {
    std::string file;  // created, then named by -d:
    bool deleted;
  } cases[] = {
      {"inst/Tessel__bkp.exe", true},       {"inst/Tessel__bkp12.exe", true},
      {"tmp/Tessel__bkp3.exe", true},       {"inst/Tessel.exe", false},
      {"inst/Other__bkp.exe", false},       {"inst/Tessel__bkpx.exe", false},
      {"inst/Tessel__bkp1a.exe", false},    {"inst/Tessel__bkp.dll", false},
      {"inst/Tessel__bkp.exe.txt", false},  {"inst/xTessel__bkp.exe", false},
      {"elsewhere/Tessel__bkp.exe", false}, {"inst/sub/Tessel__bkp.exe", false},
      {"tmp/sub/Tessel__bkp.exe", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Write(c.file, "x");
    pauses_ = 0;
    auto engine = MakeEngine("-mode:t -lg:9 -d:" + Quoted(Path(c.file)));
    engine->ParseCommandLine();
    EXPECT_EQ(std::filesystem::exists(Path(c.file)), !c.deleted);
    EXPECT_EQ(pauses_, c.deleted ? 1 : 0) << "the wait is for the previous program to end";
    std::filesystem::remove(Path(c.file));
  }

  // A path through another folder is not the program's folder.
  Write("inst/Tessel__bkp.exe", "x");
  const std::string detour = Folder("inst") + "sub" + platform::kPathDelimiter + ".." +
                             platform::kPathDelimiter + "Tessel__bkp.exe";
  MakeEngine("-mode:t -d:" + Quoted(detour))->ParseCommandLine();
  EXPECT_TRUE(std::filesystem::exists(Path("inst/Tessel__bkp.exe")));
  // A relative name is nobody's backup.
  MakeEngine("-mode:t -d:Tessel__bkp.exe")->ParseCommandLine();
  EXPECT_TRUE(std::filesystem::exists(Path("inst/Tessel__bkp.exe")));
  // Without "-mode:" the program was not restarted and deletes nothing.
  MakeEngine("-d:" + Quoted(Path("inst/Tessel__bkp.exe")))->ParseCommandLine();
  EXPECT_TRUE(std::filesystem::exists(Path("inst/Tessel__bkp.exe")));
}

TEST_F(ReplaceRestartTest, DashDDeletesAReadOnlyBackupInAFolderWithSpaces) {
  Write("my inst/Setup__bkp2.exe", "x");
  ASSERT_TRUE(
      platform::WriteFileAttributes(Path("my inst/Setup__bkp2.exe"), platform::kAttrReadOnly));
  auto engine = MakeEngine("-mode:a -lg:1050 -d:" + Quoted(Path("my inst/Setup__bkp2.exe")),
                           "my inst/Setup.exe");
  engine->ParseCommandLine();
  EXPECT_FALSE(std::filesystem::exists(Path("my inst/Setup__bkp2.exe")));
  EXPECT_EQ(InstallLgID, 1050);
  // A missing backup is no failure.
  MakeEngine("-mode:a -d:" + Quoted(Path("my inst/Setup__bkp.exe")), "my inst/Setup.exe")
      ->ParseCommandLine();
}

}  // namespace
}  // namespace vantor
