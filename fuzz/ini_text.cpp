// The initialisation-file rules on arbitrary file text: beyond never crashing,
// a key written into a section reads back as the value written, and deleting
// it removes exactly that one line, whatever the rest of the file holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor::platform;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first line is the value to write, the rest the file around it.
  const size_t line_end = input.find('\n');
  std::string value(input.substr(0, line_end == std::string_view::npos ? input.size() : line_end));
  const std::string_view text =
      line_end == std::string_view::npos ? std::string_view() : input.substr(line_end + 1);
  for (char& c : value) {
    if (c == '\r') c = '_';
  }
  // Values are read back without their surrounding blanks.
  std::string_view trimmed(value);
  while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
    trimmed.remove_prefix(1);
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
    trimmed.remove_suffix(1);

  const std::string written = IniWriteString(text, "Section", std::string_view("Key"), value);
  const auto read = IniReadString(written, "section", "KEY");
  if (!read || *read != trimmed) std::abort();
  const std::string deleted =
      IniWriteString(written, "Section", std::string_view("Key"), std::nullopt);
  const auto lines = [](std::string_view t) { return std::count(t.begin(), t.end(), '\n'); };
  if (lines(deleted) != lines(written) - 1) std::abort();
  (void)IniWriteSection(text, "Section", std::string_view("a=1\0b=2", 7));
  (void)IniWriteString(text, "Section", std::nullopt, std::nullopt);
  return 0;
}
