#include "setup/macros.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/text_case.h"
#include "storage/persistent_class.h"

namespace vantor {
namespace {

struct ProviderEntry {
  MacroProcedure procedure;
  void* object;
};

std::mutex& ProviderMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<ProviderEntry>& Providers() {
  static std::vector<ProviderEntry> providers;
  return providers;
}

std::atomic<MacroClock> g_clock{nullptr};
std::atomic<MacroShortPath> g_short_path{nullptr};

constexpr std::string_view kNow = "<now>";
constexpr std::string_view kLow = "<low>";
constexpr std::string_view kUp = "<up>";
constexpr std::string_view kShort = "<short>";
constexpr std::string_view kReg = "<reg>";

bool Contains(std::string_view text, std::string_view token) {
  return text.find(token) != std::string_view::npos;
}

// Days since 30 December 1899, ".", and the ten-thousandths of the day elapsed,
// truncated: 09:00 gives ".3750", 00:06 gives ".41".
std::string NowText(const platform::LocalDateTime& now) {
  using namespace std::chrono;
  const year_month_day date{year{now.year}, month{static_cast<unsigned>(now.month)},
                            day{static_cast<unsigned>(now.day)}};
  const year_month_day epoch{year{1899}, December, day{30}};
  const long long days = (sys_days{date} - sys_days{epoch}).count();
  long long ms_of_day =
      ((now.hour * 60LL + now.minute) * 60LL + now.second) * 1000LL + now.millisecond;
  constexpr long long kMsPerDay = 86400000LL;
  if (ms_of_day < 0) ms_of_day = 0;
  if (ms_of_day >= kMsPerDay) ms_of_day = kMsPerDay - 1;
  return std::to_string(days) + "." + std::to_string(ms_of_day * 10000 / kMsPerDay);
}

bool IsTrimmed(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

// Applies `rewrite` to the part after the first `token` of every line that has
// one, joins the lines with CR LF and trims the whole text.
template <typename Rewrite>
std::string RewriteLines(std::string_view text, std::string_view token, Rewrite rewrite) {
  std::string result;
  result.reserve(text.size());
  size_t start = 0;
  bool first = true;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!first) result += "\r\n";
    first = false;
    if (const size_t at = line.find(token); at != std::string_view::npos) {
      result.append(line.substr(0, at));
      result += rewrite(line.substr(at + token.size()));
    } else {
      result.append(line);
    }
    if (end == text.size()) break;
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return std::string(Trim(result));
}

bool IsRegistrySafe(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' ||
         c == '!' || c == '#' || c == '*' || c == '-' || c == '.' || c == ':' || c == '_';
}

// Keeps the characters a registry key name may safely hold and replaces every
// other character by "_": one "_" per UTF-16 unit, as the name is counted in
// the registry (so a character beyond the BMP gives two), and one per byte
// that is not valid UTF-8.
std::string RegistrySafe(std::string_view part) {
  part = Trim(part);
  std::string result;
  result.reserve(part.size());
  size_t i = 0;
  while (i < part.size()) {
    const auto byte = static_cast<unsigned char>(part[i]);
    if (byte < 0x80) {
      result.push_back(IsRegistrySafe(part[i]) ? part[i] : '_');
      ++i;
      continue;
    }
    size_t length = 0;
    if (byte >= 0xC2 && byte <= 0xDF)
      length = 2;
    else if (byte >= 0xE0 && byte <= 0xEF)
      length = 3;
    else if (byte >= 0xF0 && byte <= 0xF4)
      length = 4;
    bool valid = length != 0 && i + length <= part.size();
    for (size_t k = 1; valid && k < length; ++k) {
      valid = (static_cast<unsigned char>(part[i + k]) & 0xC0) == 0x80;
    }
    if (valid && length >= 3) {
      // Reject overlong forms, surrogates and code points beyond U+10FFFF.
      const auto second = static_cast<unsigned char>(part[i + 1]);
      if (byte == 0xE0 && second < 0xA0) valid = false;
      if (byte == 0xED && second > 0x9F) valid = false;
      if (byte == 0xF0 && second < 0x90) valid = false;
      if (byte == 0xF4 && second > 0x8F) valid = false;
    }
    if (!valid) {
      result.push_back('_');
      ++i;
      continue;
    }
    result.append(length == 4 ? "__" : "_");
    i += length;
  }
  return result;
}

// Upper case everywhere except inside the modifier tokens still to be applied,
// which are case-sensitive and would otherwise be lost.
std::string UpperCaseKeepingModifiers(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  size_t start = 0;
  // The next occurrence of each token, searched again only once passed.
  size_t next_short = text.find(kShort);
  size_t next_reg = text.find(kReg);
  while (start < text.size()) {
    if (next_short < start) next_short = text.find(kShort, start);
    if (next_reg < start) next_reg = text.find(kReg, start);
    const size_t next = std::min(next_short, next_reg);
    const std::string_view token = next == next_short ? kShort : kReg;
    if (next == std::string::npos) {
      result += platform::UpperCaseText(std::string_view(text).substr(start));
      break;
    }
    result += platform::UpperCaseText(std::string_view(text).substr(start, next - start));
    result += token;
    start = next + token.size();
  }
  return result;
}

}  // namespace

std::string ReplaceToken(std::string text, std::string_view token, std::string_view value) {
  if (token.empty()) return text;
  size_t at = text.find(token);
  if (at == std::string::npos) return text;
  // One pass into a new string: replacing in place would move the tail once per
  // occurrence.
  std::string result;
  result.reserve(text.size());
  size_t done = 0;
  while (at != std::string::npos) {
    result.append(text, done, at - done);
    result.append(value);
    done = at + token.size();
    at = text.find(token, done);
  }
  result.append(text, done, std::string::npos);
  return result;
}

void AddMacroProvider(MacroProcedure procedure, void* object) {
  if (procedure == nullptr) return;
  std::lock_guard lock(ProviderMutex());
  Providers().push_back({procedure, object});
}

void RemoveMacroProvider(MacroProcedure procedure, void* object) {
  std::lock_guard lock(ProviderMutex());
  auto& providers = Providers();
  for (auto it = providers.begin(); it != providers.end(); ++it) {
    if (it->procedure == procedure && it->object == object) {
      providers.erase(it);
      return;
    }
  }
}

void SetMacroClock(MacroClock clock) {
  g_clock.store(clock);
}

void SetMacroShortPath(MacroShortPath short_path) {
  g_short_path.store(short_path);
}

std::string ExpandMacros(const std::string& text) {
  std::vector<ProviderEntry> providers;
  {
    // The list is filled at start-up; a copy lets a provider expand recursively.
    std::lock_guard lock(ProviderMutex());
    providers = Providers();
  }
  std::string result = text;
  for (const ProviderEntry& entry : providers) {
    std::string out = result;
    entry.procedure(entry.object, result, out);
    result = std::move(out);
  }
  if (result.find('<') == std::string::npos) return result;

  if (Contains(result, kNow)) {
    const MacroClock clock = g_clock.load();
    result = ReplaceToken(std::move(result), kNow, NowText(clock ? clock() : platform::LocalNow()));
  }
  if (Contains(result, kLow)) {
    result = platform::LowerCaseText(ReplaceToken(std::move(result), kLow, ""));
  }
  if (Contains(result, kUp)) {
    result = UpperCaseKeepingModifiers(ReplaceToken(std::move(result), kUp, ""));
  }
  if (Contains(result, kShort)) {
    const MacroShortPath short_path = g_short_path.load();
    result = RewriteLines(result, kShort, [short_path](std::string_view path) {
      return short_path ? short_path(std::string(path))
                        : platform::ShortPathName(std::string(path));
    });
  }
  if (Contains(result, kReg)) {
    result = RewriteLines(result, kReg, RegistrySafe);
  }
  return result;
}

void ExpandPathProperties(TXPersistent& object) {
  for (const TXProperty& property : object.ClassInfo().Properties()) {
    if (!property.IsExpanded()) continue;
    const TXPropertyAccess& access = property.Access();
    if (property.Kind() == TXPropertyKind::kString) {
      access.SetString(object, ExpandMacros(access.GetString(object)));
    } else if (TXStringList* list = access.GetList(object)) {
      list->SetText(ExpandMacros(list->Text()));
    }
  }
}

}  // namespace vantor
