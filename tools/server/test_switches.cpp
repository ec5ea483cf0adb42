#include "test_switches.h"

#include <array>
#include <utility>

namespace vantor::server {
namespace {

constexpr std::array<std::pair<std::string_view, uint32_t>, 10> kNames{{
    {"message", kSwitchMessage},
    {"status2", kSwitchStatus2},
    {"status3", kSwitchStatus3},
    {"broken", kSwitchBroken},
    {"slow", kSwitchSlow},
    {"cut", kSwitchCut},
    {"404", kSwitchNotFound},
    {"chunked", kSwitchChunked},
    {"format0", kSwitchFormat0},
    {"format1", kSwitchFormat1},
}};

constexpr std::string_view kPrefix = "/test/";

}  // namespace

bool ParseSwitchList(std::string_view list, uint32_t& switches, std::string& error) {
  switches = 0;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    if (name.empty()) continue;
    bool known = false;
    for (const auto& [known_name, bit] : kNames) {
      if (name == known_name) {
        switches |= bit;
        known = true;
      }
    }
    if (!known) {
      error.assign("unknown test switch \"").append(name).append("\" (known: ");
      error.append(KnownSwitchNames()).append(")");
      return false;
    }
  }
  return true;
}

std::string SwitchNames(uint32_t switches) {
  std::string names;
  for (const auto& [name, bit] : kNames) {
    if ((switches & bit) == 0) continue;
    if (!names.empty()) names += ',';
    names += name;
  }
  return names;
}

std::string KnownSwitchNames() {
  return SwitchNames(~0u);
}

bool SplitTestPath(std::string_view path, uint32_t& switches, std::string& rest,
                   std::string& error) {
  switches = 0;
  if (!path.starts_with(kPrefix)) {
    rest = std::string(path);
    return true;
  }
  const std::string_view after = path.substr(kPrefix.size());
  const size_t slash = after.find('/');
  if (slash == std::string_view::npos) {
    error = "a test path is /test/SWITCHES/TARGET";
    return false;
  }
  rest = std::string(after.substr(slash));
  return ParseSwitchList(after.substr(0, slash), switches, error);
}

}  // namespace vantor::server
