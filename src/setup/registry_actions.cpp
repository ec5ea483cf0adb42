// The actions of the registry, INI-like, profile and system-parameter items.
//
// None of them records an error code: a failure is a false result that the
// run only uses to withhold the undo item.
#include "setup/registry_actions.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "core/error_store.h"
#include "platform/profile.h"
#include "platform/window_messages.h"
#include "setup/action_support.h"
#include "setup/items_registry.h"

namespace vantor {
namespace {

// Only to test for emptiness: the untrimmed name is what the registry gets.
bool IsBlank(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) > ' ') return false;
  }
  return true;
}

// The installer runs with the user's rights, so machine-wide keys go to the
// user's branch, and the item remembers where they went.
void ReplaceMachineRoot(uint32_t& root) {
  if (root == kHkeyLocalMachine) root = kHkeyCurrentUser;
}

// A whole decimal number in 32 bits, optionally signed and surrounded by
// blanks; nullopt otherwise.
std::optional<int32_t> ParseInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t end = text.size();
  while (end > i && text[end - 1] == ' ') --end;
  bool negative = false;
  if (i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == end) return std::nullopt;
  int64_t value = 0;
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > int64_t{1} << 31) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

int32_t IntegerOrZero(const std::string& text) {
  return ParseInteger(text).value_or(0);
}

// The digits as the fraction after a decimal point ("25" is 0.25); 0 when
// they are not all digits.
double FractionOf(const std::string& digits) {
  double fraction = 0;
  double scale = 0.1;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    fraction += (c - '0') * scale;
    scale /= 10;
  }
  return fraction;
}

// "<integer>.<fraction digits>", each part 0 when missing or invalid.
double DecimalOf(const std::string& text) {
  const size_t dot = text.find('.');
  const std::string whole = text.substr(0, dot);
  const std::string digits = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  const bool negative = whole.find('-') != std::string::npos;
  const double integer = whole == "-" ? 0.0 : static_cast<double>(IntegerOrZero(whole));
  const double fraction = FractionOf(digits);
  return negative ? integer - fraction : integer + fraction;
}

platform::RegistryValue Double(double value) {
  return platform::RegistryValue::Binary(&value, sizeof value);
}

}  // namespace

platform::RegistryValue ConvertRegistryValue(TXUIRegValues type, const std::string& text) {
  switch (type) {
    case optrBoolean: {
      bool value = false;
      if (!text.empty()) {
        const char first = text.front();
        if (first == 'T' || first == 't') {
          value = true;
        } else if (first != 'F' && first != 'f') {
          value = IntegerOrZero(text) != 0;
        }
      }
      return platform::RegistryValue::Dword(value ? 1 : 0);
    }
    case optrString:
      return platform::RegistryValue::String(text);
    case optrInteger:
      return platform::RegistryValue::Dword(static_cast<uint32_t>(IntegerOrZero(text)));
    case optrDate:
      return Double(static_cast<double>(IntegerOrZero(text)));
    case optrTime:
      return Double(FractionOf(text));
    case optrFloat:
    case optrDateTime:
      return Double(DecimalOf(text));
  }
  return platform::RegistryValue::String(text);
}

bool TXUIXIniItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  // Stored and expanded, but without effect: the quiet failure keeps it out of
  // the undo list.
  ClearError();
  return false;
}

bool TXUIDelXIniItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  return true;
}

bool TXUIRegKeyItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  ClearError();
  if (IsBlank(KeyName)) return false;
  ReplaceMachineRoot(RootID);
  if (!platform::RegistryCreateKey(RootID, KeyName)) return false;
  if (SaveUndo) {
    auto& del = NewUndoItem<TXUIDelRegKeyItem>(*this, undo);
    del.RootID = RootID;
    del.KeyName = KeyName;
    del.Options = Options;
  }
  return true;
}

bool TXUIDelRegKeyItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  if (IsBlank(KeyName)) return false;
  ReplaceMachineRoot(RootID);
  return platform::RegistryDeleteTree(RootID, KeyName);
}

bool TXUIRegValItem::Execute(std::unique_ptr<TXUICustomItem>& undo) {
  ClearError();
  if (IsBlank(KeyName)) return false;
  ReplaceMachineRoot(RootID);
  if (!platform::RegistryCreateKey(RootID, KeyName)) return false;
  if (Options == optrFailIfExists && platform::RegistryValueExists(RootID, KeyName, ValueName)) {
    return false;
  }
  if (!platform::RegistryWrite(RootID, KeyName, ValueName,
                               ConvertRegistryValue(ValueType, Value))) {
    return false;
  }
  if (SaveUndo) {
    auto& del = NewUndoItem<TXUIDelRegValItem>(*this, undo);
    del.RootID = RootID;
    del.KeyName = KeyName;
    del.ValueName = ValueName;
    del.Options = optrNone;
  }
  return true;
}

bool TXUIDelRegValItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  if (IsBlank(KeyName)) return false;
  ReplaceMachineRoot(RootID);
  if (!platform::RegistryKeyExists(RootID, KeyName)) return true;
  return platform::RegistryDeleteValue(RootID, KeyName, ValueName);
}

bool TXUISysParametersItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  constexpr uint32_t kSetDeskWallpaper = 20;
  if (Action == kSetDeskWallpaper) {
    // An empty wallpaper name removes the wallpaper.
    const std::string none;
    platform::SetSystemParameter(Action, uiParam, &none,
                                 platform::kSpifUpdateIniFile | platform::kSpifSendChange);
    return true;
  }
  uint32_t flags = 0;
  if (Options == optsUpdateIniFile) flags = platform::kSpifUpdateIniFile;
  if (Options == optsSendChange) flags = platform::kSpifSendChange;
  platform::SetSystemParameter(Action, uiParam, nullptr, flags);
  return true;
}

bool TXUISysProfilesItem::Execute(std::unique_ptr<TXUICustomItem>&) {
  ClearError();
  // An empty key or value is passed as none: the system then deletes the
  // section or the key.
  const std::optional<std::string> key = KeyName.empty() ? std::nullopt : std::optional(KeyName);
  const std::optional<std::string> value = Value.empty() ? std::nullopt : std::optional(Value);
  switch (ProfileType) {
    case optProfileSection:
      if (SectionName.empty() || Value.empty()) return false;
      return platform::ProfileWriteSection({}, SectionName, value);
    case optProfileString:
      if (SectionName.empty()) return false;
      return platform::ProfileWriteString({}, SectionName, key, value);
    case optPrivateProfileSection:
      if (SectionName.empty() || Value.empty() || FileName.empty()) return false;
      return platform::ProfileWriteSection(FileName, SectionName, value);
    case optPrivateProfileString:
      if (SectionName.empty() || FileName.empty()) return false;
      return platform::ProfileWriteString(FileName, SectionName, key, value);
  }
  return false;
}

}  // namespace vantor
