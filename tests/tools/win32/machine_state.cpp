#include "machine_state.h"

#include <objidl.h>
#include <shlobj.h>
#include <windows.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"
#include "setup/install_filer.h"

namespace vantor::test_support {
namespace {

using platform::UniqueFileHandle;
using platform::UniqueFindHandle;
using platform::UniqueRegKey;
using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class T>
using ComPtr = std::unique_ptr<T, ComRelease>;

bool EndsWithIgnoringCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  return std::equal(tail.begin(), tail.end(), text.end() - tail.size(),
                    [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// Control characters written as escapes, so that one value stays one line.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

void ReadPlainFile(const std::string& path, std::vector<std::string>& lines) {
  UniqueFileHandle file(CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    lines.push_back("file " + path + " unreadable");
    return;
  }
  uLong crc = crc32(0, nullptr, 0);
  unsigned long long size = 0;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), got);
    size += got;
  }
  char crc_text[16];
  std::snprintf(crc_text, sizeof crc_text, "%08lx", static_cast<unsigned long>(crc));
  lines.push_back("file " + path + " " + std::to_string(size) + " " + crc_text);
}

void ReadRecord(const std::string& path, std::vector<std::string>& lines) {
  TXUndo record;
  if (!LoadUndoFile(path, record)) {
    lines.push_back("record " + path + " unreadable");
    return;
  }
  lines.push_back("record " + path + " " + std::to_string(record.Items.Count()) + " items");
}

// A list of zero-terminated strings ending with an empty one.
std::vector<std::wstring> SplitZeroList(const std::vector<wchar_t>& buffer, DWORD length) {
  std::vector<std::wstring> items;
  size_t start = 0;
  for (size_t i = 0; i < length; ++i) {
    if (buffer[i] != L'\0') continue;
    if (i == start) break;
    items.emplace_back(buffer.data() + start, i - start);
    start = i + 1;
  }
  return items;
}

void ReadIniFile(const std::string& path, std::vector<std::string>& lines) {
  const std::wstring file = Utf8ToWide(path);
  std::vector<wchar_t> buffer(32768);
  const DWORD names_length = GetPrivateProfileSectionNamesW(
      buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
  for (const std::wstring& section : SplitZeroList(buffer, names_length)) {
    lines.push_back("ini " + path + ": [" + WideToUtf8(section) + "]");
    std::vector<wchar_t> entries(32768);
    const DWORD length = GetPrivateProfileSectionW(
        section.c_str(), entries.data(), static_cast<DWORD>(entries.size()), file.c_str());
    for (const std::wstring& entry : SplitZeroList(entries, length)) {
      lines.push_back("ini " + path + ": " + Escaped(WideToUtf8(entry)));
    }
  }
  if (names_length == 0) lines.push_back("ini " + path + ": no sections");
}

void ReadShortcut(const std::string& path, std::vector<std::string>& lines) {
  IShellLinkW* raw_link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&raw_link)))) {
    lines.push_back("shortcut " + path + ": no shell link object");
    return;
  }
  ComPtr<IShellLinkW> link(raw_link);
  IPersistFile* raw_file = nullptr;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&raw_file)))) {
    lines.push_back("shortcut " + path + ": no persist-file interface");
    return;
  }
  ComPtr<IPersistFile> persist(raw_file);
  if (FAILED(persist->Load(Utf8ToWide(path).c_str(), STGM_READ))) {
    lines.push_back("shortcut " + path + ": unreadable");
    return;
  }
  wchar_t text[MAX_PATH * 4];
  const auto field = [&](const char* name, HRESULT result) {
    lines.push_back("shortcut " + path + ": " + name + "=" +
                    (SUCCEEDED(result) ? Escaped(WideToUtf8(text)) : std::string("?")));
  };
  const int size = static_cast<int>(std::size(text));
  text[0] = L'\0';
  field("target", link->GetPath(text, size, nullptr, SLGP_RAWPATH));
  text[0] = L'\0';
  field("arguments", link->GetArguments(text, size));
  text[0] = L'\0';
  field("folder", link->GetWorkingDirectory(text, size));
  text[0] = L'\0';
  field("description", link->GetDescription(text, size));
  int icon_index = 0;
  text[0] = L'\0';
  const HRESULT icon = link->GetIconLocation(text, size, &icon_index);
  lines.push_back("shortcut " + path + ": icon=" +
                  (SUCCEEDED(icon) ? Escaped(WideToUtf8(text)) + "," + std::to_string(icon_index)
                                   : std::string("?")));
}

void ReadStateFile(const std::string& path, std::vector<std::string>& lines) {
  if (EndsWithIgnoringCase(path, ".log")) {
    ReadRecord(path, lines);
  } else if (EndsWithIgnoringCase(path, ".ini")) {
    ReadIniFile(path, lines);
  } else if (EndsWithIgnoringCase(path, ".lnk")) {
    ReadShortcut(path, lines);
  } else {
    ReadPlainFile(path, lines);
  }
}

struct Entry {
  std::string name;
  bool folder;
};

// A folder's entries by name, so that the lines do not depend on the order
// the file system keeps.
std::vector<Entry> FolderEntries(const std::string& folder) {
  std::vector<Entry> entries;
  WIN32_FIND_DATAW data;
  UniqueFindHandle find(FindFirstFileW(Utf8ToWide(folder + "\\*").c_str(), &data));
  if (!find) return entries;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    entries.push_back({WideToUtf8(name), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(find.get(), &data));
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void ReadFolder(const std::string& folder, std::vector<std::string>& lines) {
  const std::vector<Entry> entries = FolderEntries(folder);
  if (entries.empty()) lines.push_back("empty " + folder);
  for (const Entry& entry : entries) {
    const std::string path = folder + "\\" + entry.name;
    if (entry.folder) {
      ReadFolder(path, lines);
    } else {
      ReadStateFile(path, lines);
    }
  }
}

bool OpenKey(const std::string& name, UniqueRegKey& key) {
  HKEY root = nullptr;
  std::string sub;
  if (name.rfind("HKCU\\", 0) == 0) {
    root = HKEY_CURRENT_USER;
  } else if (name.rfind("HKLM\\", 0) == 0) {
    root = HKEY_LOCAL_MACHINE;
  } else {
    return false;
  }
  sub = name.substr(5);
  return RegOpenKeyExW(root, Utf8ToWide(sub).c_str(), 0, KEY_READ, key.receive()) == ERROR_SUCCESS;
}

std::vector<std::string> SubkeyNames(HKEY key) {
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD length = static_cast<DWORD>(std::size(name));
    if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      break;
    }
    names.push_back(WideToUtf8(std::wstring(name, length)));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ValueText(DWORD type, const std::vector<BYTE>& data, DWORD size) {
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
      std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
      while (!text.empty() && text.back() == L'\0') text.pop_back();
      return std::string(type == REG_SZ ? "REG_SZ " : "REG_EXPAND_SZ ") + Escaped(WideToUtf8(text));
    }
    case REG_DWORD: {
      DWORD value = 0;
      if (size >= sizeof value) std::memcpy(&value, data.data(), sizeof value);
      return "REG_DWORD " + std::to_string(value);
    }
    default: {
      std::string text = "type " + std::to_string(type);
      for (DWORD i = 0; i < size; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", data[i]);
        text += i == 0 ? " " : "";
        text += hex;
      }
      return text;
    }
  }
}

void ReadKey(const std::string& name, std::vector<std::string>& lines) {
  UniqueRegKey key;
  if (!OpenKey(name, key)) return;
  lines.push_back("key " + name);
  std::vector<std::pair<std::string, std::string>> values;
  for (DWORD i = 0;; ++i) {
    wchar_t value_name[16384];
    DWORD name_length = static_cast<DWORD>(std::size(value_name));
    DWORD type = 0;
    DWORD size = 0;
    if (RegEnumValueW(key.get(), i, value_name, &name_length, nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
      break;
    }
    std::vector<BYTE> data(size + sizeof(wchar_t));
    name_length = static_cast<DWORD>(std::size(value_name));
    if (RegEnumValueW(key.get(), i, value_name, &name_length, nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS) {
      break;
    }
    values.emplace_back(WideToUtf8(std::wstring(value_name, name_length)),
                        ValueText(type, data, size));
  }
  std::sort(values.begin(), values.end());
  for (const auto& [value_name, text] : values) {
    lines.push_back("value " + name + ": " + value_name + " " + text);
  }
  for (const std::string& sub : SubkeyNames(key.get())) ReadKey(name + "\\" + sub, lines);
}

void ReadKeysWithPrefix(const std::string& name, const std::string& prefix,
                        std::vector<std::string>& lines) {
  UniqueRegKey key;
  if (!OpenKey(name, key)) return;
  for (const std::string& sub : SubkeyNames(key.get())) {
    if (sub.size() >= prefix.size() &&
        CompareStringOrdinal(Utf8ToWide(sub.substr(0, prefix.size())).c_str(), -1,
                             Utf8ToWide(prefix).c_str(), -1, TRUE) == CSTR_EQUAL) {
      ReadKey(name + "\\" + sub, lines);
    }
  }
}

std::string WithNames(std::string line, const WatchedState& watched) {
  for (const auto& [text, name] : watched.names) {
    if (text.empty()) continue;
    for (size_t at = line.find(text); at != std::string::npos;
         at = line.find(text, at + name.size())) {
      line.replace(at, text.size(), name);
    }
  }
  return line;
}

}  // namespace

std::vector<std::string> ReadMachineState(const WatchedState& watched) {
  std::vector<std::string> lines;
  for (const std::string& folder : watched.folders) {
    if (IsFolder(folder)) ReadFolder(folder, lines);
  }
  for (const std::string& file : watched.files) {
    if (GetFileAttributesW(Utf8ToWide(file).c_str()) != INVALID_FILE_ATTRIBUTES) {
      ReadStateFile(file, lines);
    }
  }
  for (const std::string& key : watched.keys) ReadKey(key, lines);
  for (const auto& [key, prefix] : watched.key_prefixes) ReadKeysWithPrefix(key, prefix, lines);
  for (std::string& line : lines) line = WithNames(std::move(line), watched);
  return lines;
}

std::string StateDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
  std::string difference;
  for (const std::string& line : expected) {
    if (std::find(actual.begin(), actual.end(), line) == actual.end()) {
      difference += "- " + line + "\n";
    }
  }
  for (const std::string& line : actual) {
    if (std::find(expected.begin(), expected.end(), line) == expected.end()) {
      difference += "+ " + line + "\n";
    }
  }
  if (difference.empty() && expected != actual) difference = "the same lines in another order\n";
  return difference;
}

}  // namespace vantor::test_support
