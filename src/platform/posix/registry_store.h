// The text form of the posix registry store, one file per root:
//
//   K <key path>
//   V <value name> <type number> <data as hex>
//
// Each V line belongs to the K line above it. Names are percent-escaped so
// spaces and line breaks survive; the default value's empty name is a lone
// "%". Every ancestor of a key has its own K line, so a key exists exactly when
// its line does. A damaged line is skipped, never trusted: the file is ours,
// but a crash of another tool or an edit by hand must not take the installer
// down.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/registry.h"

namespace vantor::platform::posix {

struct RegistryStoreKey {
  std::string path;  // as first written
  // Value name folded to lower case -> (name as written, value).
  std::map<std::string, std::pair<std::string, RegistryValue>> values;
};
// Key path folded to lower case -> key.
using RegistryStore = std::map<std::string, RegistryStoreKey>;

RegistryStore ParseRegistryStore(const std::string& content);
std::string FormatRegistryStore(const RegistryStore& store);
// ASCII lower case, as the registry compares names.
std::string FoldRegistryName(std::string text);
// The key path with empty parts dropped ("a\\b\" is "a\b").
std::string NormalRegistryKey(const std::string& key);

}  // namespace vantor::platform::posix
