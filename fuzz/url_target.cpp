// ParseUrlTarget and ParseServerSwitch on arbitrary text: the address is the
// input up to its first "#", a digest is only reported from a well-formed
// "sha256=" fragment (and a malformed one is never silently dropped), and a
// server taken from the switch is always an https address with a bare host.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/server_address.h"
#include "net/url_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TNxUrlTarget target = ParseUrlTarget(text);
  const size_t hash = text.find('#');
  if (target.Address != text.substr(0, hash)) std::abort();
  const bool sha_fragment = hash != std::string_view::npos && text.substr(hash + 1, 7) == "sha256=";
  if (!sha_fragment && (target.Sha256 || !target.Valid)) std::abort();
  if (sha_fragment && target.Sha256.has_value() == !target.Valid) std::abort();
  if (target.Sha256 && text.size() - hash - 8 != 64) std::abort();

  const auto server = ParseServerSwitch(text);
  if (server && !server->empty()) {
    if (!IsHttpsUrl(*server)) std::abort();
    if (server->find_first_of("/?#@ \\\"", 8) != std::string::npos) std::abort();
  }
  return 0;
}
