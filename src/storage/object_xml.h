// The XML object form: every stored object, wrapped in a TXObjectComponent.
//
//   <?xml version="1.0" encoding="UTF-8"?>CR LF
//   <objects><o name=""><p name="ObjClassName">TXLgProject</p><o name="Obj">...</o></o></objects>CR
//   LF
//
// UTF-8 without byte-order mark, no indentation. Inside an object: <p> for
// simple values, string lists and custom binary data (hexadecimal), <o> for
// objects held by properties, <i> for collection items (name = display name)
// and object-list elements (type = class name).
//
// Reading accepts any well-formed XML with that vocabulary: property names
// compare ASCII case-insensitively, unknown names and identifiers are ignored,
// invalid numbers become 0, collections are replaced, object lists appended.
// A buffer whose first byte is "o" (the textual component form) is not
// supported and fails like a malformed document.
//
// Failures answer false (or nullptr) and record kErrRead (44) for loads and
// kErrWrite (45) for stores in the last-error store (SetFirstError).
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "storage/collection.h"
#include "storage/object_component.h"
#include "storage/persistent.h"
#include "storage/stream.h"

namespace vantor {

// Deepest nesting of objects read or written; deeper data fails the operation.
inline constexpr int kMaxObjectXmlDepth = 64;

// Writes the document for wrapper (replacing the destination's content).
bool WriteObjectXml(const TXObjectComponent& wrapper, TStream& destination);
bool WriteObjectXml(const TXObjectComponent& wrapper, std::string& document);

// For documents built around the object form (the script document): the
// object's content, element for element as the stored form has it, appended
// to element (a tree reads back raw line ends as LF, as a parsed document).
struct TXObjectXmlTreeOptions {
  // Asked for each object that could carry binary data: a value leaves the
  // data out and, unless empty, closes the object's element as a comment.
  std::function<std::optional<std::string>(const TXPersistent&)> binary_summary;
};
bool AppendObjectXml(pugi::xml_node element, const TXPersistent& object,
                     const TXObjectXmlTreeOptions& options = {});

// Reads the first <o> under <objects> into target (normally a wrapper). An
// empty source reads nothing and succeeds. The stream is read from its start.
bool ReadObjectXml(TStream& source, TXPersistent& target);
bool ReadObjectXmlText(std::string_view text, TXPersistent& target);

// Wraps object in a fresh wrapper and writes it (the buffer is emptied first).
bool StoreObject(const TXPersistent& object, TStream& buffer);
bool StoreObject(const TXPersistent& object, std::string& buffer);

// Reads into the existing object (reuse and lock set: the stored class name is
// not compared with the object's).
bool LoadIntoObject(TStream& buffer, TXPersistent& object);
bool LoadIntoObject(std::string_view buffer, TXPersistent& object);

// Creates an instance of the stored class (which must be registered) and reads
// into it; nullptr on failure.
std::unique_ptr<TXPersistent> LoadNewObject(TStream& buffer);
std::unique_ptr<TXPersistent> LoadNewObject(std::string_view buffer);

// Adds an item of the collection's item class and reads into it; the item is
// removed again when the read fails. The new item, or nullptr.
TXCollectionItem* LoadCollectionItem(TXCollection& collection, TStream& buffer);
TXCollectionItem* LoadCollectionItem(TXCollection& collection, std::string_view buffer);

}  // namespace vantor
