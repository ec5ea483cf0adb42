#include "storage/object_xml.h"

#include <pugixml.hpp>

#include <cstring>
#include <exception>
#include <optional>
#include <vector>

#include "core/error_store.h"
#include "storage/ascii_case.h"
#include "storage/class_registry.h"
#include "storage/object_list.h"
#include "storage/object_xml_reader.h"
#include "storage/persistent_class.h"
#include "storage/xml_text.h"

namespace vantor {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr size_t kHexLineBytes = 32;

// ---- writing ---------------------------------------------------------------

void AppendCharRef(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "&#x";
  if (c >= 16) out += kDigits[c >> 4];
  out += kDigits[c & 15];
  out += ';';
}

// Element text. CR is written as a character reference so that it survives the
// line-end normalisation of every XML reader, except where the form itself
// separates lines by CR LF (string lists, hexadecimal data).
void AppendText(std::string& out, std::string_view text, bool raw_line_ends) {
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\n':
      case '\t':
        out += ch;
        break;
      case '\r':
        if (raw_line_ends) {
          out += ch;
        } else {
          out += "&#13;";
        }
        break;
      default:
        if (c < 0x20) {
          AppendCharRef(out, c);
        } else {
          out += ch;
        }
    }
  }
}

void AppendAttribute(std::string& out, std::string_view value) {
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        if (c < 0x20) {
          AppendCharRef(out, c);
        } else {
          out += ch;
        }
    }
  }
}

void OpenElement(std::string& out, std::string_view tag, std::string_view attribute,
                 std::string_view value) {
  out += '<';
  out += tag;
  out += ' ';
  out += attribute;
  out += "=\"";
  AppendAttribute(out, value);
  out += '"';
}

void AppendTextElement(std::string& out, std::string_view name, std::string_view text,
                       bool raw_line_ends) {
  OpenElement(out, "p", "name", name);
  if (text.empty()) {
    out += "/>";
    return;
  }
  out += '>';
  AppendText(out, text, raw_line_ends);
  out += "</p>";
}

void AppendHex(std::string& out, const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out.reserve(out.size() + bytes.size() * 2 + bytes.size() / kHexLineBytes * 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % kHexLineBytes == 0) out += "\r\n";
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
}

// The stored text: byte for byte the form every container holds.
class TextSink {
 public:
  using Mark = size_t;
  using Opened = size_t;

  explicit TextSink(std::string& out) : out_(out) {}

  Mark Position() const { return out_.size(); }
  void Rewind(Mark mark) { out_.resize(mark); }

  Opened Open(const char* tag, const char* attribute, std::string_view value) {
    OpenElement(out_, tag, attribute, value);
    out_ += '>';
    return out_.size();
  }
  // An element that got no content becomes an empty element.
  void Close(const char* tag, Opened body) {
    if (out_.size() == body) {
      out_.back() = '/';
      out_ += '>';
    } else {
      out_ += "</";
      out_ += tag;
      out_ += '>';
    }
  }
  void Text(std::string_view name, std::string_view text, bool raw_line_ends) {
    AppendTextElement(out_, name, text, raw_line_ends);
  }
  void Hex(std::string_view name, const std::vector<uint8_t>& bytes) {
    OpenElement(out_, "p", "name", name);
    if (bytes.empty()) {
      out_ += "/>";
      return;
    }
    out_ += '>';
    AppendHex(out_, bytes);
    out_ += "</p>";
  }
  void Comment(std::string_view) {}

 private:
  std::string& out_;
};

// A document tree, holding what a reader of the stored text would see: raw
// line ends come back as LF, character references as the characters.
class TreeSink {
 public:
  struct Mark {
    pugi::xml_node parent;
    pugi::xml_node last;
  };
  using Opened = pugi::xml_node;

  explicit TreeSink(pugi::xml_node element) : current_(element) {}

  Mark Position() const { return {current_, current_.last_child()}; }
  void Rewind(const Mark& mark) {
    current_ = mark.parent;
    while (current_.last_child() != mark.last) current_.remove_child(current_.last_child());
  }

  Opened Open(const char* tag, const char* attribute, std::string_view value) {
    pugi::xml_node parent = current_;
    current_ = current_.append_child(tag);
    current_.append_attribute(attribute) = std::string(value).c_str();
    return parent;
  }
  void Close(const char*, Opened parent) { current_ = parent; }
  void Text(std::string_view name, std::string_view text, bool raw_line_ends) {
    pugi::xml_node element = current_.append_child("p");
    element.append_attribute("name") = std::string(name).c_str();
    if (text.empty()) return;
    std::string value = raw_line_ends ? ReadersLineEnds(text) : std::string(text);
    element.append_child(pugi::node_pcdata).set_value(value.c_str());
  }
  void Hex(std::string_view name, const std::vector<uint8_t>& bytes) {
    std::string text;
    AppendHex(text, bytes);
    Text(name, text, true);
  }
  void Comment(std::string_view text) {
    current_.append_child(pugi::node_comment).set_value(std::string(text).c_str());
  }

 private:
  // CR LF and a lone CR read as LF (XML line-end handling).
  static std::string ReadersLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r') {
        out += text[i];
        continue;
      }
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
  }

  pugi::xml_node current_;
};

template <class Sink>
class XmlWriter {
 public:
  XmlWriter(Sink& sink, const TXObjectXmlTreeOptions* options) : sink_(sink), options_(options) {}

  // Writes <tag attribute="value"> with the object's content, or an empty
  // element when there is none.
  bool WriteElement(const char* tag, const char* attribute, std::string_view value,
                    const TXPersistent& object, int depth) {
    if (depth > kMaxObjectXmlDepth) return false;
    auto opened = sink_.Open(tag, attribute, value);
    if (!WriteContent(object, depth)) return false;
    sink_.Close(tag, opened);
    return true;
  }

  bool WriteContent(const TXPersistent& object, int depth) {
    const TXClass& cls = object.ClassInfo();
    for (const TXProperty& property : cls.Properties()) {
      auto mark = sink_.Position();
      try {
        if (!property.IsStored(object)) continue;
        if (property.IsSimple()) {
          if (property.HoldsDefault(object)) continue;
          sink_.Text(property.Name(), property.GetText(object),
                     property.Kind() == TXPropertyKind::kStringList);
        } else {
          const TXPersistent* held = property.Access().GetObject(object);
          if (held == nullptr) continue;
          if (!WriteElement("o", "name", property.Name(), *held, depth + 1)) return false;
        }
      } catch (const std::exception&) {
        // A property whose value cannot be read is left out.
        sink_.Rewind(mark);
      }
    }
    if (const TXCollection* collection = object.AsCollection()) {
      for (int i = 0; i < collection->Count(); ++i) {
        const TXCollectionItem& item = collection->Item(i);
        if (!WriteElement("i", "name", item.GetDisplayName(), item, depth + 1)) return false;
      }
    } else if (const TXObjectList* list = object.AsObjectList()) {
      for (int i = 0; i < list->Count(); ++i) {
        const TXPersistent& element = list->At(i);
        if (!WriteElement("i", "type", element.ClassName(), element, depth + 1)) return false;
      }
    } else {
      std::optional<std::string> summary;
      if (options_ != nullptr && options_->binary_summary) {
        summary = options_->binary_summary(object);
      }
      if (summary.has_value()) {
        if (!summary->empty()) sink_.Comment(*summary);
        return true;
      }
      std::vector<uint8_t> bytes;
      for (const TXBinaryProperty& binary : cls.BinaryProperties()) {
        if (!binary.HasData(object)) continue;
        bytes.clear();
        binary.Write(object, bytes);
        sink_.Hex(binary.Name(), bytes);
      }
    }
    return true;
  }

 private:
  Sink& sink_;
  const TXObjectXmlTreeOptions* options_;
};

// ---- reading ---------------------------------------------------------------

// tag is "o", "p", "i" or "objects".
bool IsElement(const pugi::xml_node& node, const char* tag) {
  if (node.type() != pugi::node_element) return false;
  const char* name = node.name();
  return name[0] == tag[0] && std::strcmp(name + 1, tag + 1) == 0;
}

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

bool FailRead(const std::string& text) {
  SetFirstError(kErrRead, 0, text);
  return false;
}

bool FailWrite(const std::string& text) {
  SetFirstError(kErrWrite, 0, text);
  return false;
}

// Parses a document of this form; false (error recorded) when the buffer is
// in the textual component form or is not well-formed XML with an <objects>
// root. An empty buffer gives an empty document and true.
bool ParseDocument(std::string_view data, pugi::xml_document& document, bool& empty) {
  empty = data.empty();
  if (empty) return true;
  if (data.front() == 'o') return FailRead("textual component form is not supported");
  pugi::xml_parse_result result =
      document.load_buffer(data.data(), data.size(), kParseOptions, pugi::encoding_auto);
  if (!result) return FailRead(std::string("malformed object XML: ") + result.description());
  if (!IsElement(document.document_element(), "objects")) {
    return FailRead("object XML without an objects element");
  }
  return true;
}

pugi::xml_node FirstObject(const pugi::xml_document& document) {
  return document.document_element().child("o");
}

bool ReadParsed(const pugi::xml_document& document, TXPersistent& target) {
  pugi::xml_node root = FirstObject(document);
  if (!root) return true;
  TXObjectXmlReader reader({});
  if (!reader.Read(root, target)) return FailRead("object XML nested too deeply");
  return true;
}

bool ReadData(std::string_view data, TXPersistent& target) {
  try {
    pugi::xml_document document;
    bool empty = false;
    if (!ParseDocument(data, document, empty)) return false;
    if (empty) return true;
    return ReadParsed(document, target);
  } catch (const std::exception& e) {
    return FailRead(e.what());
  }
}

bool ReadStream(TStream& source, std::string& data) {
  data.clear();
  if (!source.SetPosition(0)) return FailRead("cannot seek the object XML stream");
  char chunk[65536];
  while (true) {
    int64_t count = source.Read(chunk, sizeof chunk);
    if (count < 0) return FailRead("cannot read the object XML stream");
    if (count == 0) return true;
    data.append(chunk, static_cast<size_t>(count));
  }
}

bool WriteToStream(const std::string& document, TStream& destination) {
  if (destination.Seek(0, SeekOrigin::kBeginning) != 0 || !destination.SetSize(0)) {
    return FailWrite("cannot empty the object XML stream");
  }
  try {
    destination.WriteBuffer(document.data(), static_cast<int64_t>(document.size()));
  } catch (const std::exception& e) {
    return FailWrite(e.what());
  }
  return true;
}

// The class name recorded in the first object's ObjClassName.
std::string RecordedClassName(const pugi::xml_document& document) {
  for (pugi::xml_node child = FirstObject(document).first_child(); child;
       child = child.next_sibling()) {
    if (IsElement(child, "p") &&
        AsciiEqualNoCase(child.attribute("name").value(), "ObjClassName")) {
      return XmlElementText(child);
    }
  }
  return {};
}

}  // namespace

bool WriteObjectXml(const TXObjectComponent& wrapper, std::string& document) {
  document.clear();
  try {
    document += kDeclaration;
    document += "<objects>";
    TextSink sink(document);
    XmlWriter<TextSink> writer(sink, nullptr);
    if (!writer.WriteElement("o", "name", wrapper.Name, wrapper, 0)) {
      document.clear();
      return FailWrite("object tree nested too deeply");
    }
    document += "</objects>\r\n";
  } catch (const std::exception& e) {
    document.clear();
    return FailWrite(e.what());
  }
  return true;
}

bool AppendObjectXml(pugi::xml_node element, const TXPersistent& object,
                     const TXObjectXmlTreeOptions& options) {
  try {
    TreeSink sink(element);
    XmlWriter<TreeSink> writer(sink, &options);
    if (!writer.WriteContent(object, 0)) return FailWrite("object tree nested too deeply");
  } catch (const std::exception& e) {
    return FailWrite(e.what());
  }
  return true;
}

bool WriteObjectXml(const TXObjectComponent& wrapper, TStream& destination) {
  std::string document;
  return WriteObjectXml(wrapper, document) && WriteToStream(document, destination);
}

bool ReadObjectXmlText(std::string_view text, TXPersistent& target) {
  return ReadData(text, target);
}

bool ReadObjectXml(TStream& source, TXPersistent& target) {
  std::string data;
  return ReadStream(source, data) && ReadData(data, target);
}

bool StoreObject(const TXPersistent& object, std::string& buffer) {
  TXObjectComponent wrapper;
  // The writer only reads through the wrapper.
  wrapper.SetObj(const_cast<TXPersistent*>(&object));
  return WriteObjectXml(wrapper, buffer);
}

bool StoreObject(const TXPersistent& object, TStream& buffer) {
  std::string document;
  return StoreObject(object, document) && WriteToStream(document, buffer);
}

bool LoadIntoObject(std::string_view buffer, TXPersistent& object) {
  TXObjectComponent wrapper;
  wrapper.SetObj(&object);
  wrapper.SetReuse(true);
  wrapper.SetLocked(true);
  return ReadData(buffer, wrapper);
}

bool LoadIntoObject(TStream& buffer, TXPersistent& object) {
  std::string data;
  return ReadStream(buffer, data) && LoadIntoObject(data, object);
}

std::unique_ptr<TXPersistent> LoadNewObject(std::string_view buffer) {
  try {
    pugi::xml_document document;
    bool empty = false;
    if (!ParseDocument(buffer, document, empty)) return nullptr;
    if (empty) {
      FailRead("empty object XML");
      return nullptr;
    }
    std::string name = RecordedClassName(document);
    const TXClass* cls = FindClass(name);
    if (cls == nullptr) {
      FailRead("unknown class " + name);
      return nullptr;
    }
    std::unique_ptr<TXPersistent> object = cls->Create();
    if (object == nullptr) {
      FailRead("cannot create " + name);
      return nullptr;
    }
    TXObjectComponent wrapper;
    wrapper.SetObj(object.get());
    wrapper.SetReuse(true);
    wrapper.SetLocked(true);
    if (!ReadParsed(document, wrapper)) return nullptr;
    return object;
  } catch (const std::exception& e) {
    FailRead(e.what());
    return nullptr;
  }
}

std::unique_ptr<TXPersistent> LoadNewObject(TStream& buffer) {
  std::string data;
  if (!ReadStream(buffer, data)) return nullptr;
  return LoadNewObject(data);
}

TXCollectionItem* LoadCollectionItem(TXCollection& collection, std::string_view buffer) {
  TXCollectionItem* item = collection.AddItem();
  if (item == nullptr) {
    FailRead("cannot create a " + collection.ItemClass().Name());
    return nullptr;
  }
  if (!LoadIntoObject(buffer, *item)) {
    collection.Delete(collection.IndexOf(item));
    return nullptr;
  }
  return item;
}

TXCollectionItem* LoadCollectionItem(TXCollection& collection, TStream& buffer) {
  std::string data;
  if (!ReadStream(buffer, data)) return nullptr;
  return LoadCollectionItem(collection, data);
}

}  // namespace vantor
