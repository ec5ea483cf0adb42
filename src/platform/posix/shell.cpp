// Shell links become freedesktop.org .desktop files. Exec carries the target
// and arguments for desktops that start the link; the X-Vantor- keys keep the
// exact fields, which Exec's quoting rules would otherwise blur on the way
// back.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/files.h"
#include "platform/ini_text.h"
#include "platform/shell.h"

extern char** environ;

namespace vantor::platform {
namespace {

constexpr std::string_view kSection = "Desktop Entry";

// Desktop-entry string escapes; keeps every value on its one line.
std::string EscapeValue(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.front() == ' ') out = "\\s" + out.substr(1);
  return out;
}

std::string UnescapeValue(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next == 's' ? ' ' : next;
  }
  return out;
}

// One Exec argument in the quoting the desktop-entry rules ask for.
std::string ExecQuoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string FindInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string folder(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

bool CreateShellLink(const std::string& link_path, const ShellLink& link) {
  std::string name = ExtractFileName(link_path);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  std::string text = "[Desktop Entry]\r\nType=Application\r\n";
  const auto add = [&text](const char* key, const std::string& value) {
    text += std::string(key) + "=" + EscapeValue(value) + "\r\n";
  };
  add("Name", name);
  add("Exec", ExecQuoted(link.target) + (link.arguments.empty() ? "" : " " + link.arguments));
  if (!link.working_folder.empty()) add("Path", link.working_folder);
  if (!link.description.empty()) add("Comment", link.description);
  if (!link.icon_file.empty()) add("Icon", link.icon_file);
  add("X-Vantor-Target", link.target);
  add("X-Vantor-Arguments", link.arguments);
  add("X-Vantor-IconIndex", std::to_string(link.icon_index));
  // A link that was never stored is no shortcut the user will find.
  return WriteFileReplacing(
      link_path,
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool ReadShellLink(const std::string& link_path, ShellLink& link) {
  FileHandle file;
  if (!file.Open(link_path, FileOpen::kRead, FileShare::kDenyNone)) return false;
  std::string text;
  char buffer[4096];
  // A link is a few hundred bytes; a bound keeps a wrong file from costing much.
  for (int64_t n; text.size() < (1 << 20) && (n = file.Read(buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
  }
  const auto get = [&](std::string_view key) {
    const auto value = IniReadString(text, kSection, key);
    return value ? UnescapeValue(*value) : std::string();
  };
  if (!IniReadString(text, kSection, "X-Vantor-Target")) return false;
  link.target = get("X-Vantor-Target");
  link.arguments = get("X-Vantor-Arguments");
  link.working_folder = get("Path");
  link.description = get("Comment");
  link.icon_file = get("Icon");
  link.icon_index = std::atoi(get("X-Vantor-IconIndex").c_str());
  return true;
}

void NotifyFileCreated(const std::string&) {}

void NotifyFolderChanged(const std::string&) {}

namespace {
std::atomic<unsigned> association_notifications{0};
}  // namespace

void NotifyAssociationsChanged() {
  ++association_notifications;
}

unsigned AssociationNotificationCount() {
  return association_notifications;
}

bool ShellOpen(const std::string& file, const std::string& parameters, const std::string& verb) {
  // xdg-open knows one verb and takes no parameters for the opened file.
  if (verb != "open" || !parameters.empty() || file.empty()) return false;
  std::string opener = FindInPath("xdg-open");
  if (opener.empty()) return false;
  std::string target = file;
  char* argv[] = {opener.data(), target.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vantor::platform
