#include "platform/process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "common/temp_machine_root.h"
#include "platform/files.h"

namespace vantor::platform {
namespace {

using test_support::TempMachineRoot;

TEST(CommandLineTest, ProgramPathIsAlwaysQuoted) {
  EXPECT_EQ("\"C:\\Program Files\\App\\app.exe\" /s",
            QuotedCommandLine("C:\\Program Files\\App\\app.exe", "/s"));
  EXPECT_EQ("\"app.exe\" ", QuotedCommandLine("app.exe", ""));
}

TEST(CommandLineTest, SplitsAsWindowsProgramsDo) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"\"my prog\" a b", {"my prog", "a", "b"}},  {"\"x\" ", {"x"}},
      {"a\\\\\\\"b \"c d\"", {"a\\\"b", "c d"}},   {"\"a\"\"b\" c", {"a\"b", "c"}},
      {"path\\to\\x  \t y", {"path\\to\\x", "y"}}, {"\"unclosed arg", {"unclosed arg"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.args, SplitCommandLine(c.line)) << c.line;
}

TEST(CommandLineTest, DefaultFolderIsTheProgramsOwn) {
  EXPECT_EQ("", DefaultWorkingFolder("x.exe"));
#ifdef _WIN32
  EXPECT_EQ("C:\\Apps", DefaultWorkingFolder("C:\\Apps\\x.exe"));
  EXPECT_EQ("C:\\", DefaultWorkingFolder("C:\\x.exe"));
#else
  EXPECT_EQ("/opt/app", DefaultWorkingFolder("/opt/app/run"));
  EXPECT_EQ("/", DefaultWorkingFolder("/run"));
#endif
}

#ifndef _WIN32
TEST(ProcessTest, AProgramWithASpaceInItsPathRunsInItsFolderUntilItEnds) {
  TempMachineRoot root;
  const std::string folder = root / "my programs";
  const std::string program = folder + "/write pwd.sh";
  TempMachineRoot::WriteFile(program, "#!/bin/sh\nsleep 0.2\npwd > \"$1\"\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const std::string out = root / "out.txt";
  ASSERT_TRUE(RunProcessAndWait({program, "\"" + out + "\"", "", false}));
  // Waited for: the output is there the moment the call returns.
  EXPECT_EQ(std::filesystem::canonical(folder).string() + "\n", TempMachineRoot::ReadFile(out));

  const std::string other = root / "elsewhere";
  ASSERT_TRUE(CreateFolders(other));
  ASSERT_TRUE(RunProcessAndWait({program, "\"" + out + "\"", other, true}));
  EXPECT_EQ(std::filesystem::canonical(other).string() + "\n", TempMachineRoot::ReadFile(out));

  EXPECT_FALSE(RunProcessAndWait({root / "missing program", "", "", false}));
  EXPECT_FALSE(RunProcessAndWait({program, "", root / "missing folder", false}));
}
#endif

TEST(NamedMutexTest, ExistsWhileHeldAndNotAfter) {
  TempMachineRoot root;
  const std::string name = "VantorTestMutex" + std::to_string(reinterpret_cast<uintptr_t>(&root));
  EXPECT_FALSE(NamedMutexExists(name));
  {
    NamedMutex first(name);
    EXPECT_TRUE(first.Held());
    EXPECT_FALSE(first.AlreadyExisted());
    EXPECT_TRUE(NamedMutexExists(name));
    NamedMutex second(name);
    EXPECT_TRUE(second.AlreadyExisted());
  }
  EXPECT_FALSE(NamedMutexExists(name));
}

#ifndef _WIN32
// posix only: on Windows a mutex exists while any handle to it is open, the
// prober's too, so a new owner may rightly find it there.
TEST(NamedMutexTest, AskingWhetherItExistsNeverKeepsItsOwnerFromTakingIt) {
  // Windows' OpenMutex only looks; a test that took the mutex, however
  // briefly, would make a starting program find it taken and believe another
  // copy of itself runs.
  TempMachineRoot root;
  const std::string name = "VantorProbeMutex";
  constexpr int kProbes = 50000;
  std::atomic<int> probes{0};
  std::thread prober([&] {
    for (; probes < kProbes; ++probes) NamedMutexExists(name);
  });
  // The owner takes and releases the mutex for as long as the prober asks.
  int refused = 0;
  for (int i = 0; i < 1000000 && probes < kProbes; ++i) {
    NamedMutex mutex(name);
    if (!mutex.Held() || mutex.AlreadyExisted()) ++refused;
  }
  prober.join();
  EXPECT_EQ(0, refused);
}
#endif

}  // namespace
}  // namespace vantor::platform
