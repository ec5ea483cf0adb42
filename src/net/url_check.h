// What the transfer layer checks on a URL before anything goes on the wire.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// "https://" (any case) followed by a host.
bool IsHttpsUrl(std::string_view url);

// A URL split at its first "#". A fragment never goes to the server; one of the
// form "sha256=" + 64 hex digits (either case) names the body's expected SHA-256.
struct TNxUrlTarget {
  std::string Address;  // without the fragment
  std::optional<std::array<uint8_t, 32>> Sha256;
  bool Valid = true;  // false: a "sha256=" fragment that is not 64 hex digits
};

TNxUrlTarget ParseUrlTarget(std::string_view url);

}  // namespace vantor
