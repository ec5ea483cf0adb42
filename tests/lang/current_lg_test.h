// Tests that load languages into the process-wide TXLg start and end with it
// empty and with no listener left from another test.
#pragma once

#include <gtest/gtest.h>

#include "lang/language_listeners.h"
#include "lang/lg.h"

namespace vantor::testing {

class CurrentLgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLanguageListenersForTesting();
    CurrentLg().Clear();
    CurrentLg().NotifyOnLoad = true;
  }
  void TearDown() override {
    ResetLanguageListenersForTesting();
    CurrentLg().Clear();
  }
};

}  // namespace vantor::testing
