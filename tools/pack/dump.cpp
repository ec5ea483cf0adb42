// vantor-pack dump SETUP.bin [-o SCRIPT.xml] [--data]: prints a setup script
// container as the XML that `vantor-pack script` reads. File contents and the
// header image appear as a comment with their size and CRC-32 (or, with
// --data, inline as hexadecimal); their FileName, Version and TimeStamp stay,
// so packing the dump again with the same files gives the same container.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "core/error_store.h"
#include "pack_command.h"
#include "setup/install_filer.h"
#include "setup/script_xml.h"

namespace vantor::pack {
namespace {

struct DumpOptions {
  std::string container;
  std::string output;
  bool data = false;
};

int DumpScript(const DumpOptions& options) {
  TXInstall script;
  if (!LoadInstallFile(options.container, script)) {
    std::cerr << "vantor-pack dump: cannot read " << options.container
              << " as a setup script (error " << GetErrorCode() << ")\n";
    return 1;
  }
  const std::string xml =
      WriteScriptXml(script, options.data ? TXScriptDataForm::kInline : TXScriptDataForm::kSummary);
  if (options.output.empty()) {
    std::cout << xml;
    return std::cout.good() ? 0 : 1;
  }
  std::ofstream out(options.output, std::ios::binary);
  out << xml;
  if (!out) {
    std::cerr << "vantor-pack dump: cannot write " << options.output << "\n";
    return 1;
  }
  return 0;
}

const PackCommand kDump{
    "dump", [](CLI::App& app) {
      auto options = std::make_shared<DumpOptions>();
      auto* cmd = app.add_subcommand("dump", "Print a setup script container as script XML");
      cmd->add_option("SETUP", options->container, "setup script container")->required();
      cmd->add_option("-o,--output", options->output, "file to write instead of standard output");
      cmd->add_flag("--data", options->data, "file contents inline as hexadecimal");
      cmd->callback([options] {
        if (const int code = DumpScript(*options); code != 0) throw CLI::RuntimeError(code);
      });
    }};

}  // namespace
}  // namespace vantor::pack
