#include "platform/shell.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <atomic>
#include <cwchar>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace vantor::platform {
namespace {

using win32::Utf8ToWide;
using win32::WideToUtf8;

// COM for the duration of one call, on whatever thread the call comes from.
class ComScope {
 public:
  ComScope() {
    const HRESULT result = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    owns_ = SUCCEEDED(result);  // RPC_E_CHANGED_MODE: the thread has COM already
  }
  ~ComScope() {
    if (owns_) ::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool owns_ = false;
};

template <class T>
struct ComPtr {
  T* p = nullptr;
  ~ComPtr() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// The icon the target's class names (HKEY_CLASSES_ROOT\CLSID\{...}\DefaultIcon),
// "path,index"; false when any step fails.
bool ClassIcon(const std::wstring& target, std::wstring& path, int& index) {
  CLSID clsid{};
  if (FAILED(::GetClassFile(target.c_str(), &clsid))) return false;
  wchar_t text[64];
  if (::StringFromGUID2(clsid, text, 64) == 0) return false;
  const std::wstring key = std::wstring(L"CLSID\\") + text + L"\\DefaultIcon";
  UniqueRegKey handle;
  if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, handle.receive()) !=
      ERROR_SUCCESS) {
    return false;
  }
  wchar_t value[MAX_PATH * 2] = {};
  DWORD size = sizeof value - sizeof(wchar_t);
  if (::RegQueryValueExW(handle.get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                         &size) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring location = value;
  const size_t comma = location.find(L',');
  path = location.substr(0, comma);
  index = comma == std::wstring::npos ? 0 : _wtoi(location.c_str() + comma + 1);
  return true;
}

}  // namespace

bool CreateShellLink(const std::string& link_path, const ShellLink& link) {
  ComScope com;
  ComPtr<IShellLinkW> shell_link;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shell_link.p)))) {
    return false;
  }
  ComPtr<IPersistFile> persist;
  if (FAILED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist.p)))) {
    return false;
  }
  const std::wstring target = Utf8ToWide(link.target);
  shell_link->SetPath(target.c_str());
  shell_link->SetArguments(Utf8ToWide(link.arguments).c_str());
  if (!link.working_folder.empty()) {
    shell_link->SetWorkingDirectory(Utf8ToWide(link.working_folder).c_str());
  }
  if (!link.icon_file.empty()) {
    shell_link->SetIconLocation(Utf8ToWide(link.icon_file).c_str(), link.icon_index);
  } else if (link.icon_index > 0) {
    shell_link->SetIconLocation(target.c_str(), link.icon_index);
  } else if (link.icon_index == -1) {
    std::wstring path;
    int index = 0;
    if (ClassIcon(target, path, index)) shell_link->SetIconLocation(path.c_str(), index);
  }
  shell_link->SetDescription(Utf8ToWide(link.description).c_str());
  // A link that was never stored is no shortcut the user will find.
  return SUCCEEDED(persist->Save(Utf8ToWide(link_path).c_str(), TRUE));
}

bool ReadShellLink(const std::string& link_path, ShellLink& link) {
  ComScope com;
  ComPtr<IShellLinkW> shell_link;
  ComPtr<IPersistFile> persist;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shell_link.p))) ||
      FAILED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist.p))) ||
      FAILED(persist->Load(Utf8ToWide(link_path).c_str(), STGM_READ))) {
    return false;
  }
  wchar_t text[INFOTIPSIZE] = {};
  shell_link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
  link.target = WideToUtf8(text);
  text[0] = 0;
  shell_link->GetArguments(text, INFOTIPSIZE);
  link.arguments = WideToUtf8(text);
  text[0] = 0;
  shell_link->GetWorkingDirectory(text, MAX_PATH);
  link.working_folder = WideToUtf8(text);
  text[0] = 0;
  shell_link->GetDescription(text, INFOTIPSIZE);
  link.description = WideToUtf8(text);
  text[0] = 0;
  int index = 0;
  shell_link->GetIconLocation(text, MAX_PATH, &index);
  link.icon_file = WideToUtf8(text);
  link.icon_index = index;
  return true;
}

namespace {
std::atomic<unsigned> association_notifications{0};
}  // namespace

void NotifyAssociationsChanged() {
  ++association_notifications;
  ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

unsigned AssociationNotificationCount() {
  return association_notifications;
}

void NotifyFileCreated(const std::string& path) {
  const std::wstring wide = Utf8ToWide(path);
  ::SHChangeNotify(SHCNE_CREATE, SHCNF_PATHW, wide.c_str(), nullptr);
}

void NotifyFolderChanged(const std::string& folder) {
  const std::wstring wide = Utf8ToWide(folder);
  ::SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHW | SHCNF_FLUSH, wide.c_str(), nullptr);
}

bool ShellOpen(const std::string& file, const std::string& parameters, const std::string& verb) {
  if (file.empty()) return false;
  ComScope com;  // ShellExecuteEx may hand the file to a COM handler
  const std::wstring wide_file = Utf8ToWide(file), wide_parameters = Utf8ToWide(parameters),
                     wide_verb = Utf8ToWide(verb);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = wide_verb.empty() ? nullptr : wide_verb.c_str();
  info.lpFile = wide_file.c_str();
  info.lpParameters = wide_parameters.empty() ? nullptr : wide_parameters.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ::ShellExecuteExW(&info) != 0;
}

}  // namespace vantor::platform
