#include "setup/macro_providers.h"

#include <mutex>

#include "platform/system_info.h"
#include "setup/install_variables.h"
#include "setup/macros.h"

namespace vantor {
namespace {

struct StandardProviders {
  std::mutex mutex;
  bool added = false;
  // The system folders are asked for at their first expansion, not at
  // start-up: a dozen shell and registry look-ups the first window does not
  // need. Its own lock, as the provider runs inside expansions.
  std::mutex system_mutex;
  bool system_known = false;
  SystemFolderMacros system;
  ApplicationPathMacros application;
};

StandardProviders& Standard() {
  static StandardProviders providers;
  return providers;
}

bool HasToken(const std::string& text) {
  return text.find('<') != std::string::npos;
}

void StandardSystemFoldersMacroProvider(void* object, const std::string& text_in,
                                        std::string& text_out) {
  if (object == nullptr || !HasToken(text_in)) return;
  auto& s = *static_cast<StandardProviders*>(object);
  std::lock_guard lock(s.system_mutex);
  if (!s.system_known) {
    s.system = QuerySystemFolderMacros();
    s.system_known = true;
  }
  SystemFoldersMacroProvider(&s.system, text_in, text_out);
}

}  // namespace

SystemFolderMacros QuerySystemFolderMacros() {
  SystemFolderMacros macros;
  macros.folders = platform::ComputeSystemFolders(platform::NativeSystemFolderSource());
  macros.computer_name = platform::ComputerName();
  macros.user_name = platform::UserName();
  return macros;
}

ApplicationPathMacros QueryApplicationPathMacros() {
  ApplicationPathMacros macros;
  macros.exe_path = platform::ExecutablePath();
#ifdef _WIN32
  const size_t last = macros.exe_path.find_last_of("\\/:");
#else
  const size_t last = macros.exe_path.find_last_of('/');
#endif
  if (last != std::string::npos) macros.exe_folder = macros.exe_path.substr(0, last + 1);
  return macros;
}

void InstallPathsMacroProvider(void*, const std::string& text_in, std::string& text_out) {
  if (!HasToken(text_in)) return;
  std::string text = ReplaceToken(text_in, "<install>", InstallFolder);
  text = ReplaceToken(std::move(text), "<group>", GroupName);
  text = ReplaceToken(std::move(text), "<old>", OldFolder);
  text_out = ReplaceToken(std::move(text), "<ui>", UninstallFolder);
}

void SystemFoldersMacroProvider(void* object, const std::string& text_in, std::string& text_out) {
  if (object == nullptr || !HasToken(text_in)) return;
  const auto& m = *static_cast<const SystemFolderMacros*>(object);
  const auto& f = m.folders;
  std::string text = text_in;
  const std::pair<const char*, const std::string*> tokens[] = {
      {"<win>", &f.windows},      {"<sys>", &f.system},          {"<tmp>", &f.temp},
      {"<pf>", &f.program_files}, {"<wpf>", &f.user_programs},   {"<home>", &f.home},
      {"<desk>", &f.desktop},     {"<appdata>", &f.app_data},    {"<mydoc>", &f.documents},
      {"<mymusic>", &f.music},    {"<mypictures>", &f.pictures}, {"<com>", &m.computer_name},
      {"<user>", &m.user_name},
  };
  for (const auto& [token, value] : tokens) text = ReplaceToken(std::move(text), token, *value);
  text_out = std::move(text);
}

void ApplicationPathsMacroProvider(void* object, const std::string& text_in,
                                   std::string& text_out) {
  if (object == nullptr || !HasToken(text_in)) return;
  const auto& m = *static_cast<const ApplicationPathMacros*>(object);
  std::string text = ReplaceToken(text_in, "<exe>", m.exe_folder);
  text = ReplaceToken(std::move(text), "<exen>", m.exe_path);
  text_out = ReplaceToken(std::move(text), "<data>", m.data_folder);
}

void AddStandardMacroProviders() {
  StandardProviders& s = Standard();
  std::lock_guard lock(s.mutex);
  if (s.added) return;
  {
    // Added again, the folders are asked for again.
    std::lock_guard system_lock(s.system_mutex);
    s.system_known = false;
  }
  s.application = QueryApplicationPathMacros();
  AddMacroProvider(InstallPathsMacroProvider, nullptr);
  AddMacroProvider(StandardSystemFoldersMacroProvider, &s);
  AddMacroProvider(ApplicationPathsMacroProvider, &s.application);
  s.added = true;
}

void RemoveStandardMacroProviders() {
  StandardProviders& s = Standard();
  std::lock_guard lock(s.mutex);
  if (!s.added) return;
  RemoveMacroProvider(InstallPathsMacroProvider, nullptr);
  RemoveMacroProvider(StandardSystemFoldersMacroProvider, &s);
  RemoveMacroProvider(ApplicationPathsMacroProvider, &s.application);
  s.added = false;
}

}  // namespace vantor
