#include "platform/registry.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "common/temp_machine_root.h"

namespace vantor::platform {
namespace {

using test_support::TempMachineRoot;

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A key of its own per run, so the real registry under Wine stays clean.
    key_ = "Software\\VantorTest\\" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  void TearDown() override { RegistryDeleteTree(kRegCurrentUser, "Software\\VantorTest"); }
  TempMachineRoot root_;
  std::string key_;
};

TEST_F(RegistryTest, EveryValueTypeRoundTrips) {
  ASSERT_TRUE(RegistryCreateKey(kRegCurrentUser, key_ + "\\Sub\\Deeper"));
  EXPECT_TRUE(RegistryKeyExists(kRegCurrentUser, key_ + "\\Sub"));
  const double number = 3.25;
  const RegistryValue values[] = {
      RegistryValue::String("text with spaces\nand a line break"),
      RegistryValue::String(""),
      {kRegExpandString, "%TEMP%\\x"},
      RegistryValue::Dword(0xDEADBEEF),
      RegistryValue::Binary(&number, sizeof number),
      {kRegMultiString, std::string("one\0two", 7)},
      {kRegQword, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
  };
  int i = 0;
  for (const RegistryValue& value : values) {
    const std::string name = "Value " + std::to_string(i++);
    ASSERT_TRUE(RegistryWrite(kRegCurrentUser, key_, name, value)) << name;
    RegistryValue back;
    ASSERT_TRUE(RegistryRead(kRegCurrentUser, key_, name, back)) << name;
    EXPECT_EQ(value, back) << name;
  }
  // The default value has the empty name; names and keys ignore case.
  ASSERT_TRUE(RegistryWrite(kRegCurrentUser, key_, "", RegistryValue::String("default")));
  RegistryValue back;
  ASSERT_TRUE(RegistryRead(kRegCurrentUser, key_, "", back));
  EXPECT_EQ("default", back.data);
  EXPECT_TRUE(RegistryKeyExists(kRegCurrentUser, key_ + "\\SUB\\deeper"));
  EXPECT_TRUE(RegistryValueExists(kRegCurrentUser, key_, "VALUE 3"));
  EXPECT_EQ(0xDEADBEEFu, values[3].AsDword().value_or(0));
}

TEST_F(RegistryTest, WritesNeedAKeyAndDeletesReportMissingThings) {
  EXPECT_FALSE(RegistryWrite(kRegCurrentUser, key_ + "\\Missing", "v", RegistryValue::Dword(1)));
  ASSERT_TRUE(RegistryCreateKey(kRegCurrentUser, key_));
  ASSERT_TRUE(RegistryWrite(kRegCurrentUser, key_, "v", RegistryValue::Dword(1)));
  EXPECT_TRUE(RegistryDeleteValue(kRegCurrentUser, key_, "v"));
  EXPECT_FALSE(RegistryDeleteValue(kRegCurrentUser, key_, "v"));
  EXPECT_FALSE(RegistryValueExists(kRegCurrentUser, key_, "v"));
  EXPECT_FALSE(RegistryDeleteTree(kRegCurrentUser, key_ + "\\Missing"));
  EXPECT_FALSE(RegistryDeleteTree(kRegCurrentUser, ""));
}

TEST_F(RegistryTest, DeleteTreeRemovesSubkeysAndValuesButNotSiblings) {
  ASSERT_TRUE(RegistryCreateKey(kRegCurrentUser, key_ + "\\App\\Sub\\Leaf"));
  ASSERT_TRUE(RegistryCreateKey(kRegCurrentUser, key_ + "\\Application"));
  ASSERT_TRUE(RegistryWrite(kRegCurrentUser, key_ + "\\App\\Sub", "x", RegistryValue::String("y")));
  auto keys = RegistryEnumKeys(kRegCurrentUser, key_);
  ASSERT_TRUE(keys);
  std::sort(keys->begin(), keys->end());
  EXPECT_EQ((std::vector<std::string>{"App", "Application"}), *keys);
  const auto values = RegistryEnumValues(kRegCurrentUser, key_ + "\\App\\Sub");
  ASSERT_TRUE(values);
  EXPECT_EQ((std::vector<std::string>{"x"}), *values);

  ASSERT_TRUE(RegistryDeleteTree(kRegCurrentUser, key_ + "\\App"));
  EXPECT_FALSE(RegistryKeyExists(kRegCurrentUser, key_ + "\\App\\Sub\\Leaf"));
  EXPECT_FALSE(RegistryKeyExists(kRegCurrentUser, key_ + "\\App"));
  EXPECT_TRUE(RegistryKeyExists(kRegCurrentUser, key_ + "\\Application"));
  EXPECT_FALSE(RegistryEnumKeys(kRegCurrentUser, key_ + "\\App"));
}

#ifndef _WIN32
TEST_F(RegistryTest, ConcurrentProcessesNeverLoseEachOthersWrites) {
  ASSERT_TRUE(RegistryCreateKey(kRegCurrentUser, key_));
  constexpr int kProcesses = 4;
  constexpr int kWrites = 25;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      for (int w = 0; w < kWrites; ++w) {
        ok &= RegistryWrite(kRegCurrentUser, key_, std::to_string(p) + "-" + std::to_string(w),
                            RegistryValue::Dword(static_cast<uint32_t>(w)));
      }
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto values = RegistryEnumValues(kRegCurrentUser, key_);
  ASSERT_TRUE(values);
  EXPECT_EQ(static_cast<size_t>(kProcesses * kWrites), values->size());
}

TEST_F(RegistryTest, AKilledWriterLeavesEveryCompletedWriteAndNothingHalfWritten) {
  ASSERT_TRUE(RegistryCreateKey(kRegCurrentUser, key_));
  int pipe_fds[2];
  ASSERT_EQ(0, pipe(pipe_fds));
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(pipe_fds[0]);
    for (uint32_t i = 0;; ++i) {
      if (!RegistryWrite(kRegCurrentUser, key_, "v" + std::to_string(i),
                         RegistryValue::String(std::string(100 + i % 7, 'x')))) {
        _exit(1);
      }
      const char done = 1;
      if (write(pipe_fds[1], &done, 1) != 1) _exit(1);
    }
  }
  close(pipe_fds[1]);
  // Killed at some point after its 20th completed write, most likely in the
  // middle of a later one.
  char done;
  for (int i = 0; i < 20; ++i) ASSERT_EQ(1, read(pipe_fds[0], &done, 1));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(pipe_fds[0]);
  const auto values = RegistryEnumValues(kRegCurrentUser, key_);
  ASSERT_TRUE(values);
  ASSERT_GE(values->size(), 20u);
  for (size_t i = 0; i < values->size(); ++i) {
    RegistryValue value;
    ASSERT_TRUE(RegistryRead(kRegCurrentUser, key_, "v" + std::to_string(i), value)) << i;
    EXPECT_EQ(std::string(100 + i % 7, 'x'), value.data) << i;
  }
  // The store still takes writes.
  EXPECT_TRUE(RegistryWrite(kRegCurrentUser, key_, "after", RegistryValue::Dword(1)));
}

TEST_F(RegistryTest, EachRootHasItsOwnStoreBelowTheMachineRoot) {
  ASSERT_TRUE(RegistryCreateKey(kRegCurrentUser, "Software\\Only"));
  EXPECT_FALSE(RegistryKeyExists(kRegLocalMachine, "Software\\Only"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "machine/registry/HKEY_CURRENT_USER.reg"));
}
#endif

}  // namespace
}  // namespace vantor::platform
