// Drives the ui thread from a test: the test's own thread is the ui thread, and
// it runs what background threads post to it until a condition holds.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/ui_thread.h"

namespace vantor::testing {

// Runs posted work until `done` holds; false when `timeout` passed first. The
// timeout is a safety net against a hang, never what a test measures.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    platform::ProcessPendingMessages();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace vantor::testing
