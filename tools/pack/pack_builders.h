// The builds behind `vantor-pack lang` and `vantor-pack script`, shared with
// `vantor-pack release`, which runs them for every source of a release. Each
// prints its reasons to stderr and returns 0 or the command's exit code.
#pragma once

#include <string>

namespace vantor::pack {

struct LangOptions {
  std::string source;
  std::string output;
  bool require_interface_keys = false;
};
int CompileLanguage(const LangOptions& options);

struct ScriptOptions {
  std::string script;
  std::string output;
  std::string files;  // empty: the script's folder
};
int BuildScriptContainer(const ScriptOptions& options);

}  // namespace vantor::pack
