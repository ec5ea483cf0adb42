#include "storage/object_xml.h"

#include <pugixml.hpp>

#include <cstring>
#include <exception>
#include <vector>

#include "core/error_store.h"
#include "storage/ascii_case.h"
#include "storage/class_registry.h"
#include "storage/inflate_budget.h"
#include "storage/object_list.h"
#include "storage/persistent_class.h"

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

class XmlWriter {
 public:
  explicit XmlWriter(std::string& out) : out_(out) {}

  // Writes <tag attribute="value"> with the object's content, or an empty
  // element when there is none.
  bool WriteElement(std::string_view tag, std::string_view attribute, std::string_view value,
                    const TXPersistent& object, int depth) {
    if (depth > kMaxObjectXmlDepth) return false;
    OpenElement(out_, tag, attribute, value);
    size_t body = out_.size();
    out_ += '>';
    if (!WriteContent(object, depth)) return false;
    if (out_.size() == body + 1) {
      out_.back() = '/';
      out_ += '>';
    } else {
      out_ += "</";
      out_ += tag;
      out_ += '>';
    }
    return true;
  }

 private:
  bool WriteContent(const TXPersistent& object, int depth) {
    const TXClass& cls = object.ClassInfo();
    for (const TXProperty& property : cls.Properties()) {
      size_t mark = out_.size();
      try {
        if (!property.IsStored(object)) continue;
        if (property.IsSimple()) {
          if (property.HoldsDefault(object)) continue;
          AppendTextElement(out_, property.Name(), property.GetText(object),
                            property.Kind() == TXPropertyKind::kStringList);
        } else {
          const TXPersistent* held = property.Access().GetObject(object);
          if (held == nullptr) continue;
          if (!WriteElement("o", "name", property.Name(), *held, depth + 1)) return false;
        }
      } catch (const std::exception&) {
        // A property whose value cannot be read is left out.
        out_.resize(mark);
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
      std::vector<uint8_t> bytes;
      for (const TXBinaryProperty& binary : cls.BinaryProperties()) {
        if (!binary.HasData(object)) continue;
        bytes.clear();
        binary.Write(object, bytes);
        OpenElement(out_, "p", "name", binary.Name());
        if (bytes.empty()) {
          out_ += "/>";
          continue;
        }
        out_ += '>';
        AppendHex(out_, bytes);
        out_ += "</p>";
      }
    }
    return true;
  }

  std::string& out_;
};

// ---- reading ---------------------------------------------------------------

// tag is "o", "p", "i" or "objects".
bool IsElement(const pugi::xml_node& node, const char* tag) {
  if (node.type() != pugi::node_element) return false;
  const char* name = node.name();
  return name[0] == tag[0] && std::strcmp(name + 1, tag + 1) == 0;
}

// All character data directly inside the element (text and CDATA sections).
std::string ElementText(const pugi::xml_node& element) {
  pugi::xml_node first = element.first_child();
  if (first && !first.next_sibling() &&
      (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
    return first.value();
  }
  std::string text;
  for (pugi::xml_node child = first; child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    }
  }
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Pairs of hexadecimal digits; line ends, spaces, tabs and backspaces between
// them are skipped and a final unpaired digit is ignored. Any other character
// makes the data unreadable (false) rather than handing over a truncated copy.
bool DecodeHex(std::string_view text, std::vector<uint8_t>& bytes) {
  bytes.clear();
  bytes.reserve(text.size() / 2);
  int high = -1;
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == ' ' || c == '\b' || c == '\t') continue;
    int digit = HexValue(c);
    if (digit < 0) return false;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<uint8_t>(high << 4 | digit));
      high = -1;
    }
  }
  return true;
}

class XmlReader {
 public:
  bool Read(const pugi::xml_node& element, TXPersistent& object, int depth) {
    if (depth > kMaxObjectXmlDepth) return false;
    const TXClass& cls = object.ClassInfo();
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      bool is_p = IsElement(child, "p");
      if (!is_p && !IsElement(child, "o")) continue;
      const TXProperty* property = cls.FindProperty(child.attribute("name").value());
      if (property == nullptr) continue;
      try {
        if (is_p) {
          if (property->IsSimple()) property->SetText(object, ElementText(child));
        } else if (!property->IsSimple()) {
          TXPersistent* held = property->Access().GetObject(object);
          if (held != nullptr && !Read(child, *held, depth + 1)) return false;
        }
      } catch (const EInflateLimit&) {
        throw;
      } catch (const std::exception&) {
        // A property that refuses its value keeps the old one.
      }
    }
    if (TXCollection* collection = object.AsCollection()) {
      collection->Clear();
      for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (!IsElement(child, "i")) continue;
        TXCollectionItem* item = collection->AddItem();
        if (item == nullptr) break;
        try {
          item->SetDisplayName(child.attribute("name").value());
        } catch (const std::exception&) {
        }
        if (!Read(child, *item, depth + 1)) return false;
      }
    } else if (TXObjectList* list = object.AsObjectList()) {
      for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (!IsElement(child, "i")) continue;
        const TXClass* element_class = FindClass(child.attribute("type").value());
        if (element_class == nullptr || !list->Admits(*element_class)) continue;
        TXPersistent* added = list->Add(element_class->Create());
        if (added == nullptr) continue;
        if (!Read(child, *added, depth + 1)) return false;
      }
    } else {
      for (const TXBinaryProperty& binary : cls.BinaryProperties()) {
        pugi::xml_node source;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
          if (IsElement(child, "p") &&
              AsciiEqualNoCase(child.attribute("name").value(), binary.Name())) {
            source = child;
            break;
          }
        }
        if (!source) continue;
        std::string text = ElementText(source);
        if (text.empty() || !DecodeHex(text, bytes_)) continue;
        try {
          binary.Read(object, bytes_);
        } catch (const EInflateLimit&) {
          throw;  // hostile, not merely damaged: the whole read fails
        } catch (const std::exception&) {
        }
      }
    }
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
};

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
  XmlReader reader;
  if (!reader.Read(root, target, 0)) return FailRead("object XML nested too deeply");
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
      return ElementText(child);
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
    XmlWriter writer(document);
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
