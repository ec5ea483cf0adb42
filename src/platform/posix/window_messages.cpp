#include <atomic>

#include "platform/window_messages.h"

namespace vantor::platform {
namespace {

std::atomic<WindowHandle> application_window{0};

}  // namespace

void SetApplicationWindow(WindowHandle window) {
  application_window = window;
}

WindowHandle ApplicationWindow() {
  return application_window;
}

std::vector<WindowHandle> FindTopLevelWindows(const std::string&, const std::string&) {
  return {};
}

uint32_t RegisterMessageName(const std::string& name) {
  if (name.empty()) return 0;
  // FNV-1a over the folded name into Windows' registered range 0xC000-0xFFFF,
  // so every process of any run agrees on the id of a name.
  uint32_t hash = 2166136261u;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  }
  return 0xC000u + (hash % 0x4000u);
}

// No window can be addressed here; the message reaches no one, which is an
// answer, not a failure of the sender.
bool SendWindowMessage(WindowHandle, uint32_t, uintptr_t, intptr_t) {
  return false;
}

bool SendWindowMessageTimeout(WindowHandle, uint32_t, uintptr_t, intptr_t, uint32_t) {
  return false;
}

bool PostWindowMessage(WindowHandle, uint32_t, uintptr_t, intptr_t) {
  return false;
}

bool BroadcastWindowMessage(MessageMode, uint32_t message, uintptr_t, intptr_t, uint32_t) {
  return message != 0;
}

bool SetSystemParameter(uint32_t, uint32_t, const std::string*, uint32_t) {
  return true;
}

}  // namespace vantor::platform
