#include "platform/ini_text.h"

#include <vector>

namespace vantor::platform {
namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  a = Trim(a);
  b = Trim(b);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The header's section name, or nullopt for other lines.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return line.substr(1, close - 1);
}

std::optional<std::string_view> KeyOf(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos || SectionOf(line)) return std::nullopt;
  return line.substr(0, equals);
}

// [first, last) of the section's lines after its header; first == npos when absent.
struct Range {
  size_t header = std::string::npos;
  size_t end = 0;
};

Range FindSection(const std::vector<std::string>& lines, std::string_view section) {
  Range range;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionOf(lines[i]);
    if (!name) continue;
    if (range.header != std::string::npos) {
      range.end = i;
      return range;
    }
    if (SameName(*name, section)) range.header = i;
  }
  range.end = lines.size();
  return range;
}

// The line after the last non-blank line of the section, so new keys stay
// above the blank line that separates it from the next.
size_t InsertionPoint(const std::vector<std::string>& lines, const Range& range) {
  size_t at = range.end;
  while (at > range.header + 1 && Trim(lines[at - 1]).empty()) --at;
  return at;
}

}  // namespace

std::string IniWriteString(std::string_view text, std::string_view section,
                           std::optional<std::string_view> key,
                           std::optional<std::string_view> value) {
  std::vector<std::string> lines = Lines(text);
  Range range = FindSection(lines, section);
  if (!key) {
    if (range.header != std::string::npos) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range.header),
                  lines.begin() + static_cast<std::ptrdiff_t>(range.end));
    }
    return Join(lines);
  }
  if (range.header != std::string::npos) {
    for (size_t i = range.header + 1; i < range.end; ++i) {
      const auto line_key = KeyOf(lines[i]);
      if (!line_key || !SameName(*line_key, *key)) continue;
      if (value) {
        lines[i] = std::string(Trim(*key)) + "=" + std::string(*value);
      } else {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return Join(lines);
    }
  }
  if (!value) return Join(lines);
  const std::string entry = std::string(Trim(*key)) + "=" + std::string(*value);
  if (range.header == std::string::npos) {
    lines.push_back("[" + std::string(Trim(section)) + "]");
    lines.push_back(entry);
  } else {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(InsertionPoint(lines, range)), entry);
  }
  return Join(lines);
}

std::string IniWriteSection(std::string_view text, std::string_view section,
                            std::optional<std::string_view> entries) {
  std::vector<std::string> lines = Lines(text);
  const Range range = FindSection(lines, section);
  std::vector<std::string> new_lines;
  if (entries) {
    size_t start = 0;
    while (start < entries->size()) {
      size_t end = entries->find('\0', start);
      if (end == std::string_view::npos) end = entries->size();
      // An empty part ends the list, as the double terminator does on Windows.
      if (end == start) break;
      new_lines.emplace_back(entries->substr(start, end - start));
      start = end + 1;
    }
  }
  if (range.header == std::string::npos) {
    if (!entries) return Join(lines);
    lines.push_back("[" + std::string(Trim(section)) + "]");
    lines.insert(lines.end(), new_lines.begin(), new_lines.end());
    return Join(lines);
  }
  const size_t end = InsertionPoint(lines, range);
  const auto first = lines.begin() + static_cast<std::ptrdiff_t>(range.header + (entries ? 1 : 0));
  lines.erase(first, lines.begin() + static_cast<std::ptrdiff_t>(entries ? end : range.end));
  if (entries) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(range.header + 1), new_lines.begin(),
                 new_lines.end());
  }
  return Join(lines);
}

std::optional<std::string> IniReadString(std::string_view text, std::string_view section,
                                         std::string_view key) {
  const std::vector<std::string> lines = Lines(text);
  const Range range = FindSection(lines, section);
  if (range.header == std::string::npos) return std::nullopt;
  for (size_t i = range.header + 1; i < range.end; ++i) {
    const auto line_key = KeyOf(lines[i]);
    if (line_key && SameName(*line_key, key)) {
      return std::string(Trim(std::string_view(lines[i]).substr(lines[i].find('=') + 1)));
    }
  }
  return std::nullopt;
}

}  // namespace vantor::platform
