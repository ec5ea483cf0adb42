#include "remote_tree.h"

#include <commctrl.h>

#include "platform/win32/wide_text.h"
#include "remote_memory.h"
#include "window_search.h"

namespace vantor::uidriver {
namespace {

using platform::win32::WideToUtf8;

constexpr size_t kTextChars = 520;

// The tree's items live in the other process: their texts are read through a
// TVITEMW and a buffer placed there.
std::wstring ItemText(HWND tree, const RemoteBlock& remote, HTREEITEM item) {
  TVITEMW query{};
  query.mask = TVIF_TEXT;
  query.hItem = item;
  query.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(TVITEMW)));
  query.cchTextMax = kTextChars;
  wchar_t text[kTextChars] = {};
  if (remote.Write(0, &query, sizeof(query)) &&
      ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.At())) != 0 &&
      remote.Read(sizeof(TVITEMW), text, sizeof(text)))
    text[kTextChars - 1] = L'\0';
  return text;
}

HTREEITEM Next(HWND tree, WPARAM relation, HTREEITEM item) {
  return reinterpret_cast<HTREEITEM>(
      ::SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

}  // namespace

bool SelectTreePath(HWND tree, const std::wstring& path, std::string& error) {
  RemoteBlock remote(tree, sizeof(TVITEMW) + kTextChars * sizeof(wchar_t));
  if (!remote.Valid()) {
    error = "no memory in the tree's process";
    return false;
  }
  HTREEITEM item = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(L'/', start);
    if (end == std::wstring::npos) end = path.size();
    const std::wstring part = path.substr(start, end - start);
    start = end + 1;
    // Opening an item asks its owner for the children first
    // (TVN_ITEMEXPANDING), which may take a while when they are looked up.
    if (item != nullptr) {
      ::SendMessageTimeoutW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item),
                            SMTO_NORMAL, 30000, nullptr);
    }
    HTREEITEM child = Next(tree, item == nullptr ? TVGN_ROOT : TVGN_CHILD, item);
    std::wstring seen;
    for (; child != nullptr; child = Next(tree, TVGN_NEXT, child)) {
      const std::wstring text = ItemText(tree, remote, child);
      if (Matches(text.c_str(), part.c_str())) break;
      seen += L" \"" + text + L"\"";
    }
    if (child == nullptr) {
      error = "no item \"" + WideToUtf8(part) + "\" among" + WideToUtf8(seen);
      return false;
    }
    item = child;
  }
  ::SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  ::SendMessageTimeoutW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item),
                        SMTO_NORMAL, 10000, nullptr);
  if (Next(tree, TVGN_CARET, nullptr) != item) {
    error = "the item was not selected";
    return false;
  }
  return true;
}

}  // namespace vantor::uidriver
