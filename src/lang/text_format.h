// Fills a language text with arguments. Texts come from language files, some of
// them downloaded, so they are never handed to printf: this small formatter knows
// %s, %d, %u, %x (upper-case digits), %% and the index form %0:s, with an optional
// "-" (left-justify), width and ".precision" as in "%-10s" or "%.4x". A text whose
// placeholders do not fit its arguments (missing argument, wrong kind, unknown
// placeholder) is reported as not formattable, and callers then show it unformatted.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vantor {

// One argument: a text or an integer.
class FormatArg {
 public:
  FormatArg(std::string_view text) : text_(text) {}
  FormatArg(const std::string& text) : text_(text) {}
  FormatArg(const char* text) : text_(text ? text : "") {}
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
      : is_integer_(true), integer_(static_cast<int64_t>(value)) {}

  bool IsInteger() const { return is_integer_; }
  const std::string& Text() const { return text_; }
  int64_t Integer() const { return integer_; }

 private:
  bool is_integer_ = false;
  std::string text_;
  int64_t integer_ = 0;
};

// Writes the formatted text to `out`; false (and `out` unspecified) when the
// pattern does not fit the arguments. Arguments left over are allowed.
bool FormatLanguageText(std::string_view pattern, std::span<const FormatArg> args,
                        std::string& out);

// The formatted text, or the pattern itself when it does not fit the arguments.
std::string FormatOrKeep(std::string_view pattern, std::span<const FormatArg> args);
inline std::string FormatOrKeep(std::string_view pattern, std::initializer_list<FormatArg> args) {
  return FormatOrKeep(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace vantor
