#pragma once

// Tests that read the environment set it through this guard so that no
// variable leaks into the next test.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace vantor::test_support {

// Sets environment variables for one test and restores them afterwards.
class EnvGuard {
 public:
  void Set(const char* name, const std::string& value) {
    Remember(name);
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
  }
  void Unset(const char* name) {
    Remember(name);
#ifdef _WIN32
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
  }
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        Set(name.c_str(), *value);
      } else {
        Unset(name.c_str());
      }
    }
  }

 private:
  void Remember(const char* name) {
    if (saved_.count(name)) return;
    const char* value = std::getenv(name);
    saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace vantor::test_support
