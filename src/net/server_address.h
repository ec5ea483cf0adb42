// Where the setup server lives: compiled in (the CMake cache variable
// VANTOR_SERVER_URL), or given for one run by "-server:URL" ("/" for "-" and
// "=" for ":" as with every switch), which tests, the demo and staged
// roll-outs use. Only https addresses are accepted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// The compiled-in server, "https://host[:port]" without a trailing "/".
std::string DefaultServerUrl();

// The server named by one command-line argument: nullopt when the argument is
// not the server switch; an empty string when it is, but names no acceptable
// server (not https, or anything after "https://" but host and port). A
// trailing "/" is dropped. Case-insensitive switch name.
std::optional<std::string> ParseServerSwitch(std::string_view argument);

// The two endpoints on a server.
std::string SetupUrlFor(std::string_view server);      // .../cgi/tessel/tessel.php
std::string LanguagesUrlFor(std::string_view server);  // .../cgi/languages/languages.php

}  // namespace vantor
