#include "ui/mnemonics.h"

#include <set>

namespace vantor::ui {
namespace {

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::vector<TXMnemonicCaption> AssignMnemonics(const std::vector<std::string>& captions) {
  std::set<char> taken;
  std::vector<TXMnemonicCaption> result;
  for (const std::string& caption : captions) {
    // Only ASCII letters and digits: a key typed on any keyboard layout finds them,
    // and the byte never sits inside a multi-byte UTF-8 sequence.
    size_t pick = std::string::npos;
    for (size_t i = 0; i < caption.size(); ++i) {
      if (IsAsciiAlnum(caption[i]) && !taken.count(AsciiLower(caption[i]))) {
        pick = i;
        break;
      }
    }
    TXMnemonicCaption item;
    for (size_t i = 0; i < caption.size(); ++i) {
      if (i == pick) item.Text += '&';
      item.Text += caption[i];
      if (caption[i] == '&') item.Text += '&';
    }
    if (pick != std::string::npos) {
      item.Key = AsciiLower(caption[pick]);
      taken.insert(item.Key);
    }
    result.push_back(std::move(item));
  }
  return result;
}

}  // namespace vantor::ui
