#include "net/server_address.h"

#include "net/url_check.h"

#ifndef VANTOR_SERVER_URL
#error "VANTOR_SERVER_URL comes from the CMake cache"
#endif

namespace vantor {
namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string DefaultServerUrl() {
  return VANTOR_SERVER_URL;
}

std::optional<std::string> ParseServerSwitch(std::string_view argument) {
  if (argument.empty() || (argument[0] != '-' && argument[0] != '/')) return std::nullopt;
  argument.remove_prefix(1);
  if (!StartsWithNoCase(argument, "server")) return std::nullopt;
  argument.remove_prefix(6);
  if (argument.empty() || (argument[0] != ':' && argument[0] != '=')) return std::nullopt;
  argument.remove_prefix(1);
  // A quoted value, as the shell may hand it over from a batch file.
  if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"') {
    argument = argument.substr(1, argument.size() - 2);
  }
  while (!argument.empty() && argument.back() == '/') argument.remove_suffix(1);
  if (!IsHttpsUrl(argument)) return std::string();
  const std::string_view authority = argument.substr(8);
  if (authority.empty() || authority.front() == ':') return std::string();
  // A host name, an IPv4 or bracketed IPv6 address, and a port: nothing else
  // (no user part, path, query, fragment, quote or white space) gets through.
  for (const char c : authority) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_' || c == ':' ||
                         c == '[' || c == ']';
    if (!allowed) return std::string();
  }
  return std::string(argument);
}

std::string SetupUrlFor(std::string_view server) {
  return std::string(server) + "/cgi/tessel/tessel.php";
}

std::string LanguagesUrlFor(std::string_view server) {
  return std::string(server) + "/cgi/languages/languages.php";
}

}  // namespace vantor
