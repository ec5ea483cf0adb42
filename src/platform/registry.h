// The registry: keys below a predefined root and their typed values.
//
// Roots are the 32-bit handle values of the predefined keys
// (0x80000001 HKEY_CURRENT_USER, ...). Key paths use "\" between their parts and
// compare ignoring case, as on Windows.
//
// win32: the real registry, in the 32-bit view the product sees on every
// Windows. posix: one store file per root below the machine root
// (machine_root.h), changed under a lock and replaced atomically, so two
// processes never lose each other's writes and a killed process never leaves a
// half-written store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor::platform {

inline constexpr uint32_t kRegClassesRoot = 0x80000000u;
inline constexpr uint32_t kRegCurrentUser = 0x80000001u;
inline constexpr uint32_t kRegLocalMachine = 0x80000002u;
inline constexpr uint32_t kRegUsers = 0x80000003u;
inline constexpr uint32_t kRegCurrentConfig = 0x80000005u;

// The value types, with their Win32 numbers.
enum RegistryType : uint32_t {
  kRegNone = 0,
  kRegString = 1,        // REG_SZ
  kRegExpandString = 2,  // REG_EXPAND_SZ
  kRegBinary = 3,        // REG_BINARY
  kRegDword = 4,         // REG_DWORD, little-endian
  kRegMultiString = 7,   // REG_MULTI_SZ
  kRegQword = 11,        // REG_QWORD
};

// A value as stored. Strings are UTF-8 without their terminator (a multi-string
// keeps its parts separated by '\0'); other types hold their raw bytes.
struct RegistryValue {
  uint32_t type = kRegNone;
  std::string data;

  static RegistryValue String(std::string text) { return {kRegString, std::move(text)}; }
  static RegistryValue Dword(uint32_t value);
  static RegistryValue Binary(const void* bytes, size_t size);
  // The number of a kRegDword value (or of four leading binary bytes).
  std::optional<uint32_t> AsDword() const;

  bool operator==(const RegistryValue&) const = default;
};

// Whether the key exists.
bool RegistryKeyExists(uint32_t root, const std::string& key);
// Creates the key and every missing parent; true when it exists afterwards.
bool RegistryCreateKey(uint32_t root, const std::string& key);
// Deletes the key with all its subkeys and values; false when it does not exist
// or an empty name would address the root itself.
bool RegistryDeleteTree(uint32_t root, const std::string& key);

// Reads one value; an empty name addresses the key's default value.
bool RegistryRead(uint32_t root, const std::string& key, const std::string& name,
                  RegistryValue& value);
bool RegistryValueExists(uint32_t root, const std::string& key, const std::string& name);
// Writes one value into an existing key.
bool RegistryWrite(uint32_t root, const std::string& key, const std::string& name,
                   const RegistryValue& value);
// Deletes one value of an existing key; false when the value is missing.
bool RegistryDeleteValue(uint32_t root, const std::string& key, const std::string& name);

// The names of the key's direct subkeys and of its values; nullopt when the
// key cannot be opened.
std::optional<std::vector<std::string>> RegistryEnumKeys(uint32_t root, const std::string& key);
std::optional<std::vector<std::string>> RegistryEnumValues(uint32_t root, const std::string& key);

}  // namespace vantor::platform
