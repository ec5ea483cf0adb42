#include "wizard/nx_params.h"

#include "storage/ascii_case.h"

namespace vantor {
namespace {

// Quoted stretches keep their spaces as tabs until the line is split; an
// unpaired quote ends the scan, leaving the rest to split at its spaces.
std::string ProtectQuotedSpaces(std::string_view command_line) {
  std::string text(command_line);
  for (char& c : text) {
    if (c == '\t') c = ' ';
  }
  size_t pos = 0;
  while (true) {
    const size_t open = text.find('"', pos);
    if (open == std::string::npos) break;
    const size_t close = text.find('"', open + 1);
    if (close == std::string::npos) break;
    for (size_t i = open + 1; i < close; ++i) {
      if (text[i] == ' ') text[i] = '\t';
    }
    pos = close + 1;
  }
  return text;
}

// Everything at or below a space except the tabs that stand for quoted spaces.
bool IsTrimmed(char c) {
  return static_cast<unsigned char>(c) <= ' ' && c != '\t';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string TNxParams::Dequote(std::string_view text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::string(text);
  const std::string_view inner = text.substr(1, text.size() - 2);
  std::string result;
  result.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    result += inner[i];
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
  }
  return result;
}

std::string TNxParams::SwitchKey(std::string_view name) {
  std::string key = AsciiLowerCopy(name);
  size_t start = key.find_first_not_of('-');
  if (start == std::string::npos) return {};
  start = key.find_first_not_of('/', start);
  if (start == std::string::npos) return {};
  return key.substr(start);
}

void TNxParams::Parse(std::string_view command_line) {
  tokens_.clear();
  switches_.clear();
  const std::string protected_line = ProtectQuotedSpaces(command_line);
  const std::string_view line = Trim(protected_line);
  if (line.empty()) return;

  size_t start = 0;
  while (true) {
    const size_t space = line.find(' ', start);
    std::string token(line.substr(start, space == std::string_view::npos ? space : space - start));
    for (char& c : token) {
      if (c == '\t') c = ' ';
    }
    tokens_.push_back(Dequote(token));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }

  for (size_t i = 1; i < tokens_.size(); ++i) {
    const std::string& token = tokens_[i];
    if (token.empty()) continue;
    const size_t separator = token.find_first_of("=:");
    std::string key = SwitchKey(std::string_view(token).substr(0, separator));
    // A token of dashes and slashes only names nothing a lookup could ask for.
    if (key.empty()) continue;
    std::string value =
        separator == std::string::npos ? std::string() : Dequote(token.substr(separator + 1));
    switches_[std::move(key)] = std::move(value);
  }
}

bool TNxParams::Has(std::string_view name) const {
  return switches_.count(SwitchKey(name)) != 0;
}

std::string TNxParams::Value(std::string_view name) const {
  const auto found = switches_.find(SwitchKey(name));
  return found == switches_.end() ? std::string() : found->second;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (i > 0) line += ' ';
    bool quote = argument.empty();
    for (const char c : argument) {
      if (static_cast<unsigned char>(c) <= ' ' || c == '"') quote = true;
    }
    if (!quote) {
      line += argument;
      continue;
    }
    line += '"';
    for (const char c : argument) {
      line += c;
      if (c == '"') line += '"';
    }
    line += '"';
  }
  return line;
}

}  // namespace vantor
