// The names by which the installer and the uninstaller recognise a running
// Vantor Calendar; the demo's setup scripts name the same ones.
#pragma once

#include <cstdint>

inline constexpr wchar_t kMutexName[] = L"VantorCalendarRunning";
inline constexpr wchar_t kUtilClass[] = L"TPUtilWindow";
inline constexpr wchar_t kWindowTitle[] = L"Vantor Calendar";
inline constexpr wchar_t kActivateMessage[] = L"APMActivateApplication";
// The wParam of APMActivateApplication that asks the program to close.
inline constexpr uintptr_t kCloseRequest = 2;
