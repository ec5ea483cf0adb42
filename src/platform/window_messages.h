// Top-level windows and window messages: the search by class and title,
// registered message ids, sending, posting and broadcasting, and the system
// parameter function.
//
// posix has no top-level windows: searches find none, broadcasts reach no one
// and registered names get stable ids of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::platform {

using WindowHandle = uintptr_t;

// The installer's application window, which searches never answer. 0: none.
void SetApplicationWindow(WindowHandle window);
WindowHandle ApplicationWindow();

// Top-level windows whose class name (when `class_name` is not empty) and title
// (when `title` is not empty) equal the given ones exactly, case-sensitive, on
// at most 301 characters, in the order the system lists them.
std::vector<WindowHandle> FindTopLevelWindows(const std::string& class_name,
                                              const std::string& title);

// The id registered for `name` (RegisterWindowMessage): the same for the same
// name, ignoring case; 0 when none can be registered. posix: a fixed id in the
// registered range derived from the name.
uint32_t RegisterMessageName(const std::string& name);

// What SendWithTimeout passes: wait no longer than `timeout_ms`, and give up at
// once on a window that hangs (SMTO_NORMAL | SMTO_ABORTIFHUNG).
bool SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
bool SendWindowMessageTimeout(WindowHandle window, uint32_t message, uintptr_t wparam,
                              intptr_t lparam, uint32_t timeout_ms);
bool PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// The same to every top-level window at once (HWND_BROADCAST).
enum class MessageMode { kSend, kSendTimeout, kPost };
bool BroadcastWindowMessage(MessageMode mode, uint32_t message, uintptr_t wparam, intptr_t lparam,
                            uint32_t timeout_ms);

// SystemParametersInfo with a number, an optional text (nullptr: no pointer) and
// flags: 1 write the user profile, 2 broadcast the change. posix: accepted, no
// effect.
inline constexpr uint32_t kSpifUpdateIniFile = 1;
inline constexpr uint32_t kSpifSendChange = 2;
bool SetSystemParameter(uint32_t action, uint32_t ui_param, const std::string* text,
                        uint32_t flags);

}  // namespace vantor::platform
