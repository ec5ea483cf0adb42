// vantor-pack lang SOURCE -o FILE.xlg: compiles a language source (see
// src/lang/texts/en.txt for the format) into a language file.
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "lang/language_source.h"
#include "lang/lg_filer.h"
#include "lang/lg_header.h"
#include "lang/lg_keys.h"
#include "lang/word_list.h"
#include "pack_builders.h"
#include "pack_command.h"

namespace vantor::pack {

int CompileLanguage(const LangOptions& options) {
  std::ifstream in(options.source, std::ios::binary);
  if (!in) {
    std::cerr << "vantor-pack lang: cannot read " << options.source << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  TXLanguageSource source;
  std::string error;
  if (!ParseLanguageSource(text.str(), source, error)) {
    std::cerr << options.source << ": " << error << "\n";
    return 1;
  }
  if (options.require_interface_keys) {
    std::set<uint32_t> keys;
    for (const auto& word : source.Words) keys.insert(word.Key);
    bool complete = true;
    for (const uint32_t key : {kTextLgID, kTextLgIso, kTextLgInfo}) {
      if (!keys.count(key)) {
        std::cerr << options.source << ": metadata key " << std::hex << std::uppercase << key
                  << std::dec << " is missing\n";
        complete = false;
      }
    }
    for (const uint32_t key : kInterfaceKeys) {
      if (!keys.count(key)) {
        std::cerr << options.source << ": interface key " << std::hex << std::uppercase << key
                  << std::dec << " is missing\n";
        complete = false;
      }
    }
    if (!complete) return 1;
  }

  TXLgProject project;
  project.CopyFrom(source.Header);  // the header's published properties
  const std::string words = WriteWordList(source.Words);
  project.Words.Assign(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(words.data()), words.size()));
  if (!SaveLanguageFile(options.output, project)) {
    std::cerr << "vantor-pack lang: cannot write " << options.output << "\n";
    return 1;
  }
  return 0;
}

namespace {

const PackCommand kLang{
    "lang", [](CLI::App& app) {
      auto options = std::make_shared<LangOptions>();
      auto* cmd =
          app.add_subcommand("lang", "Compile a language source into a language file (.xlg)");
      cmd->add_option("SOURCE", options->source, "language source (UTF-8)")->required();
      cmd->add_option("-o,--output", options->output, "language file to write")->required();
      cmd->add_flag("--require-interface-keys", options->require_interface_keys,
                    "fail unless every key the program shows is present");
      cmd->callback([options] {
        if (const int code = CompileLanguage(*options); code != 0) {
          throw CLI::RuntimeError(code);
        }
      });
    }};

}  // namespace
}  // namespace vantor::pack
