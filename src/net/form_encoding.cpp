#include "net/form_encoding.h"

namespace vantor {

std::string UrlEncodeFormText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string EncodeFormFields(const TXStringList& fields) {
  std::string body;
  bool first = true;
  for (const std::string& line : fields) {
    const size_t eq = line.find('=');
    if (!first) body.push_back('&');
    first = false;
    body += UrlEncodeFormText(std::string_view(line).substr(0, eq));
    body.push_back('=');
    if (eq != std::string::npos) body += UrlEncodeFormText(std::string_view(line).substr(eq + 1));
  }
  return body;
}

}  // namespace vantor
