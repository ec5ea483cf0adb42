#pragma once

// A private machine for action tests, with scripted dialog answers: each
// message dialog takes the next answer of `dialog_answers` (recording what it
// was asked), each input box the next name of `input_names` (nullopt: cancel).

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "common/temp_machine_root.h"
#include "core/error_store.h"
#include "setup/message_dialog.h"

namespace vantor::test_support {

class ActionTest : public ::testing::Test {
 protected:
  struct Asked {
    uint32_t icon;
    TXCommandFrameClass frame;
    int default_result;
  };

  void SetUp() override {
    ResetErrorStoreForTesting();
    MessageDialog = [this](const std::string&, const std::string&, uint32_t icon,
                           TXCommandFrameClass frame, int default_result) {
      asked_.push_back({icon, frame, default_result});
      if (dialog_answers_.empty()) {
        ADD_FAILURE() << "an unexpected dialog";
        return 0;
      }
      const int answer = dialog_answers_.front();
      dialog_answers_.pop_front();
      return answer;
    };
    InputBox = [this](const std::string&, const std::string&, std::string& value) {
      inputs_shown_.push_back(value);
      if (input_names_.empty()) {
        ADD_FAILURE() << "an unexpected input box";
        return false;
      }
      const std::optional<std::string> name = input_names_.front();
      input_names_.pop_front();
      if (!name) return false;
      value = *name;
      return true;
    };
  }
  void TearDown() override {
    MessageDialog = nullptr;
    InputBox = nullptr;
    EXPECT_TRUE(dialog_answers_.empty()) << "answers left unused";
    EXPECT_TRUE(input_names_.empty()) << "names left unused";
  }

  std::string Path(const std::string& relative) const { return root_ / relative; }

  TempMachineRoot root_;
  std::deque<int> dialog_answers_;
  std::deque<std::optional<std::string>> input_names_;
  std::vector<Asked> asked_;
  std::vector<std::string> inputs_shown_;
};

}  // namespace vantor::test_support
