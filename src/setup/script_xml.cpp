#include "setup/script_xml.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <set>

#include "setup/install_filer.h"
#include "setup/items_file.h"
#include "storage/ascii_case.h"
#include "storage/crc32.h"
#include "storage/inflate_budget.h"
#include "storage/object_xml.h"
#include "storage/object_xml_reader.h"
#include "storage/xml_text.h"

namespace vantor {

namespace {

constexpr char kItemsElement[] = "Items";
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

// The wrapper is checked here; the script object, its items among them, is
// read by the strict object reader.
class ScriptReader {
 public:
  ScriptReader(std::string_view text, TXInstall& script, TXScriptXmlReport& report)
      : text_(text), script_(script), report_(report), reader_(Options()) {}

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
      if (!reader_.CheckNonElement(child)) return Failed();
      if (child.type() != pugi::node_element) continue;
      std::string_view name = child.attribute("name").value();
      if (std::string_view(child.name()) == "p" && AsciiEqualNoCase(name, "ObjClassName")) {
        std::string class_name = XmlElementText(child);
        if (!AsciiEqualNoCase(class_name, TXInstall::StaticClass().Name())) {
          return Fail(
              child, "the script's class is " + QuotedExcerpt(class_name) + "; expected TXInstall");
        }
        class_named = true;
      } else if (std::string_view(child.name()) == "o" && AsciiEqualNoCase(name, "Obj")) {
        obj = child;
      } else {
        return Fail(child, "unexpected <" + std::string(child.name()) +
                               " name=" + QuotedExcerpt(name) + "> in the wrapper object");
      }
    }
    if (!class_named) return Fail(wrapper, "no <p name=\"ObjClassName\">TXInstall</p>");
    if (!obj) return Fail(wrapper, "no <o name=\"Obj\"> holding the script");
    return reader_.Read(obj, script_) || Failed();
  }

 private:
  TXObjectXmlReadOptions Options() {
    TXObjectXmlReadOptions options;
    options.strict = true;
    options.text = text_;
    // The items are no property of the script: in a container they travel
    // as headers of their own.
    options.extra_object = [this](TXPersistent& owner, std::string_view name) -> TXPersistent* {
      if (&owner == &script_ && AsciiEqualNoCase(name, kItemsElement)) return &script_.Items;
      return nullptr;
    };
    options.on_element = [this](const TXPersistent& owner, const TXPersistent& object, int line) {
      if (&owner == &script_.Items) report_.item_lines.push_back(line);
      if (&object == &script_.Design.TopImage) report_.top_image_line = line;
    };
    return options;
  }

  bool Failed() {
    report_.error = reader_.Error();
    return false;
  }
  bool FailAt(ptrdiff_t offset, const std::string& message) {
    reader_.FailAt(offset, message);
    return Failed();
  }
  bool Fail(const pugi::xml_node& node, const std::string& message) {
    return FailAt(node.offset_debug(), message);
  }

  std::string_view text_;
  TXInstall& script_;
  TXScriptXmlReport& report_;
  TXObjectXmlReader reader_;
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
    ScriptReader reader(text, script, report);
    return reader.Read();
  } catch (const std::exception& e) {
    report.error = std::string("cannot read the script: ") + e.what();
    return false;
  }
}

std::string WriteScriptXml(const TXInstall& script, TXScriptDataForm form) {
  // The summary form names size and CRC of the header image and of each file
  // item's content instead of their bytes; the script itself stays untouched.
  std::set<const TXPersistent*> summarized;
  if (form == TXScriptDataForm::kSummary) {
    summarized.insert(&script.Design.TopImage);
    for (int i = 0; i < script.Items.Count(); ++i) {
      if (const auto* file = dynamic_cast<const TXUIFileItem*>(&script.Items.Item(i))) {
        summarized.insert(&file->Data);
      }
    }
  }
  TXObjectXmlTreeOptions options;
  options.binary_summary = [&summarized](const TXPersistent& object) -> std::optional<std::string> {
    if (summarized.count(&object) == 0) return std::nullopt;
    const auto& data = static_cast<const TXStreamObject&>(object);
    return data.IsEmpty() ? std::string() : Summary(data);
  };

  // The object form of the script in its wrapper, as StoreObject writes it,
  // with the items added to the script's object as one list.
  pugi::xml_document document;
  TXObjectComponent wrapper;
  // The writer only reads through the wrapper.
  wrapper.SetObj(const_cast<TXInstall*>(&script));
  pugi::xml_node root = document.append_child("objects").append_child("o");
  root.append_attribute("name") = wrapper.Name.c_str();
  AppendObjectXml(root, wrapper, options);
  pugi::xml_node items = ObjElement(document).append_child("o");
  items.append_attribute("name") = kItemsElement;
  for (int i = 0; i < script.Items.Count(); ++i) {
    const TXUICustomItem& item = script.Items.Item(i);
    pugi::xml_node element = items.append_child("i");
    element.append_attribute("type") = item.ClassName().c_str();
    AppendObjectXml(element, item, options);
  }

  // A string writer, not std::ostringstream: the product links no iostream machinery.
  struct StringWriter final : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
      text.append(static_cast<const char*>(data), size);
    }
  } out;
  document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + EscapeControls(out.text);
}

}  // namespace vantor
