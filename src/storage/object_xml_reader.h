// Reads the XML object form from a parsed element into an object. The stored
// form's loaders read leniently; documents people write by hand (the script
// document) read strictly, so that a typo is reported instead of dropped.
//
// Lenient: property names compare ASCII case-insensitively, unknown names,
// elements and identifiers are skipped, a value a property refuses keeps the
// old one, unreadable hexadecimal data is left out.
// Strict: the same vocabulary, but anything the lenient reader would skip, and
// any malformed value, is an error "line N: what is wrong".
//
// Within an object, values and held objects are read first, then collection
// items or list elements, then binary data. A collection is emptied before its
// items are read; an object list is appended to.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/persistent.h"
#include "storage/property.h"

namespace vantor {

struct TXObjectXmlReadOptions {
  bool strict = false;
  // The text the elements were parsed from (as UTF-8, unconverted): the lines
  // that errors and on_element name are counted in it.
  std::string_view text;
  // Asked for an <o> inside owner before its name is looked up as a property:
  // an object to read the element into instead, or nullptr.
  std::function<TXPersistent*(TXPersistent& owner, std::string_view name)> extra_object;
  // Told of each object an <o> or <i> element is about to be read into.
  std::function<void(const TXPersistent& owner, const TXPersistent& object, int line)> on_element;
};

class TXObjectXmlReader {
 public:
  explicit TXObjectXmlReader(TXObjectXmlReadOptions options);

  // Reads element's content into object. False when the data nests too deeply
  // or, in strict mode, on the first fault; Error() then tells why.
  bool Read(const pugi::xml_node& element, TXPersistent& object);
  const std::string& Error() const { return error_; }

  // 1-based line of a node or an offset in the text.
  int Line(const pugi::xml_node& node) const;
  int LineAt(ptrdiff_t offset) const;
  // Records "line N: message" as the error; always false.
  bool Fail(const pugi::xml_node& node, const std::string& message);
  bool FailAt(ptrdiff_t offset, const std::string& message);
  // Comments and blank text may stand anywhere; other text, strictly read,
  // fails the read.
  bool CheckNonElement(const pugi::xml_node& node);

 private:
  bool ReadObject(const pugi::xml_node& element, TXPersistent& object, int depth);
  bool ReadValue(const pugi::xml_node& element, const pugi::xml_node& child, TXPersistent& object);
  bool SetValue(const pugi::xml_node& element, const TXProperty& property, TXPersistent& object,
                const std::string& text);
  bool ReadHeld(const pugi::xml_node& element, const pugi::xml_node& child, TXPersistent& object,
                int depth);
  bool ReadItems(const pugi::xml_node& element, TXCollection& collection, int depth);
  bool ReadListElements(const pugi::xml_node& element, TXObjectList& list, int depth);
  bool ReadBinaryData(const pugi::xml_node& element, TXPersistent& object);
  std::string NoSuchProperty(const pugi::xml_node& element, const TXPersistent& object,
                             std::string_view name) const;
  // A fault the lenient reader passes over: true (go on) unless strict.
  bool Tolerate(const pugi::xml_node& node, const std::string& message);
  void Notify(const TXPersistent& owner, const TXPersistent& object, const pugi::xml_node& node);

  TXObjectXmlReadOptions options_;
  std::vector<ptrdiff_t> line_ends_;
  std::vector<uint8_t> bytes_;
  std::string error_;
};

}  // namespace vantor
