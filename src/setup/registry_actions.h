// How a registry value item turns its text Value into the value it writes.
#pragma once

#include <string>

#include "platform/registry.h"
#include "setup/script_types.h"

namespace vantor {

// The value `text` is written as for the given value type.
platform::RegistryValue ConvertRegistryValue(TXUIRegValues type, const std::string& text);

}  // namespace vantor
