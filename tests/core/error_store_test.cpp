#include "core/error_store.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace vantor {
namespace {

class ErrorStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetErrorStoreForTesting();
    SetErrorStoreUiThread();
  }
  void TearDown() override { ResetErrorStoreForTesting(); }
};

// The message of the raised EXError, or "" when nothing was raised.
template <class Fn>
std::string RaisedMessage(Fn&& fn) {
  try {
    fn();
  } catch (const EXError& error) {
    EXPECT_EQ(std::to_string(error.Code()), error.what());
    return error.what();
  }
  return "";
}

TEST_F(ErrorStoreTest, SetErrorOverwritesAndClearErrorKeepsTheSets) {
  SetFatalErrors(uint64_t{1} << 9);
  SetError(4, 2, "a.txt");
  SetError(30, 5, "b.txt");
  EXPECT_EQ(30, GetErrorCode());
  EXPECT_EQ(5, GetErrorValue());
  EXPECT_EQ("b.txt", GetErrorText());
  ClearError();
  TXErrorData data = GetErrorData();
  EXPECT_EQ(0, data.Code);
  EXPECT_EQ(0, data.Value);
  EXPECT_EQ("", data.Text);
  EXPECT_EQ(uint64_t{1} << 9, data.FatalCodes);
}

TEST_F(ErrorStoreTest, FirstErrorStaysAndIsTheOneRaised) {
  SetFirstError(kErrRead, 1, "first");
  EXPECT_EQ("44", RaisedMessage([] { SetFirstError(kErrWrite, 2, "second", true); }));
  EXPECT_EQ(44, GetErrorCode());
  EXPECT_EQ(1, GetErrorValue());
  EXPECT_EQ("first", GetErrorText());
}

TEST_F(ErrorStoreTest, RaiseFlagRaisesTheDecimalCode) {
  EXPECT_EQ("1003", RaisedMessage([] { SetError(kErrServerRefused, 0, "", true); }));
  EXPECT_EQ("-1", RaisedMessage([] { SetError(kErrSuccessNoData, 0, "", true); }));
  EXPECT_EQ("", RaisedMessage([] { SetError(45, 0, "", false); }));
}

TEST_F(ErrorStoreTest, SetErrorUnlessRecordsOnlyTheFirstFailure) {
  SetErrorUnless(true, 20, 0, "ok");
  EXPECT_EQ(0, GetErrorCode());
  SetErrorUnless(false, 20, 0, "dir");
  SetErrorUnless(false, 30, 0, "file");
  EXPECT_EQ(20, GetErrorCode());
  EXPECT_EQ("dir", GetErrorText());
  EXPECT_EQ("20", RaisedMessage([] { SetErrorUnless(false, 30, 0, "", true); }));
}

TEST_F(ErrorStoreTest, ClearOrSetError) {
  ClearOrSetError(false, 31, 0, "missing");
  ClearOrSetError(false, 46, 0, "dir");  // overwrites, unlike SetFirstError
  EXPECT_EQ(46, GetErrorCode());
  ClearOrSetError(true, 47, 0, "");
  EXPECT_EQ(0, GetErrorCode());
  EXPECT_EQ("", GetErrorText());
  EXPECT_EQ("42", RaisedMessage([] { ClearOrSetError(false, 42, 0, "", true); }));
}

TEST_F(ErrorStoreTest, RaiseLastErrorWithNothingRecordedRaisesAndRecordsThree) {
  EXPECT_EQ("3", RaisedMessage([] { RaiseLastError(); }));
  EXPECT_EQ(3, GetErrorCode());
  SetError(41, 0, "");
  EXPECT_EQ("41", RaisedMessage([] { RaiseLastError(); }));
}

TEST_F(ErrorStoreTest, CheckFatalErrorRules) {
  struct Case {
    uint64_t fatal;
    int32_t code;
    bool raises;
    uint64_t seen;
  };
  const uint64_t bit0 = 1, bit3 = 1 << 3, bit44 = uint64_t{1} << 44, bit63 = uint64_t{1} << 63;
  const Case cases[] = {
      {0, 0, false, 0},             // nothing recorded
      {~uint64_t{0}, 0, false, 0},  // nothing recorded, even when all is fatal
      {0, 44, false, bit44},        // the product: empty fatal set never raises
      {bit44, 44, true, bit44},     // its own bit
      {bit0, 44, true, bit44},      // bit 0: every code
      {bit3, 44, false, bit44},     // bit 3 is only for large codes ...
      {bit3, 3, true, bit3},        // ... and code 3 itself
      {bit63, 63, true, bit63},     // the last small code
      {0, 64, false, bit3},         // large codes are seen as bit 3
      {bit3, 1003, true, bit3},     // and fatal through it
      {bit0, 1003, true, bit3},     // or through bit 0
      {bit44, 1003, false, bit3},   // other bits do not matter
      {bit3, -1, true, bit3},       // negative codes have no bit: counted as large
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "fatal=" << c.fatal << " code=" << c.code);
    ResetErrorStoreForTesting();
    SetFatalErrors(c.fatal);
    if (c.code != 0) SetError(c.code, 0, "");
    const std::string raised = RaisedMessage([] { CheckFatalError(); });
    EXPECT_EQ(c.raises ? std::to_string(c.code) : "", raised);
    EXPECT_EQ(c.seen, GetErrorData().SeenCodes);
    EXPECT_EQ(c.code, GetErrorCode());  // the check never changes the code
  }
}

TEST_F(ErrorStoreTest, BackgroundThreadSharesTheUiRecord) {
  std::thread([] {
    EXPECT_EQ(0, GetErrorCode());
    SetFirstError(kErrRead, 7, "answer");
  }).join();
  EXPECT_EQ(44, GetErrorCode());
  EXPECT_EQ(7, GetErrorValue());
  EXPECT_EQ("answer", GetErrorText());
  SetError(45, 0, "ui");
  std::thread([] { EXPECT_EQ(45, GetErrorCode()); }).join();
}

TEST_F(ErrorStoreTest, ThreadWithItsOwnRecordDoesNotTouchTheUiRecord) {
  SetError(20, 0, "ui");
  std::thread([] {
    CreateThreadErrorRecord();
    EXPECT_EQ(0, GetErrorCode());
    SetError(30, 0, "worker");
    EXPECT_EQ(30, GetErrorCode());
  }).join();
  EXPECT_EQ(20, GetErrorCode());
}

TEST_F(ErrorStoreTest, RedirectMakesTheUiThreadUseAnotherRecord) {
  std::thread::id worker_id;
  std::thread([&] {
    worker_id = std::this_thread::get_id();
    CreateThreadErrorRecord();
    SetError(46, 0, "worker");
  }).join();
  SetError(4, 0, "ui");
  SetErrorRedirectThread(worker_id);
  EXPECT_EQ(46, GetErrorCode());
  // A redirect to a thread without a record falls back to the ui record.
  SetErrorRedirectThread(std::thread::id());
  EXPECT_EQ(4, GetErrorCode());
  SetErrorRedirectThread(std::nullopt);
  EXPECT_EQ(4, GetErrorCode());
}

TEST_F(ErrorStoreTest, ClosedStoreRecordsNothingButStillRaises) {
  SetError(44, 3, "before");
  CloseErrorStore();
  EXPECT_EQ(0, GetErrorCode());
  EXPECT_EQ(0, GetErrorValue());
  EXPECT_EQ("", GetErrorText());
  SetError(45, 0, "after");
  ClearError();
  CheckFatalError();
  EXPECT_EQ("45", RaisedMessage([] { SetError(45, 0, "", true); }));
  EXPECT_EQ("46", RaisedMessage([] { SetFirstError(46, 0, "", true); }));
  EXPECT_EQ("3", RaisedMessage([] { RaiseLastError(); }));
  ResetErrorStoreForTesting();
  EXPECT_EQ(0, GetErrorCode());  // closing never let "after" in; reset dropped "before"
}

}  // namespace
}  // namespace vantor
