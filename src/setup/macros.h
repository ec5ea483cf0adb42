// ExpandMacros: the expander every script path goes through before it is used.
//
// Its token vocabulary comes from macro providers, applied in the order they
// were added, each to the output of the previous one. The standard three
// (installation paths, system folders, application paths) are in
// macro_providers.h. After the providers, ExpandMacros applies its own
// modifiers: "<now>", "<low>", "<up>", "<short>" and "<reg>".
//
// Expansion never fails: unknown tokens stay in the text, a folder that could
// not be found expands to an empty string.
#pragma once

#include <string>
#include <string_view>

#include "platform/system_info.h"

namespace vantor {

class TXPersistent;

// A provider rewrites `text_in` into `text_out`. `text_out` holds a copy of
// `text_in` when the provider is called, so a provider that has nothing to
// replace may leave it alone.
using MacroProcedure = void (*)(void* object, const std::string& text_in, std::string& text_out);

// Appends (procedure, object) to the process-wide provider list.
void AddMacroProvider(MacroProcedure procedure, void* object);
// Removes the first entry that matches both parts; nothing when none does.
void RemoveMacroProvider(MacroProcedure procedure, void* object);

std::string ExpandMacros(const std::string& text);

// The clock "<now>" reads. nullptr restores the system's local time. For tests.
using MacroClock = platform::LocalDateTime (*)();
void SetMacroClock(MacroClock clock);
// The file system "<short>" asks for a path's short form ("" when the path
// does not exist). nullptr restores the system's. For tests and fuzzing, whose
// results must not depend on the machine's files.
using MacroShortPath = std::string (*)(const std::string& path);
void SetMacroShortPath(MacroShortPath short_path);

// Expands, in place, every property of the object's table marked Expanded:
// strings and the whole text of string lists, inherited properties included.
void ExpandPathProperties(TXPersistent& object);

// `text` with every occurrence of `token` replaced by `value`, left to right,
// without rescanning inserted values.
std::string ReplaceToken(std::string text, std::string_view token, std::string_view value);

}  // namespace vantor
