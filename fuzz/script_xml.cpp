// Reads arbitrary bytes as a script XML document (the input of
// `vantor-pack script`) and writes what was read back out: a document that was
// read without damage must read again from its own output, and the round trip
// is a fixpoint
// (read, write, read, write gives the same text both times), so no value is
// lost or changed on the way. Compressed data inflates under the script cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/error_store.h"
#include "fuzz_budget.h"
#include "setup/script_xml.h"

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TXInstall script;
  TXScriptXmlReport report;
  ClearError();
  // Damaged data (recorded, the read still succeeds) may not survive a second
  // read; only sound documents must round-trip.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (fuzz::WithBudget([&] { return ReadScriptXml(text, script, report); }) &&
      GetErrorCode() == 0) {
    const std::string xml = WriteScriptXml(script, TXScriptDataForm::kInline);
    TXInstall again;
    TXScriptXmlReport again_report;
    if (!fuzz::WithBudget([&] { return ReadScriptXml(xml, again, again_report); })) std::abort();
    if (WriteScriptXml(again, TXScriptDataForm::kInline) != xml) std::abort();
  }
  ClearError();
  return 0;
}
