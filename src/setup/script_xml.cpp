#include "setup/script_xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <sstream>

#include "setup/install_filer.h"
#include "setup/items_file.h"
#include "storage/ascii_case.h"
#include "storage/class_registry.h"
#include "storage/crc32.h"
#include "storage/inflate_budget.h"
#include "storage/object_xml.h"

namespace vantor {

namespace {

constexpr char kItemsElement[] = "Items";
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 60;
  std::string shown(text.substr(0, kShown));
  if (text.size() > kShown) shown += "...";
  return "\"" + shown + "\"";
}

class StrictReader {
 public:
  StrictReader(std::string_view text, TXInstall& script, TXScriptXmlReport& report)
      : text_(text), script_(script), report_(report) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') line_ends_.push_back(static_cast<ptrdiff_t>(i));
    }
  }

  bool Read() {
    pugi::xml_document document;
    pugi::xml_parse_result result =
        document.load_buffer(text_.data(), text_.size(), kParseOptions, pugi::encoding_utf8);
    if (!result) {
      return FailAt(result.offset, std::string("malformed XML: ") + result.description());
    }
    pugi::xml_node objects = document.document_element();
    if (!objects || std::string_view(objects.name()) != "objects") {
      return FailAt(objects ? objects.offset_debug() : 0, "the document element must be <objects>");
    }
    pugi::xml_node wrapper = objects.child("o");
    if (!wrapper) return Fail(objects, "no <o> element in <objects>");
    pugi::xml_node obj;
    bool class_named = false;
    for (pugi::xml_node child : wrapper.children()) {
      if (!CheckNonElement(child)) return false;
      if (child.type() != pugi::node_element) continue;
      std::string_view name = child.attribute("name").value();
      if (std::string_view(child.name()) == "p" && AsciiEqualNoCase(name, "ObjClassName")) {
        std::string class_name = ElementText(child);
        if (!AsciiEqualNoCase(class_name, TXInstall::StaticClass().Name())) {
          return Fail(child,
                      "the script's class is " + Quoted(class_name) + "; expected TXInstall");
        }
        class_named = true;
      } else if (std::string_view(child.name()) == "o" && AsciiEqualNoCase(name, "Obj")) {
        obj = child;
      } else {
        return Fail(child, "unexpected <" + std::string(child.name()) + " name=" + Quoted(name) +
                               "> in the wrapper object");
      }
    }
    if (!class_named) return Fail(wrapper, "no <p name=\"ObjClassName\">TXInstall</p>");
    if (!obj) return Fail(wrapper, "no <o name=\"Obj\"> holding the script");
    return ReadObject(obj, script_, 0);
  }

 private:
  static constexpr int kMaxDepth = 64;

  int LineAt(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    return static_cast<int>(std::lower_bound(line_ends_.begin(), line_ends_.end(), offset) -
                            line_ends_.begin()) +
           1;
  }
  int Line(const pugi::xml_node& node) const { return LineAt(node.offset_debug()); }

  bool FailAt(ptrdiff_t offset, const std::string& message) {
    report_.error = "line " + std::to_string(LineAt(offset)) + ": " + message;
    return false;
  }
  bool Fail(const pugi::xml_node& node, const std::string& message) {
    return FailAt(node.offset_debug(), message);
  }

  // Comments and blank text may stand anywhere; other text may not.
  bool CheckNonElement(const pugi::xml_node& node) {
    switch (node.type()) {
      case pugi::node_pcdata:
      case pugi::node_cdata:
        if (!IsBlank(node.value()))
          return Fail(node, "text outside a property: " + Quoted(node.value()));
        return true;
      default:
        return true;
    }
  }

  static std::string ElementText(const pugi::xml_node& element) {
    std::string text;
    for (pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
        text += child.value();
      }
    }
    return text;
  }

  bool ReadObject(const pugi::xml_node& element, TXPersistent& object, int depth) {
    if (depth > kMaxDepth) return Fail(element, "objects nested too deeply");
    TXCollection* collection = object.AsCollection();
    if (collection != nullptr) collection->Clear();
    for (pugi::xml_node child : element.children()) {
      if (!CheckNonElement(child)) return false;
      if (child.type() != pugi::node_element) continue;
      std::string_view tag = child.name();
      bool ok = false;
      if (tag == "p") {
        ok = ReadSimple(child, object);
      } else if (tag == "o") {
        if (&object == &script_ &&
            AsciiEqualNoCase(child.attribute("name").value(), kItemsElement)) {
          ok = ReadItems(child, depth);
        } else {
          ok = ReadNested(child, object, depth);
        }
      } else if (tag == "i") {
        ok = ReadElement(child, object, depth);
      } else {
        ok = Fail(child, "unknown element <" + std::string(tag) + ">");
      }
      if (!ok) return false;
    }
    return true;
  }

  bool ReadSimple(const pugi::xml_node& element, TXPersistent& object) {
    const TXClass& cls = object.ClassInfo();
    pugi::xml_attribute name_attribute = element.attribute("name");
    if (!name_attribute) return Fail(element, "<p> without a name");
    std::string_view name = name_attribute.value();
    for (pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_element) {
        return Fail(child, "unexpected <" + std::string(child.name()) +
                               "> inside <p name=" + Quoted(name) + ">");
      }
    }
    const std::string text = ElementText(element);
    if (const TXProperty* property = cls.FindProperty(name)) {
      if (!property->IsSimple()) {
        return Fail(element, "property " + property->Name() + " of " + cls.Name() +
                                 " holds an object: write it as <o name=\"" + property->Name() +
                                 "\">");
      }
      return SetValue(element, *property, object, text);
    }
    for (const TXBinaryProperty& binary : cls.BinaryProperties()) {
      if (!AsciiEqualNoCase(binary.Name(), name)) continue;
      std::vector<uint8_t> bytes;
      if (!DecodeHex(text, bytes)) {
        return Fail(element,
                    "the data of " + binary.Name() + " is not pairs of hexadecimal digits");
      }
      if (!bytes.empty()) binary.Read(object, bytes);
      return true;
    }
    return Fail(element, cls.Name() + " has no property " + Quoted(name));
  }

  static bool DecodeHex(std::string_view text, std::vector<uint8_t>& bytes) {
    int high = -1;
    for (char c : text) {
      if (c == '\r' || c == '\n' || c == ' ' || c == '\t' || c == '\b') continue;
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                         : -1;
      if (digit < 0) return false;
      if (high < 0) {
        high = digit;
      } else {
        bytes.push_back(static_cast<uint8_t>(high << 4 | digit));
        high = -1;
      }
    }
    return high < 0;
  }

  bool SetValue(const pugi::xml_node& element, const TXProperty& property, TXPersistent& object,
                const std::string& text) {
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
          return Fail(element, Quoted(text) + " is not a valid number" + what);
        }
        property.Access().SetOrdinal(object, value);
        // The member may be narrower than 32 bits (a Byte): it must hold the value.
        if (property.Access().GetOrdinal(object) != value) {
          return Fail(element, Quoted(text) + " is out of range" + what);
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
                      "unknown identifier " + Quoted(text) + what + " (one of " + known + ")");
        }
        break;
      case TXPropertyKind::kSet: {
        uint64_t bits = 0;
        if (!ParseStoredSet(text, property.Identifiers(), bits)) {
          return Fail(element, Quoted(text) + " is not a set of known identifiers" + what);
        }
        break;
      }
      case TXPropertyKind::kFloat: {
        double value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
          return Fail(element, Quoted(text) + " is not a valid number" + what);
        }
        break;
      }
      default:
        break;
    }
    if (!property.SetText(object, text)) {
      return Fail(element, Quoted(text) + " is not accepted" + what);
    }
    return true;
  }

  bool ReadNested(const pugi::xml_node& element, TXPersistent& object, int depth) {
    const TXClass& cls = object.ClassInfo();
    std::string_view name = element.attribute("name").value();
    const TXProperty* property = cls.FindProperty(name);
    if (property == nullptr) return Fail(element, cls.Name() + " has no property " + Quoted(name));
    if (property->IsSimple()) {
      return Fail(element, "property " + property->Name() + " of " + cls.Name() +
                               " is a value: write it as <p name=\"" + property->Name() + "\">");
    }
    TXPersistent* held = property->Access().GetObject(object);
    if (held == nullptr) return Fail(element, property->Name() + " holds no object to read into");
    if (held == &script_.Design.TopImage) report_.top_image_line = Line(element);
    return ReadObject(element, *held, depth + 1);
  }

  bool ReadElement(const pugi::xml_node& element, TXPersistent& object, int depth) {
    if (TXCollection* collection = object.AsCollection()) {
      TXCollectionItem* item = collection->AddItem();
      if (item == nullptr) return Fail(element, "cannot add an item to " + object.ClassName());
      item->SetDisplayName(element.attribute("name").value());
      return ReadObject(element, *item, depth + 1);
    }
    if (TXObjectList* list = object.AsObjectList()) return ReadListElement(element, *list, depth);
    return Fail(element,
                "<i> inside " + object.ClassName() + ", which is neither a collection nor a list");
  }

  bool ReadListElement(const pugi::xml_node& element, TXObjectList& list, int depth) {
    std::string_view type = element.attribute("type").value();
    if (type.empty()) return Fail(element, "<i> without a type");
    const TXClass* cls = FindClass(type);
    if (cls == nullptr) return Fail(element, "unknown class " + Quoted(type));
    if (!list.Admits(*cls) || !cls->CanCreate()) {
      return Fail(element, "an object of class " + cls->Name() + " cannot stand here");
    }
    TXPersistent* added = list.Add(cls->Create());
    if (added == nullptr) return Fail(element, "cannot create " + cls->Name());
    if (&list == &script_.Items) report_.item_lines.push_back(Line(element));
    return ReadObject(element, *added, depth + 1);
  }

  bool ReadItems(const pugi::xml_node& element, int depth) {
    for (pugi::xml_node child : element.children()) {
      if (!CheckNonElement(child)) return false;
      if (child.type() != pugi::node_element) continue;
      if (std::string_view(child.name()) != "i") {
        return Fail(child, "only <i type=\"...\"> elements may stand in Items");
      }
      if (!ReadListElement(child, script_.Items, depth + 1)) return false;
    }
    return true;
  }

  std::string_view text_;
  TXInstall& script_;
  TXScriptXmlReport& report_;
  std::vector<ptrdiff_t> line_ends_;
};

// --- writing -----------------------------------------------------------------

std::string Summary(const TXStreamObject& data) {
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(Crc32Buffer(data.Bytes())));
  return " " + std::to_string(data.Bytes().size()) + " bytes, CRC-32 " + crc + " ";
}

pugi::xml_node ObjElement(const pugi::xml_document& document) {
  return document.child("objects").child("o").find_child_by_attribute("o", "name", "Obj");
}

bool Parse(const std::string& xml, pugi::xml_document& document) {
  return static_cast<bool>(
      document.load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_utf8));
}

// pugixml writes control characters as they are; CR in particular would turn
// into LF when the document is read again.
std::string EscapeControls(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\n' && c != '\t') {
      out += "&#" + std::to_string(byte) + ";";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

bool ReadScriptXml(std::string_view text, TXInstall& script, TXScriptXmlReport& report) {
  report = {};
  script.Clear();
  // The same overall cap as a script read from its container.
  TXInflateBudget budget(kScriptMaxInflated);
  try {
    StrictReader reader(text, script, report);
    return reader.Read();
  } catch (const std::exception& e) {
    report.error = std::string("cannot read the script: ") + e.what();
    return false;
  }
}

std::string WriteScriptXml(TXInstall& script, TXScriptDataForm form) {
  const bool summary = form == TXScriptDataForm::kSummary;
  TXImageObject& image = script.Design.TopImage;
  const bool image_stored = image.Stored();
  if (summary) image.SetStored(false);
  std::string root_xml;
  StoreObject(script, root_xml);
  image.SetStored(image_stored);

  pugi::xml_document document;
  Parse(root_xml, document);
  pugi::xml_node obj = ObjElement(document);
  if (summary && !image.IsEmpty()) {
    pugi::xml_node image_element = obj.find_child_by_attribute("o", "name", "Design")
                                       .find_child_by_attribute("o", "name", "TopImage");
    image_element.append_child(pugi::node_comment).set_value(Summary(image).c_str());
  }

  pugi::xml_node items = obj.append_child("o");
  items.append_attribute("name") = kItemsElement;
  for (int i = 0; i < script.Items.Count(); ++i) {
    TXUICustomItem& item = script.Items.Item(i);
    auto* file = dynamic_cast<TXUIFileItem*>(&item);
    const bool data_stored = file != nullptr && file->Data.Stored();
    if (summary && file != nullptr) file->SetDataStorable(false);
    std::string item_xml;
    StoreObject(item, item_xml);
    if (file != nullptr) file->SetDataStorable(data_stored);

    pugi::xml_document item_document;
    Parse(item_xml, item_document);
    pugi::xml_node element = items.append_child("i");
    element.append_attribute("type") = item.ClassName().c_str();
    for (pugi::xml_node child : ObjElement(item_document).children()) element.append_copy(child);
    if (summary && file != nullptr && !file->Data.IsEmpty()) {
      element.find_child_by_attribute("o", "name", "Data")
          .append_child(pugi::node_comment)
          .set_value(Summary(file->Data).c_str());
    }
  }

  std::ostringstream out;
  document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + EscapeControls(out.str());
}

}  // namespace vantor
