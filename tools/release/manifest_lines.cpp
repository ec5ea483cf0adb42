#include "manifest_lines.h"

namespace vantor::release {
namespace {

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsKeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool ParseManifestLines(std::string_view text, std::vector<ManifestLine>& lines,
                        std::string& error) {
  lines.clear();
  if (text.size() > kMaxManifestSize) {
    error = "the manifest is larger than " + std::to_string(kMaxManifestSize) + " bytes";
    return false;
  }
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A stray CR or other control character would not survive being written
    // back, and has no business in a document the installer reads.
    for (const char c : line) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        error = "line " + std::to_string(number) + ": a control character";
        return false;
      }
    }
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
      error = "line " + std::to_string(number) + ": expected \"key = value\"";
      return false;
    }
    const std::string_view key = Trim(trimmed.substr(0, equals));
    bool good_key = !key.empty();
    for (const char c : key) good_key = good_key && IsKeyCharacter(c);
    if (!good_key) {
      error = "line " + std::to_string(number) + ": \"" + std::string(key) +
              "\" is not a key (lower-case letters, digits and _)";
      return false;
    }
    lines.push_back({std::string(key), std::string(Trim(trimmed.substr(equals + 1))), number});
  }
  return true;
}

}  // namespace vantor::release
