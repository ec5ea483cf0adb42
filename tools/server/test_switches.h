// Test switches make vantor-server misbehave on purpose, so the installer's
// failure paths can be tested against a real server. They apply to a whole run
// (--switch), to the static files only (--files-switch), or to one request whose
// path starts with /test/LIST/ (LIST is comma-separated; the rest of the path
// is the real target, e.g. /test/slow,chunked/files/base.bin).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::server {

enum TestSwitch : uint32_t {
  kSwitchMessage = 1u << 0,   // the setup document carries a server message
  kSwitchStatus2 = 1u << 1,   // envelope status 2 (success, no payload)
  kSwitchStatus3 = 1u << 2,   // envelope status 3 (refused)
  kSwitchBroken = 1u << 3,    // an envelope whose status block never closes
  kSwitchSlow = 1u << 4,      // the body in small pieces with pauses
  kSwitchCut = 1u << 5,       // half the announced body, then the connection closes
  kSwitchNotFound = 1u << 6,  // 404 with an HTML page
  kSwitchChunked = 1u << 7,   // chunked transfer instead of Content-Length
  kSwitchFormat0 = 1u << 8,   // payload as it is
  kSwitchFormat1 = 1u << 9,   // payload digit-pair encoded
};

// "message,slow" -> bits. False with the unknown name in `error`.
bool ParseSwitchList(std::string_view list, uint32_t& switches, std::string& error);

// "message,slow" for the bits (empty for none), for log lines.
std::string SwitchNames(uint32_t switches);

// The names ParseSwitchList knows, for --help.
std::string KnownSwitchNames();

// Splits "/test/LIST/rest" into the switches and "/rest". A path without the
// prefix has no switches and stays as it is. False for a bad list.
bool SplitTestPath(std::string_view path, uint32_t& switches, std::string& rest,
                   std::string& error);

}  // namespace vantor::server
