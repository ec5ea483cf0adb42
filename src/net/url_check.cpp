#include "net/url_check.h"

namespace vantor {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool IsHttpsUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[i]) return false;
  }
  const char first = url[kScheme.size()];
  return first != '/' && first != '?' && first != '#';
}

TNxUrlTarget ParseUrlTarget(std::string_view url) {
  TNxUrlTarget target;
  const size_t hash = url.find('#');
  target.Address = std::string(url.substr(0, hash));
  if (hash == std::string_view::npos) return target;
  const std::string_view fragment = url.substr(hash + 1);
  constexpr std::string_view kPrefix = "sha256=";
  if (fragment.substr(0, kPrefix.size()) != kPrefix) return target;
  // A digest that is present but unreadable must not turn the check off.
  const std::string_view hex = fragment.substr(kPrefix.size());
  if (hex.size() != 64) {
    target.Valid = false;
    return target;
  }
  std::array<uint8_t, 32> digest{};
  for (size_t i = 0; i < digest.size(); ++i) {
    const int high = HexValue(hex[2 * i]);
    const int low = HexValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) {
      target.Valid = false;
      return target;
    }
    digest[i] = static_cast<uint8_t>(high * 16 + low);
  }
  target.Sha256 = digest;
  return target;
}

}  // namespace vantor
