// The registry store: one text file per root in "<machine data>/registry"
// (registry_store.h has its form).
#include <map>

#include "platform/machine_root.h"
#include "platform/posix/locked_file.h"
#include "platform/posix/registry_store.h"
#include "platform/registry.h"

namespace vantor::platform {
namespace posix {

std::string FoldRegistryName(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string NormalRegistryKey(const std::string& key) {
  std::string result;
  size_t start = 0;
  while (start <= key.size()) {
    size_t end = key.find('\\', start);
    if (end == std::string::npos) end = key.size();
    if (end > start) {
      if (!result.empty()) result += '\\';
      result.append(key, start, end - start);
    }
    start = end + 1;
  }
  return result;
}

namespace {

std::string Escape(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte <= 0x20 || byte == '%' || byte == 0x7f) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Unescape(const std::string& text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

std::string ToHex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    out += kHex[static_cast<uint8_t>(c) >> 4];
    out += kHex[static_cast<uint8_t>(c) & 15];
  }
  return out;
}

bool FromHex(const std::string& hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}

}  // namespace

RegistryStore ParseRegistryStore(const std::string& content) {
  RegistryStore store;
  RegistryStoreKey* current = nullptr;
  size_t start = 0;
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    const std::string line = content.substr(start, end - start);
    start = end + 1;
    if (line.size() > 2 && line[0] == 'K' && line[1] == ' ') {
      std::string path;
      current = nullptr;
      if (!Unescape(line.substr(2), path) || NormalRegistryKey(path).empty()) continue;
      path = NormalRegistryKey(path);
      RegistryStoreKey& key = store[FoldRegistryName(path)];
      if (key.path.empty()) key.path = path;
      current = &key;
    } else if (line.size() > 2 && line[0] == 'V' && line[1] == ' ' && current) {
      const size_t name_end = line.find(' ', 2);
      if (name_end == std::string::npos) continue;
      const size_t type_end = line.find(' ', name_end + 1);
      if (type_end == std::string::npos) continue;
      std::string name;
      RegistryValue value;
      const std::string type_text = line.substr(name_end + 1, type_end - name_end - 1);
      if (type_text.empty() || type_text.size() > 10 ||
          type_text.find_first_not_of("0123456789") != std::string::npos) {
        continue;
      }
      value.type = static_cast<uint32_t>(std::stoull(type_text));
      // The default value's empty name is written as a lone "%".
      const std::string escaped = line.substr(2, name_end - 2);
      if (escaped != "%" && !Unescape(escaped, name)) continue;
      if (!FromHex(line.substr(type_end + 1), value.data)) continue;
      current->values[FoldRegistryName(name)] = {name, value};
    }
  }
  return store;
}

std::string FormatRegistryStore(const RegistryStore& store) {
  std::string out;
  for (const auto& [folded, key] : store) {
    out += "K " + Escape(key.path) + "\n";
    for (const auto& [folded_name, entry] : key.values) {
      const std::string name = entry.first.empty() ? "%" : Escape(entry.first);
      out += "V " + name + " " + std::to_string(entry.second.type) + " " +
             ToHex(entry.second.data) + "\n";
    }
  }
  return out;
}

}  // namespace posix

namespace {

using posix::RegistryStore;
using posix::RegistryStoreKey;
using Store = RegistryStore;

std::string Fold(std::string text) {
  return posix::FoldRegistryName(std::move(text));
}

std::string NormalKey(const std::string& key) {
  return posix::NormalRegistryKey(key);
}

const char* RootName(uint32_t root) {
  switch (root) {
    case kRegClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case kRegCurrentUser:
      return "HKEY_CURRENT_USER";
    case kRegLocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case kRegUsers:
      return "HKEY_USERS";
    case kRegCurrentConfig:
      return "HKEY_CURRENT_CONFIG";
    default:
      return nullptr;
  }
}

std::string StorePath(uint32_t root) {
  const char* name = RootName(root);
  const std::string folder = MachineDataFolder();
  if (!name || folder.empty()) return {};
  return folder + "/registry/" + name + ".reg";
}

bool Read(uint32_t root, const std::function<void(const Store&)>& use) {
  const std::string path = StorePath(root);
  if (path.empty()) return false;
  return posix::ReadLocked(
      path, [&](const std::string& content) { use(posix::ParseRegistryStore(content)); });
}

bool Change(uint32_t root, const std::function<bool(Store&)>& change) {
  const std::string path = StorePath(root);
  if (path.empty()) return false;
  return posix::ChangeLocked(path, [&](std::string& content) {
    Store store = posix::ParseRegistryStore(content);
    if (!change(store)) return false;
    content = posix::FormatRegistryStore(store);
    return true;
  });
}

bool IsBelow(const std::string& folded_key, const std::string& folded_parent) {
  return folded_key.size() > folded_parent.size() + 1 &&
         folded_key.compare(0, folded_parent.size(), folded_parent) == 0 &&
         folded_key[folded_parent.size()] == '\\';
}

}  // namespace

bool RegistryKeyExists(uint32_t root, const std::string& key) {
  const std::string folded = Fold(NormalKey(key));
  bool exists = false;
  if (!Read(root,
            [&](const Store& store) { exists = folded.empty() || store.count(folded) > 0; })) {
    return false;
  }
  return exists;
}

bool RegistryCreateKey(uint32_t root, const std::string& key) {
  const std::string path = NormalKey(key);
  if (path.empty()) return RootName(root) != nullptr;
  return Change(root, [&](Store& store) {
    // Every ancestor gets its own line, as it exists on Windows too.
    for (size_t end = path.find('\\');; end = path.find('\\', end + 1)) {
      const std::string part = path.substr(0, end);
      RegistryStoreKey& entry = store[Fold(part)];
      if (entry.path.empty()) entry.path = part;
      if (end == std::string::npos) break;
    }
    return true;
  });
}

bool RegistryDeleteTree(uint32_t root, const std::string& key) {
  const std::string folded = Fold(NormalKey(key));
  if (folded.empty()) return false;
  return Change(root, [&](Store& store) {
    if (store.erase(folded) == 0) return false;
    for (auto it = store.begin(); it != store.end();) {
      it = IsBelow(it->first, folded) ? store.erase(it) : std::next(it);
    }
    return true;
  });
}

bool RegistryRead(uint32_t root, const std::string& key, const std::string& name,
                  RegistryValue& value) {
  const std::string folded = Fold(NormalKey(key));
  bool found = false;
  Read(root, [&](const Store& store) {
    const auto k = store.find(folded);
    if (k == store.end()) return;
    const auto v = k->second.values.find(Fold(name));
    if (v == k->second.values.end()) return;
    value = v->second.second;
    found = true;
  });
  return found;
}

bool RegistryValueExists(uint32_t root, const std::string& key, const std::string& name) {
  RegistryValue ignored;
  return RegistryRead(root, key, name, ignored);
}

bool RegistryWrite(uint32_t root, const std::string& key, const std::string& name,
                   const RegistryValue& value) {
  const std::string folded = Fold(NormalKey(key));
  if (folded.empty()) return false;
  return Change(root, [&](Store& store) {
    const auto k = store.find(folded);
    if (k == store.end()) return false;
    auto& entry = k->second.values[Fold(name)];
    // The name keeps the spelling it was first written with, as on Windows.
    if (entry.first.empty()) entry.first = name;
    entry.second = value;
    return true;
  });
}

bool RegistryDeleteValue(uint32_t root, const std::string& key, const std::string& name) {
  const std::string folded = Fold(NormalKey(key));
  if (folded.empty()) return false;
  return Change(root, [&](Store& store) {
    const auto k = store.find(folded);
    return k != store.end() && k->second.values.erase(Fold(name)) > 0;
  });
}

std::optional<std::vector<std::string>> RegistryEnumKeys(uint32_t root, const std::string& key) {
  const std::string folded = Fold(NormalKey(key));
  std::optional<std::vector<std::string>> names;
  Read(root, [&](const Store& store) {
    if (!folded.empty() && store.count(folded) == 0) return;
    names.emplace();
    for (const auto& [k, entry] : store) {
      const bool direct = folded.empty() ? k.find('\\') == std::string::npos
                                         : IsBelow(k, folded) &&
                                               k.find('\\', folded.size() + 1) == std::string::npos;
      if (direct) names->push_back(entry.path.substr(entry.path.rfind('\\') + 1));
    }
  });
  return names;
}

std::optional<std::vector<std::string>> RegistryEnumValues(uint32_t root, const std::string& key) {
  const std::string folded = Fold(NormalKey(key));
  std::optional<std::vector<std::string>> names;
  Read(root, [&](const Store& store) {
    const auto k = store.find(folded);
    if (k == store.end()) return;
    names.emplace();
    for (const auto& [f, entry] : k->second.values) names->push_back(entry.first);
  });
  return names;
}

}  // namespace vantor::platform
