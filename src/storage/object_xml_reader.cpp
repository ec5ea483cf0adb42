#include "storage/object_xml_reader.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "storage/ascii_case.h"
#include "storage/class_registry.h"
#include "storage/collection.h"
#include "storage/enum_info.h"
#include "storage/inflate_budget.h"
#include "storage/object_list.h"
#include "storage/object_xml.h"
#include "storage/persistent_class.h"
#include "storage/xml_text.h"

namespace vantor {
namespace {

bool IsTag(const pugi::xml_node& node, std::string_view tag) {
  return node.type() == pugi::node_element && tag == node.name();
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

const TXBinaryProperty* FindBinary(const TXClass& cls, std::string_view name) {
  for (const TXBinaryProperty& binary : cls.BinaryProperties()) {
    if (AsciiEqualNoCase(binary.Name(), name)) return &binary;
  }
  return nullptr;
}

bool HoldsBinaryData(const TXPersistent& object) {
  return object.AsCollection() == nullptr && object.AsObjectList() == nullptr;
}

}  // namespace

TXObjectXmlReader::TXObjectXmlReader(TXObjectXmlReadOptions options)
    : options_(std::move(options)) {
  for (size_t i = 0; i < options_.text.size(); ++i) {
    if (options_.text[i] == '\n') line_ends_.push_back(static_cast<ptrdiff_t>(i));
  }
}

bool TXObjectXmlReader::Read(const pugi::xml_node& element, TXPersistent& object) {
  error_.clear();
  return ReadObject(element, object, 0);
}

int TXObjectXmlReader::LineAt(ptrdiff_t offset) const {
  if (offset < 0) return 0;
  return static_cast<int>(std::lower_bound(line_ends_.begin(), line_ends_.end(), offset) -
                          line_ends_.begin()) +
         1;
}

int TXObjectXmlReader::Line(const pugi::xml_node& node) const {
  return LineAt(node.offset_debug());
}

bool TXObjectXmlReader::FailAt(ptrdiff_t offset, const std::string& message) {
  error_ = "line " + std::to_string(LineAt(offset)) + ": " + message;
  return false;
}

bool TXObjectXmlReader::Fail(const pugi::xml_node& node, const std::string& message) {
  return FailAt(node.offset_debug(), message);
}

bool TXObjectXmlReader::Tolerate(const pugi::xml_node& node, const std::string& message) {
  return !options_.strict || Fail(node, message);
}

void TXObjectXmlReader::Notify(const TXPersistent& owner, const TXPersistent& object,
                               const pugi::xml_node& node) {
  if (options_.on_element) options_.on_element(owner, object, Line(node));
}

bool TXObjectXmlReader::CheckNonElement(const pugi::xml_node& node) {
  if (node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata) return true;
  if (IsBlank(node.value())) return true;
  return Tolerate(node, "text outside a property: " + QuotedExcerpt(node.value()));
}

std::string TXObjectXmlReader::NoSuchProperty(const pugi::xml_node& element,
                                              const TXPersistent& object,
                                              std::string_view name) const {
  if (object.AsObjectList() != nullptr) {
    return "only <i type=\"...\"> elements may stand in " +
           std::string(element.attribute("name").value());
  }
  return object.ClassName() + " has no property " + QuotedExcerpt(name);
}

bool TXObjectXmlReader::ReadObject(const pugi::xml_node& element, TXPersistent& object, int depth) {
  if (depth > kMaxObjectXmlDepth) return Fail(element, "objects nested too deeply");
  TXCollection* collection = object.AsCollection();
  TXObjectList* list = object.AsObjectList();
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (!CheckNonElement(child)) return false;
    if (child.type() != pugi::node_element) continue;
    bool ok = true;
    if (IsTag(child, "p")) {
      ok = ReadValue(element, child, object);
    } else if (IsTag(child, "o")) {
      ok = ReadHeld(element, child, object, depth);
    } else if (IsTag(child, "i")) {
      if (collection == nullptr && list == nullptr) {
        ok = Tolerate(child, "<i> inside " + object.ClassName() +
                                 ", which is neither a collection nor a list");
      }
    } else if (list != nullptr) {
      ok = Tolerate(child, NoSuchProperty(element, object, child.name()));
    } else {
      ok = Tolerate(child, "unknown element <" + std::string(child.name()) + ">");
    }
    if (!ok) return false;
  }
  if (collection != nullptr) return ReadItems(element, *collection, depth);
  if (list != nullptr) return ReadListElements(element, *list, depth);
  return ReadBinaryData(element, object);
}

bool TXObjectXmlReader::ReadValue(const pugi::xml_node& element, const pugi::xml_node& child,
                                  TXPersistent& object) {
  const TXClass& cls = object.ClassInfo();
  pugi::xml_attribute name_attribute = child.attribute("name");
  if (!name_attribute) return Tolerate(child, "<p> without a name");
  std::string_view name = name_attribute.value();
  for (pugi::xml_node inner = child.first_child(); inner; inner = inner.next_sibling()) {
    if (inner.type() == pugi::node_element &&
        !Tolerate(inner, "unexpected <" + std::string(inner.name()) +
                             "> inside <p name=" + QuotedExcerpt(name) + ">")) {
      return false;
    }
  }
  const TXProperty* property = cls.FindProperty(name);
  if (property == nullptr) {
    // Binary data is read once the object's values are in.
    if (HoldsBinaryData(object) && FindBinary(cls, name) != nullptr) return true;
    return Tolerate(child, NoSuchProperty(element, object, name));
  }
  if (!property->IsSimple()) {
    return Tolerate(child, "property " + property->Name() + " of " + cls.Name() +
                               " holds an object: write it as <o name=\"" + property->Name() +
                               "\">");
  }
  const std::string text = XmlElementText(child);
  if (options_.strict) return SetValue(child, *property, object, text);
  try {
    property->SetText(object, text);
  } catch (const EInflateLimit&) {
    throw;  // hostile, not merely damaged: the whole read fails
  } catch (const std::exception&) {
    // A property that refuses its value keeps the old one.
  }
  return true;
}

bool TXObjectXmlReader::SetValue(const pugi::xml_node& element, const TXProperty& property,
                                 TXPersistent& object, const std::string& text) {
  const std::string what = " for " + object.ClassName() + "." + property.Name();
  switch (property.Kind()) {
    case TXPropertyKind::kInteger:
    case TXPropertyKind::kInt64: {
      int64_t minimum = std::numeric_limits<int64_t>::min();
      int64_t maximum = std::numeric_limits<int64_t>::max();
      if (property.Kind() == TXPropertyKind::kInteger) {
        minimum = property.IsUnsigned() ? 0 : std::numeric_limits<int32_t>::min();
        maximum = property.IsUnsigned() ? std::numeric_limits<uint32_t>::max()
                                        : std::numeric_limits<int32_t>::max();
      }
      int64_t value = 0;
      if (!ParseStoredInteger(text, minimum, maximum, value)) {
        return Fail(element, QuotedExcerpt(text) + " is not a valid number" + what);
      }
      property.Access().SetOrdinal(object, value);
      // The member may be narrower than 32 bits (a Byte): it must hold the value.
      if (property.Access().GetOrdinal(object) != value) {
        return Fail(element, QuotedExcerpt(text) + " is out of range" + what);
      }
      return true;
    }
    case TXPropertyKind::kBoolean:
    case TXPropertyKind::kEnumeration:
      if (FindIdentifier(property.Identifiers(), text) < 0) {
        std::string known;
        for (std::string_view identifier : property.Identifiers()) {
          known += (known.empty() ? "" : ", ") + std::string(identifier);
        }
        return Fail(element,
                    "unknown identifier " + QuotedExcerpt(text) + what + " (one of " + known + ")");
      }
      break;
    case TXPropertyKind::kSet: {
      uint64_t bits = 0;
      if (!ParseStoredSet(text, property.Identifiers(), bits)) {
        return Fail(element, QuotedExcerpt(text) + " is not a set of known identifiers" + what);
      }
      break;
    }
    case TXPropertyKind::kFloat: {
      double value = 0;
      if (!ParseDecimalFloat(text, value)) {
        return Fail(element, QuotedExcerpt(text) + " is not a valid number" + what);
      }
      break;
    }
    default:
      break;
  }
  if (!property.SetText(object, text)) {
    return Fail(element, QuotedExcerpt(text) + " is not accepted" + what);
  }
  return true;
}

bool TXObjectXmlReader::ReadHeld(const pugi::xml_node& element, const pugi::xml_node& child,
                                 TXPersistent& object, int depth) {
  const TXClass& cls = object.ClassInfo();
  std::string_view name = child.attribute("name").value();
  TXPersistent* held = options_.extra_object ? options_.extra_object(object, name) : nullptr;
  if (held == nullptr) {
    const TXProperty* property = cls.FindProperty(name);
    if (property == nullptr) return Tolerate(child, NoSuchProperty(element, object, name));
    if (property->IsSimple()) {
      return Tolerate(child, "property " + property->Name() + " of " + cls.Name() +
                                 " is a value: write it as <p name=\"" + property->Name() + "\">");
    }
    try {
      held = property->Access().GetObject(object);
    } catch (const std::exception&) {
      if (options_.strict) throw;
      return true;
    }
    if (held == nullptr) return Tolerate(child, property->Name() + " holds no object to read into");
  }
  Notify(object, *held, child);
  return ReadObject(child, *held, depth + 1);
}

bool TXObjectXmlReader::ReadItems(const pugi::xml_node& element, TXCollection& collection,
                                  int depth) {
  collection.Clear();
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (!IsTag(child, "i")) continue;
    TXCollectionItem* item = collection.AddItem();
    if (item == nullptr) {
      if (options_.strict) return Fail(child, "cannot add an item to " + collection.ClassName());
      return true;
    }
    try {
      item->SetDisplayName(child.attribute("name").value());
    } catch (const std::exception&) {
      if (options_.strict) throw;
    }
    Notify(collection, *item, child);
    if (!ReadObject(child, *item, depth + 1)) return false;
  }
  return true;
}

bool TXObjectXmlReader::ReadListElements(const pugi::xml_node& element, TXObjectList& list,
                                         int depth) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (!IsTag(child, "i")) continue;
    std::string_view type = child.attribute("type").value();
    if (type.empty()) {
      if (!Tolerate(child, "<i> without a type")) return false;
      continue;
    }
    const TXClass* cls = FindClass(type);
    if (cls == nullptr) {
      if (!Tolerate(child, "unknown class " + QuotedExcerpt(type))) return false;
      continue;
    }
    if (!list.Admits(*cls) || !cls->CanCreate()) {
      if (!Tolerate(child, "an object of class " + cls->Name() + " cannot stand here")) {
        return false;
      }
      continue;
    }
    TXPersistent* added = list.Add(cls->Create());
    if (added == nullptr) {
      if (!Tolerate(child, "cannot create " + cls->Name())) return false;
      continue;
    }
    Notify(list, *added, child);
    if (!ReadObject(child, *added, depth + 1)) return false;
  }
  return true;
}

bool TXObjectXmlReader::ReadBinaryData(const pugi::xml_node& element, TXPersistent& object) {
  for (const TXBinaryProperty& binary : object.ClassInfo().BinaryProperties()) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
      if (!IsTag(child, "p") || !AsciiEqualNoCase(child.attribute("name").value(), binary.Name())) {
        continue;
      }
      std::string text = XmlElementText(child);
      if (!DecodeHexData(text, bytes_)) {
        if (!Tolerate(child,
                      "the data of " + binary.Name() + " is not pairs of hexadecimal digits")) {
          return false;
        }
      } else if (!text.empty()) {
        // Separators alone are data too: empty data, handed over.
        try {
          binary.Read(object, bytes_);
        } catch (const EInflateLimit&) {
          throw;  // hostile, not merely damaged: the whole read fails
        } catch (const std::exception&) {
          if (options_.strict) throw;
        }
      }
      // Leniently the first element of that name counts; strictly each one
      // is read, in document order, as a person writing them would expect.
      if (!options_.strict) break;
    }
  }
  return true;
}

}  // namespace vantor
