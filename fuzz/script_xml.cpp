// Reads arbitrary bytes as a script XML document (the input of
// `vantor-pack script`) and writes what was read back out: nothing may crash,
// recurse or allocate without bound, and a document that was read must read
// again from its own output.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/error_store.h"
#include "setup/script_xml.h"

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TXInstall script;
  TXScriptXmlReport report;
  if (ReadScriptXml(std::string_view(reinterpret_cast<const char*>(data), size), script, report)) {
    const std::string xml = WriteScriptXml(script, TXScriptDataForm::kInline);
    TXInstall again;
    TXScriptXmlReport again_report;
    if (!ReadScriptXml(xml, again, again_report)) std::abort();
  }
  ClearError();
  return 0;
}
