// vantor-uidriver: drives another process's windows through window messages
// only, from a short script, so that each user-interface flow is a few lines.
//
//   vantor-uidriver SCRIPT [LOG]      one step per line; a line starting with '#' is a comment
//
// Steps (words split at blanks; "double quotes" keep blanks together):
//   find CLASS|* CAPTION|* [MS]   wait (bounded, default 10000 ms) for a visible
//                                 top-level window; it becomes the current one
//   caption TEXT                  the current window's caption is TEXT
//   text CLASS TEXT               a child of that class shows TEXT ('&' ignored)
//   wait CLASS TEXT [MS]          wait (bounded, default 10000 ms) until a visible
//                                 child of that class shows TEXT
//   click TEXT                    click the button showing TEXT ('&' ignored)
//   key escape|enter|tab|CHAR     a key pressed on the current window (CHAR: one
//   altkey CHAR                   letter, typed; altkey: with Alt)
//   check TEXT                    tick/untick the check box showing TEXT
//   type TEXT                     replace the text of the first visible edit
//   combo INDEX ITEM              choose ITEM in the INDEX-th combo box (0-based)
//   drop INDEX                    open and close the INDEX-th combo box's list
//   tick INDEX                    toggle the check of item INDEX of the first list view
//   shot PATH                     save a PNG of the current window
//   send CLASS MSG WPARAM LPARAM  send a message to the first child of that class
//   close                         ask the current window to close (WM_CLOSE)
//   gone [MS]                     wait (bounded) until the current window is gone
// Exits 0 when every step succeeded, 1 at the first failure (named in LOG or stderr).
#include <windows.h>
// windows.h first: the others build on its types.
#include <commctrl.h>
#include <wincodec.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

// Copies what the screen shows of `bounds` into `pixels`.
bool CaptureScreen(const RECT& bounds, std::vector<uint32_t>& pixels) {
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
  if (copied && bits != nullptr) {
    const auto* first = static_cast<const uint32_t*>(bits);
    pixels.assign(first, first + static_cast<size_t>(width) * static_cast<size_t>(height));
  }
  if (bitmap != nullptr) ::DeleteObject(bitmap);
  return copied && bits != nullptr;
}

bool SavePng(HWND window, const std::wstring& path) {
  RECT bounds{};
  if (!::GetWindowRect(window, &bounds)) return false;
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0) return false;
  // The window is drawn by its own process: copy what the screen shows of it.
  ::RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  // Wine hands a process's drawing to the X server when that process next
  // waits for messages, so the screen may still show the older picture. No
  // event says when it arrived: the copy is taken again until two in a row
  // agree (bounded, a few tenths of a second at most).
  std::vector<uint32_t> shown, again;
  bool copied = CaptureScreen(bounds, shown);
  for (int tries = 0; copied && tries < 10; ++tries) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 1000, &ignored);
    ::Sleep(40);
    if (!CaptureScreen(bounds, again)) break;
    const bool settled = again == shown;
    shown.swap(again);
    if (settled) break;
  }
  void* bits = shown.empty() ? nullptr : shown.data();
  bool saved = false;
  if (copied && bits != nullptr) {
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) pixels[i] |= 0xFF000000u;  // opaque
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
                                           static_cast<UINT>(width * height * 4),
                                           static_cast<BYTE*>(bits))) &&
              SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    }
    if (frame) frame->Release();
    if (encoder) encoder->Release();
    if (stream) stream->Release();
    if (factory) factory->Release();
  }
  return saved;
}

void PostKey(HWND target, UINT key, bool alt) {
  const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN, up = alt ? WM_SYSKEYUP : WM_KEYUP;
  const LPARAM flags = alt ? (1 << 29) : 0;
  ::PostMessageW(target, down, key, 1 | flags);
  ::PostMessageW(target, up, key, 1 | flags | (1u << 30) | (1u << 31));
}

class Driver {
 public:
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
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: vantor-uidriver SCRIPT [LOG]\n", stderr);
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
