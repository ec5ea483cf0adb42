#include "wizard/product_config.h"

#include <optional>

#include "net/server_address.h"
#include "wizard/nx_params.h"

namespace vantor {

TXProductConfig ProductConfigFor(const std::string& server) {
  TXProductConfig config;
  config.SetupUrl = SetupUrlFor(server);
  config.LanguagesUrl = LanguagesUrlFor(server);
  return config;
}

TXProductConfig ProductConfig(const TNxParams& switches) {
  std::string server = DefaultServerUrl();
  if (switches.Has("server")) {
    // The switch parser and ParseServerSwitch read the same spellings; ask it
    // with the value as one argument so its address rules apply unchanged.
    const std::optional<std::string> named =
        ParseServerSwitch("-server:" + switches.Value("server"));
    if (named && !named->empty()) server = *named;
  }
  return ProductConfigFor(server);
}

}  // namespace vantor
