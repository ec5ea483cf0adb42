#include "platform/registry.h"

#include <cstring>

namespace vantor::platform {

RegistryValue RegistryValue::Dword(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
  return {kRegDword, bytes};
}

RegistryValue RegistryValue::Binary(const void* bytes, size_t size) {
  return {kRegBinary, std::string(static_cast<const char*>(bytes), size)};
}

std::optional<uint32_t> RegistryValue::AsDword() const {
  if ((type != kRegDword && type != kRegBinary) || data.size() < 4) return std::nullopt;
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<uint8_t>(data[static_cast<size_t>(i)]);
  return value;
}

}  // namespace vantor::platform
