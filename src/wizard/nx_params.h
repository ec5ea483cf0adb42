// The command-line switch list: the raw tokens of the process command line, in
// order (the program path first), and a dictionary from switch name to value.
//
//   TNxParams params("setup.exe -mode:a /LG=1050 \"-d:C:\\My Folder\\x.exe\"");
//   params.Has("mode");          // true
//   params.Value("-lg");         // "1050"
//   params.Value("d");           // "C:\\My Folder\\x.exe"
//
// A switch is "-name:value"; "=" may stand for ":" and "/" for "-". Double
// quotes keep spaces inside one token; a doubled quote inside a quoted token
// stands for one quote. A later switch of the same name replaces the earlier.
// The command line comes from outside: any text parses, nothing is refused.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

class TNxParams {
 public:
  TNxParams() = default;
  explicit TNxParams(std::string_view command_line) { Parse(command_line); }

  // Replaces the tokens and switches with those of the command line.
  void Parse(std::string_view command_line);

  // Every token in order, dequoted; empty tokens (two spaces in a row) stay.
  const std::vector<std::string>& Tokens() const { return tokens_; }
  // Lower-case switch name (without leading "-" and "/") -> value.
  const std::map<std::string, std::string>& Switches() const { return switches_; }

  // The asked name is lower-cased and stripped of leading "-" and "/" first.
  bool Has(std::string_view name) const;
  // Empty for a missing switch.
  std::string Value(std::string_view name) const;

  // The lookup key for a name: lower case, leading "-" then leading "/" removed.
  static std::string SwitchKey(std::string_view name);
  // One level of surrounding double quotes removed from a text longer than one
  // character that starts and ends with one; doubled quotes inside then become
  // one. Other text is returned unchanged.
  static std::string Dequote(std::string_view text);

 private:
  std::vector<std::string> tokens_;
  std::map<std::string, std::string> switches_;
};

// A command line that TNxParams reads back as exactly these arguments: each
// argument holding a space, a tab or a quote is quoted, its quotes doubled.
// The posix program has only its argv; this gives it the command line the
// Windows program gets from the system.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

}  // namespace vantor
