// vantor-uidriver: drives another process's windows through window messages
// only, from a short script, so that each user-interface flow is a few lines.
// The steps are listed in kUsage below (vantor-uidriver --help prints them).
#include <windows.h>
// windows.h first: the others build on its types.
#include <commctrl.h>
#include <wincodec.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char kUsage[] =
    "usage: vantor-uidriver SCRIPT [LOG]   one step per line; a line starting with '#' is a "
    "comment\n"
    "\n"
    "Steps (words split at blanks; \"double quotes\" keep blanks together):\n"
    "  find CLASS|* CAPTION|* [MS]   wait (bounded, default 10000 ms) for a visible\n"
    "                                top-level window; it becomes the current one\n"
    "  caption TEXT                  the current window's caption is TEXT\n"
    "  text CLASS TEXT               a child of that class shows TEXT ('&' ignored)\n"
    "  wait CLASS TEXT [MS]          wait (bounded, default 10000 ms) until a visible\n"
    "                                child of that class shows TEXT\n"
    "  hidden CLASS TEXT             no visible child of that class shows TEXT\n"
    "  click TEXT                    click the button showing TEXT ('&' ignored)\n"
    "  key escape|enter|tab|CHAR     a key pressed on the current window (CHAR: one\n"
    "  altkey CHAR                   letter, typed; altkey: with Alt)\n"
    "  check TEXT                    tick/untick the check box showing TEXT\n"
    "  type TEXT                     replace the text of the first visible edit\n"
    "  combo INDEX ITEM              choose ITEM in the INDEX-th combo box (0-based)\n"
    "  drop INDEX                    open and close the INDEX-th combo box's list\n"
    "  tick INDEX                    toggle the check of item INDEX of the first list view\n"
    "  tree CAPTION/CAPTION/...      select an item of the first visible tree view by\n"
    "                                the captions from a root item down ('*' and '?'\n"
    "                                match as in file names, case ignored), opening\n"
    "                                each item on the way as a click on its button would\n"
    "  shot PATH                     save a PNG of the current window once its\n"
    "                                painting has settled (bounded)\n"
    "  send CLASS MSG WPARAM LPARAM  send a message to the first child of that class\n"
    "  close                         ask the current window to close (WM_CLOSE)\n"
    "  gone [MS]                     wait (bounded) until the current window is gone\n"
    "  hold NAME                     own the named mutex NAME, as a running program\n"
    "  release NAME                  would, until release NAME or the script's end\n"
    "Exits 0 when every step succeeded, 1 at the first failure (named in LOG or stderr).\n";

std::FILE* g_log = stderr;

std::wstring Wide(const std::string& text) {
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& text) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

std::wstring WindowText(HWND window) {
  wchar_t buffer[1024] = {};
  // WM_GETTEXT works across processes (the system copies the text).
  ::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
  return buffer;
}

std::wstring ClassOf(HWND window) {
  wchar_t buffer[256] = {};
  ::GetClassNameW(window, buffer, 256);
  return buffer;
}

std::wstring WithoutAmpersands(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

struct Search {
  std::wstring class_name, caption;
  HWND found = nullptr;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (!::IsWindowVisible(window)) return TRUE;
  if (search->class_name != L"*" && ClassOf(window) != search->class_name) return TRUE;
  if (search->caption != L"*" && WindowText(window) != search->caption) return TRUE;
  search->found = window;
  return FALSE;
}

struct ChildSearch {
  std::wstring class_name, text;  // empty: any
  int skip = 0;
  HWND found = nullptr;
};

BOOL CALLBACK FindChild(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ChildSearch*>(data);
  if (!search->class_name.empty() &&
      _wcsicmp(ClassOf(window).c_str(), search->class_name.c_str()) != 0)
    return TRUE;
  if (!search->text.empty() && WithoutAmpersands(WindowText(window)) != search->text) return TRUE;
  if (search->skip-- > 0) return TRUE;
  search->found = window;
  return FALSE;
}

HWND Child(HWND parent, const std::wstring& class_name, const std::wstring& text, int skip = 0) {
  ChildSearch search{class_name, WithoutAmpersands(text), skip, nullptr};
  ::EnumChildWindows(parent, &FindChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A window of another process is awaited by looking again at short intervals:
// there is no event one process can wait on for another's window to appear.
template <class Test>
bool WaitFor(int milliseconds, Test test) {
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  for (;;) {
    if (test()) return true;
    if (::GetTickCount64() >= end) return false;
    ::Sleep(20);
  }
}

// What the screen shows in `bounds`, as opaque 32-bit pixels; empty on failure.
std::vector<uint32_t> CopyScreen(const RECT& bounds) {
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  const bool copied =
      ::BitBlt(memory, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY) != FALSE;
  ::GdiFlush();
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  std::vector<uint32_t> pixels;
  if (copied && bits != nullptr) {
    const auto* from = static_cast<const uint32_t*>(bits);
    pixels.assign(from, from + static_cast<size_t>(width) * static_cast<size_t>(height));
    for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;  // opaque
  }
  ::DeleteObject(bitmap);
  return pixels;
}

bool SavePng(HWND window, const std::wstring& path) {
  RECT bounds{};
  if (!::GetWindowRect(window, &bounds)) return false;
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0) return false;
  // The window is drawn by its own process, when it gets to it: a window
  // just shown, or the redraw asked for here, may still be half painted. The
  // screen is copied until it stays the same for a moment (bounded; a
  // blinking caret may keep it changing, and then the last copy is saved).
  ::RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
  std::vector<uint32_t> pixels = CopyScreen(bounds);
  int unchanged = 0;
  WaitFor(3000, [&] {
    std::vector<uint32_t> again = CopyScreen(bounds);
    unchanged = !again.empty() && again == pixels ? unchanged + 1 : 0;
    pixels = std::move(again);
    return unchanged >= 5;
  });
  bool saved = false;
  if (!pixels.empty()) {
    auto* bits = reinterpret_cast<BYTE*>(pixels.data());
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
        SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height)))) {
      WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
      saved = SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGRA &&
              SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width * 4),
                                           static_cast<UINT>(width * height * 4), bits)) &&
              SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    }
    if (frame) frame->Release();
    if (encoder) encoder->Release();
    if (stream) stream->Release();
    if (factory) factory->Release();
  }
  return saved;
}

// A caption against a pattern where '*' stands for any run and '?' for one
// character, case ignored, as file names match.
bool Matches(const wchar_t* text, const wchar_t* pattern) {
  if (*pattern == L'\0') return *text == L'\0';
  if (*pattern == L'*')
    return Matches(text, pattern + 1) || (*text != L'\0' && Matches(text + 1, pattern));
  if (*text == L'\0') return false;
  if (*pattern != L'?' && ::towlower(*pattern) != ::towlower(*text)) return false;
  return Matches(text + 1, pattern + 1);
}

// Memory in the process that owns a window: common-control messages that carry
// a structure read and write it in their own process.
class RemoteBlock {
 public:
  RemoteBlock(HWND window, size_t size) {
    DWORD process_id = 0;
    ::GetWindowThreadProcessId(window, &process_id);
    process_ =
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ, FALSE, process_id);
    if (process_ != nullptr)
      at_ = ::VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  }
  ~RemoteBlock() {
    if (at_ != nullptr) ::VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
    if (process_ != nullptr) ::CloseHandle(process_);
  }
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;

  bool Valid() const { return at_ != nullptr; }
  char* At(size_t offset = 0) const { return static_cast<char*>(at_) + offset; }
  bool Write(size_t offset, const void* data, size_t size) const {
    return ::WriteProcessMemory(process_, At(offset), data, size, nullptr) != FALSE;
  }
  bool Read(size_t offset, void* data, size_t size) const {
    return ::ReadProcessMemory(process_, At(offset), data, size, nullptr) != FALSE;
  }

 private:
  HANDLE process_ = nullptr;
  void* at_ = nullptr;
};

void PostKey(HWND target, UINT key, bool alt) {
  const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN, up = alt ? WM_SYSKEYUP : WM_KEYUP;
  const LPARAM flags = alt ? (1 << 29) : 0;
  ::PostMessageW(target, down, key, 1 | flags);
  ::PostMessageW(target, up, key, 1 | flags | (1u << 30) | (1u << 31));
}

class Driver {
 public:
  Driver() = default;
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
  ~Driver() {
    for (auto& [name, mutex] : held_) ::CloseHandle(mutex);
  }

  bool Step(const std::vector<std::string>& w) {
    const std::string& op = w[0];
    auto need = [&](size_t n) {
      if (w.size() >= n) return true;
      return Fail("too few words");
    };
    if (op == "find") {
      if (!need(3)) return false;
      const int ms = w.size() > 3 ? std::atoi(w[3].c_str()) : 10000;
      Search search{Wide(w[1]), Wide(w[2]), nullptr};
      if (!WaitFor(ms, [&] {
            search.found = nullptr;
            ::EnumWindows(&FindTopLevel, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
          }))
        return Fail("no such window");
      current_ = search.found;
      return true;
    }
    if (op == "gone") {
      const int ms = w.size() > 1 ? std::atoi(w[1].c_str()) : 10000;
      HWND window = current_;
      return WaitFor(ms, [&] { return !::IsWindow(window) || !::IsWindowVisible(window); }) ||
             Fail("the window is still there");
    }
    if (op == "hold") {
      if (!need(2)) return false;
      if (held_.count(w[1]) != 0) return Fail("already held");
      HANDLE mutex = ::CreateMutexW(nullptr, TRUE, Wide(w[1]).c_str());
      if (mutex == nullptr) return Fail("cannot create the mutex");
      held_[w[1]] = mutex;
      return true;
    }
    if (op == "release") {
      if (!need(2)) return false;
      auto held = held_.find(w[1]);
      if (held == held_.end()) return Fail("not held");
      ::ReleaseMutex(held->second);
      ::CloseHandle(held->second);
      held_.erase(held);
      return true;
    }
    if (current_ == nullptr || !::IsWindow(current_)) return Fail("no current window");
    if (op == "caption") {
      if (!need(2)) return false;
      const std::wstring text = WindowText(current_);
      return text == Wide(w[1]) || Fail("caption is \"" + Narrow(text) + "\"");
    }
    if (op == "text") {
      if (!need(3)) return false;
      return Child(current_, Wide(w[1]), Wide(w[2])) != nullptr || Fail("no child shows it");
    }
    if (op == "wait") {
      if (!need(3)) return false;
      const int ms = w.size() > 3 ? std::atoi(w[3].c_str()) : 10000;
      const bool shown = WaitFor(ms, [&] {
        for (int skip = 0;; ++skip) {
          HWND child = Child(current_, Wide(w[1]), Wide(w[2]), skip);
          if (child == nullptr) return false;
          if (::IsWindowVisible(child)) return true;
        }
      });
      return shown || Fail("no visible child showed it in time");
    }
    if (op == "hidden") {
      if (!need(3)) return false;
      for (int skip = 0;; ++skip) {
        HWND child = Child(current_, Wide(w[1]), Wide(w[2]), skip);
        if (child == nullptr) return true;
        if (::IsWindowVisible(child)) return Fail("a visible child shows it");
      }
    }
    if (op == "tree") {
      if (!need(2)) return false;
      return SelectTreePath(Wide(w[1]));
    }
    if (op == "click" || op == "check") {
      if (!need(2)) return false;
      HWND button = Child(current_, L"Button", Wide(w[1]));
      if (button == nullptr) return Fail("no such button");
      // A click on a disabled or hidden button reaches nobody.
      if (!::IsWindowEnabled(button) || !::IsWindowVisible(button)) return true;
      // What a mouse click ends in, told to the button's owner directly: BM_CLICK
      // goes through mouse capture, which Wine grants only to the foreground thread.
      if (op == "check") {
        const LRESULT state = ::SendMessageW(button, BM_GETCHECK, 0, 0);
        ::SendMessageW(button, BM_SETCHECK, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      }
      // Bounded: a click that opens a modal dialog returns only when the
      // dialog closes, and the script's next steps are what closes it.
      ::SendMessageTimeoutW(::GetParent(button), WM_COMMAND,
                            MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                            reinterpret_cast<LPARAM>(button), SMTO_NORMAL, 3000, nullptr);
      return true;
    }
    if (op == "key" || op == "altkey") {
      if (!need(2)) return false;
      const std::string& key = w[1];
      if (key == "escape")
        PostKey(current_, VK_ESCAPE, false);
      else if (key == "enter")
        PostKey(current_, VK_RETURN, false);
      else if (key == "tab")
        PostKey(current_, VK_TAB, false);
      else if (key.size() == 1) {
        const bool alt = op == "altkey";
        ::PostMessageW(current_, alt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(key[0]),
                       alt ? (1 << 29) | 1 : 1);
      } else {
        return Fail("unknown key");
      }
      return true;
    }
    if (op == "type") {
      if (!need(2)) return false;
      // A hidden edit is nobody's to type into.
      HWND edit = nullptr;
      for (int skip = 0; (edit = Child(current_, L"Edit", L"", skip)) != nullptr; ++skip)
        if (::IsWindowVisible(edit)) break;
      if (edit == nullptr) return Fail("no edit");
      ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(w[1]).c_str()));
      return true;
    }
    if (op == "combo") {
      if (!need(3)) return false;
      HWND combo = Child(current_, L"ComboBox", L"", std::atoi(w[1].c_str()));
      if (combo == nullptr) return Fail("no such combo box");
      const LRESULT index = ::SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(Wide(w[2]).c_str()));
      if (index == CB_ERR) return Fail("no such item");
      // A program selection sends no notification; the owner hears it as the user's.
      ::SendMessageW(::GetParent(combo), WM_COMMAND,
                     MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
      return true;
    }
    if (op == "tick") {
      if (!need(2)) return false;
      return Tick(std::atoi(w[1].c_str()));
    }
    if (op == "shot") {
      if (!need(2)) return false;
      return SavePng(current_, Wide(w[1])) || Fail("the screenshot failed");
    }
    if (op == "drop") {
      if (!need(2)) return false;
      HWND combo = Child(current_, L"ComboBox", L"", std::atoi(w[1].c_str()));
      if (combo == nullptr) return Fail("no such combo box");
      // Opening the list tells its owner first (CBN_DROPDOWN), which may fill it.
      ::SendMessageTimeoutW(combo, CB_SHOWDROPDOWN, TRUE, 0, SMTO_NORMAL, 30000, nullptr);
      ::SendMessageTimeoutW(combo, CB_SHOWDROPDOWN, FALSE, 0, SMTO_NORMAL, 5000, nullptr);
      return true;
    }
    if (op == "send") {
      if (!need(5)) return false;
      HWND target = Child(current_, Wide(w[1]), L"");
      if (target == nullptr) return Fail("no such child");
      const LRESULT answer = ::SendMessageW(target, static_cast<UINT>(std::atoi(w[2].c_str())),
                                            static_cast<WPARAM>(std::atoll(w[3].c_str())),
                                            static_cast<LPARAM>(std::atoll(w[4].c_str())));
      return answer != 0 || Fail("the message was not answered");
    }
    if (op == "close") {
      ::PostMessageW(current_, WM_CLOSE, 0, 0);
      return true;
    }
    return Fail("unknown step");
  }

  bool Fail(const std::string& why) {
    error_ = why;
    return false;
  }
  const std::string& Error() const { return error_; }

 private:
  HWND FirstVisible(const wchar_t* class_name) const {
    HWND found = nullptr;
    for (int skip = 0; (found = Child(current_, class_name, L"", skip)) != nullptr; ++skip)
      if (::IsWindowVisible(found)) break;
    return found;
  }

  // The tree's items live in the other process: their texts are read through
  // a TVITEMW and a buffer placed there. Opening an item asks its owner for
  // the children first (TVN_ITEMEXPANDING), as the user's click on it would.
  bool SelectTreePath(const std::wstring& path) {
    HWND tree = FirstVisible(WC_TREEVIEWW);
    if (tree == nullptr) return Fail("no tree view");
    constexpr size_t kTextChars = 520;
    RemoteBlock remote(tree, sizeof(TVITEMW) + kTextChars * sizeof(wchar_t));
    if (!remote.Valid()) return Fail("no memory in the tree's process");
    auto text_of = [&](HTREEITEM item) {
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
      return std::wstring(text);
    };
    HTREEITEM item = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
      size_t end = path.find(L'/', start);
      if (end == std::wstring::npos) end = path.size();
      const std::wstring part = path.substr(start, end - start);
      start = end + 1;
      if (item != nullptr) {
        ::SendMessageTimeoutW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item),
                              SMTO_NORMAL, 30000, nullptr);
      }
      HTREEITEM child = reinterpret_cast<HTREEITEM>(
          ::SendMessageW(tree, TVM_GETNEXTITEM, item == nullptr ? TVGN_ROOT : TVGN_CHILD,
                         reinterpret_cast<LPARAM>(item)));
      std::wstring seen;
      for (; child != nullptr;
           child = reinterpret_cast<HTREEITEM>(
               ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)))) {
        const std::wstring text = text_of(child);
        if (Matches(text.c_str(), part.c_str())) break;
        seen += L" \"" + text + L"\"";
      }
      if (child == nullptr) return Fail("no item \"" + Narrow(part) + "\" among" + Narrow(seen));
      item = child;
    }
    ::SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    ::SendMessageTimeoutW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item),
                          SMTO_NORMAL, 10000, nullptr);
    const auto selected =
        reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return selected == item || Fail("the item was not selected");
  }

  // A list view item's check is state image 2; the item lives in the other
  // process, so the LVITEM does too.
  bool Tick(int item) {
    HWND list = Child(current_, WC_LISTVIEWW, L"");
    if (list == nullptr) return Fail("no list view");
    DWORD process_id = 0;
    ::GetWindowThreadProcessId(list, &process_id);
    HANDLE process =
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ, FALSE, process_id);
    if (process == nullptr) return Fail("cannot open the list's process");
    const UINT state = static_cast<UINT>(
        ::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_STATEIMAGEMASK));
    LVITEMW value{};
    value.stateMask = LVIS_STATEIMAGEMASK;
    value.state = INDEXTOSTATEIMAGEMASK(((state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 2);
    void* remote = ::VirtualAllocEx(process, nullptr, sizeof(value), MEM_COMMIT, PAGE_READWRITE);
    bool ok = remote != nullptr &&
              ::WriteProcessMemory(process, remote, &value, sizeof(value), nullptr) &&
              ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item),
                             reinterpret_cast<LPARAM>(remote)) != 0;
    if (remote != nullptr) ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    ::CloseHandle(process);
    return ok || Fail("the item's state did not change");
  }

  HWND current_ = nullptr;
  std::string error_;
  std::map<std::string, HANDLE> held_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && (std::wstring(argv[1]) == L"--help" || std::wstring(argv[1]) == L"-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (argc > 2) {
    if (_wfopen_s(&g_log, argv[2], L"w") != 0 || g_log == nullptr) g_log = stderr;
  }
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::ifstream script{std::filesystem::path(argv[1])};
  if (!script) {
    std::fprintf(g_log, "cannot read the script\n");
    return 2;
  }
  Driver driver;
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t hash = line.find('#');
    const std::vector<std::string> words = SplitWords(hash == 0 ? std::string() : line);
    if (words.empty()) continue;
    if (!driver.Step(words)) {
      std::fprintf(g_log, "line %d (%s): %s\n", number, line.c_str(), driver.Error().c_str());
      std::fflush(g_log);
      return 1;
    }
    std::fprintf(g_log, "ok: %s\n", line.c_str());
  }
  std::fflush(g_log);
  return 0;
}
