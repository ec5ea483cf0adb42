// A whole setup script as one XML document, for people and tools: the XML
// object form of the TXInstall, whose Obj element also holds
//
//   <o name="Items"><i type="TXUIFileItem">...</i>...</o>
//
// with the items in script order (the vocabulary of an object list). In a
// script container the items travel as headers of their own instead.
//
// Reading is strict, unlike the stored form's reader: an unknown class,
// property, identifier or malformed value is an error naming its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setup/install.h"

namespace vantor {

struct TXScriptXmlReport {
  // "line N: what is wrong", empty after a successful read.
  std::string error;
  // The line of each item's <i> element, in Items order.
  std::vector<int> item_lines;
  // The line of the Design object's <o name="TopImage"> element (0 when absent).
  int top_image_line = 0;
};

// Reads the document into a fresh script. False with report.error set; the
// script then holds what was read up to the error.
bool ReadScriptXml(std::string_view text, TXInstall& script, TXScriptXmlReport& report);

enum class TXScriptDataForm {
  kInline,   // file contents and the header image as hexadecimal "Data"/"CData"
  kSummary,  // instead, a comment with their size and CRC-32
};

// The document for the script, indented, with CR LF kept in values.
std::string WriteScriptXml(const TXInstall& script, TXScriptDataForm form);

}  // namespace vantor
