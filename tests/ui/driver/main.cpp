// vantor-uidriver: drives another process's windows through window messages
// only, from a short script, so that each user-interface flow is a few lines.
// Each step is one line: a verb and its words, listed in kVerbs below, which
// is also what --help prints.
#include <windows.h>
// windows.h first: the others build on its types.
#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "held_mutexes.h"
#include "input.h"
#include "platform/win32/wide_text.h"
#include "remote_list.h"
#include "remote_tree.h"
#include "screenshot.h"
#include "script_words.h"
#include "window_search.h"

namespace vantor::uidriver {
namespace {

using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;
using Words = std::vector<std::string>;

constexpr int kDefaultWaitMs = 10000;

struct Session {
  HWND current = nullptr;  // the window the steps act on, chosen by `find`
  std::string error;
  HeldMutexes mutexes;

  bool Fail(std::string why) {
    error = std::move(why);
    return false;
  }
};

int Number(const std::string& word) {
  return std::atoi(word.c_str());
}

int WaitMs(const Words& w, size_t at) {
  return w.size() > at ? Number(w[at]) : kDefaultWaitMs;
}

bool Find(Session& s, const Words& w) {
  const std::wstring class_name = Utf8ToWide(w[1]), caption = Utf8ToWide(w[2]);
  HWND found = nullptr;
  if (!WaitFor(WaitMs(w, 3),
               [&] { return (found = FindTopLevel(class_name, caption)) != nullptr; }))
    return s.Fail("no such window");
  s.current = found;
  return true;
}

bool Gone(Session& s, const Words& w) {
  HWND window = s.current;
  return WaitFor(WaitMs(w, 1), [&] { return !::IsWindow(window) || !::IsWindowVisible(window); }) ||
         s.Fail("the window is still there");
}

bool Hold(Session& s, const Words& w) {
  return s.mutexes.Hold(w[1], s.error);
}

bool Release(Session& s, const Words& w) {
  return s.mutexes.Release(w[1], s.error);
}

bool Caption(Session& s, const Words& w) {
  const std::wstring text = WindowText(s.current);
  return text == Utf8ToWide(w[1]) || s.Fail("caption is \"" + WideToUtf8(text) + "\"");
}

bool Text(Session& s, const Words& w) {
  return Child(s.current, Utf8ToWide(w[1]), Utf8ToWide(w[2])) != nullptr ||
         s.Fail("no child shows it");
}

bool Wait(Session& s, const Words& w) {
  const std::wstring class_name = Utf8ToWide(w[1]), text = Utf8ToWide(w[2]);
  return WaitFor(WaitMs(w, 3),
                 [&] { return FirstVisibleChild(s.current, class_name, text) != nullptr; }) ||
         s.Fail("no visible child showed it in time");
}

bool Hidden(Session& s, const Words& w) {
  return FirstVisibleChild(s.current, Utf8ToWide(w[1]), Utf8ToWide(w[2])) == nullptr ||
         s.Fail("a visible child shows it");
}

bool Press(Session& s, const std::string& key, bool alt) {
  return PressKey(s.current, key, alt) || s.Fail("unknown key");
}

bool Key(Session& s, const Words& w) {
  return Press(s, w[1], false);
}

bool AltKey(Session& s, const Words& w) {
  return Press(s, w[1], true);
}

bool ClickOrCheck(Session& s, const std::string& text, bool check) {
  HWND button = Child(s.current, L"Button", Utf8ToWide(text));
  if (button == nullptr) return s.Fail("no such button");
  ClickButton(button, check);
  return true;
}

bool Click(Session& s, const Words& w) {
  return ClickOrCheck(s, w[1], false);
}

bool Check(Session& s, const Words& w) {
  return ClickOrCheck(s, w[1], true);
}

bool Type(Session& s, const Words& w) {
  // A hidden edit is nobody's to type into.
  HWND edit = FirstVisibleChild(s.current, L"Edit", L"");
  if (edit == nullptr) return s.Fail("no edit");
  ReplaceText(edit, Utf8ToWide(w[1]));
  return true;
}

HWND ComboBox(const Session& s, const std::string& index) {
  return Child(s.current, L"ComboBox", L"", Number(index));
}

bool Combo(Session& s, const Words& w) {
  HWND combo = ComboBox(s, w[1]);
  if (combo == nullptr) return s.Fail("no such combo box");
  return SelectComboItem(combo, Utf8ToWide(w[2])) || s.Fail("no such item");
}

bool Drop(Session& s, const Words& w) {
  HWND combo = ComboBox(s, w[1]);
  if (combo == nullptr) return s.Fail("no such combo box");
  DropComboList(combo);
  return true;
}

bool Tick(Session& s, const Words& w) {
  HWND list = Child(s.current, WC_LISTVIEWW, L"");
  if (list == nullptr) return s.Fail("no list view");
  return ToggleListCheck(list, Number(w[1]), s.error);
}

bool Tree(Session& s, const Words& w) {
  HWND tree = FirstVisibleChild(s.current, WC_TREEVIEWW, L"");
  if (tree == nullptr) return s.Fail("no tree view");
  return SelectTreePath(tree, Utf8ToWide(w[1]), s.error);
}

bool Shot(Session& s, const Words& w) {
  return SaveWindowPng(s.current, Utf8ToWide(w[1])) || s.Fail("the screenshot failed");
}

LRESULT SendWords(HWND target, const Words& w) {
  return ::SendMessageW(target, static_cast<UINT>(Number(w[2])),
                        static_cast<WPARAM>(std::atoll(w[3].c_str())),
                        static_cast<LPARAM>(std::atoll(w[4].c_str())));
}

bool Send(Session& s, const Words& w) {
  HWND target = Child(s.current, Utf8ToWide(w[1]), L"");
  if (target == nullptr) return s.Fail("no such child");
  return SendWords(target, w) != 0 || s.Fail("the message was not answered");
}

// A sent message overtakes the keys and clicks the driver posted before it,
// so a query about their effect asks again until it is answered.
bool Until(Session& s, const Words& w) {
  HWND target = Child(s.current, Utf8ToWide(w[1]), L"");
  if (target == nullptr) return s.Fail("no such child");
  return WaitFor(5000, [&] { return SendWords(target, w) != 0; }) ||
         s.Fail("the message was not answered within 5000 ms");
}

bool Close(Session& s, const Words&) {
  ::PostMessageW(s.current, WM_CLOSE, 0, 0);
  return true;
}

struct Verb {
  const char* name;
  // Words after the verb; those in [brackets] may be left out, the others are
  // required, so this also says how many words the step needs.
  const char* arguments;
  bool needs_window;
  // Lines after the first are indented under it.
  const char* help;
  bool (*run)(Session&, const Words&);
};

constexpr Verb kVerbs[] = {
    {"find", "CLASS|* CAPTION|* [MS]", false,
     "wait (bounded, default 10000 ms) for a visible\n"
     "top-level window; it becomes the current one",
     Find},
    {"caption", "TEXT", true, "the current window's caption is TEXT", Caption},
    {"text", "CLASS TEXT", true, "a child of that class shows TEXT ('&' ignored)", Text},
    {"wait", "CLASS TEXT [MS]", true,
     "wait (bounded, default 10000 ms) until a visible\n"
     "child of that class shows TEXT",
     Wait},
    {"hidden", "CLASS TEXT", true, "no visible child of that class shows TEXT", Hidden},
    {"click", "TEXT", true, "click the button showing TEXT ('&' ignored)", Click},
    {"key", "escape|enter|tab|CHAR", true,
     "a key pressed on the current window (CHAR: one\n"
     "letter, typed)",
     Key},
    {"altkey", "CHAR", true, "CHAR typed with Alt held, on the current window", AltKey},
    {"check", "TEXT", true, "tick/untick the check box showing TEXT", Check},
    {"type", "TEXT", true, "replace the text of the first visible edit", Type},
    {"combo", "INDEX ITEM", true, "choose ITEM in the INDEX-th combo box (0-based)", Combo},
    {"drop", "INDEX", true, "open and close the INDEX-th combo box's list", Drop},
    {"tick", "INDEX", true, "toggle the check of item INDEX of the first list view", Tick},
    {"tree", "CAPTION/CAPTION/...", true,
     "select an item of the first visible tree view by\n"
     "the captions from a root item down ('*' and '?'\n"
     "match as in file names, case ignored), opening\n"
     "each item on the way as a click on its button would",
     Tree},
    {"shot", "PATH", true,
     "save a PNG of the current window once its\n"
     "painting has settled (bounded)",
     Shot},
    {"send", "CLASS MSG WPARAM LPARAM", true,
     "send a message to the first child of that class\n"
     "(an answer of 0 fails the step)",
     Send},
    {"until", "CLASS MSG WPARAM LPARAM", true,
     "send a query like send, again until it is answered\n"
     "(bounded, 5000 ms); for messages without side effects",
     Until},
    {"close", "", true, "ask the current window to close (WM_CLOSE)", Close},
    {"gone", "[MS]", false,
     "wait (bounded, default 10000 ms) until the current\n"
     "window is gone",
     Gone},
    {"hold", "NAME", false,
     "own the named mutex NAME, as a running program\n"
     "would, until release NAME or the script's end",
     Hold},
    {"release", "NAME", false, "give up the mutex NAME taken by hold", Release},
};

size_t RequiredWords(const Verb& verb) {
  size_t count = 1;  // the verb itself
  for (const std::string& word : SplitWords(verb.arguments))
    if (word.front() != '[') ++count;
  return count;
}

std::string Usage() {
  constexpr size_t kHelpColumn = 32;
  std::string usage =
      "usage: vantor-uidriver SCRIPT [LOG]   one step per line; a line starting with '#' is a "
      "comment\n"
      "\n"
      "Steps (words split at blanks; \"double quotes\" keep blanks together):\n";
  for (const Verb& verb : kVerbs) {
    std::string line = std::string("  ") + verb.name;
    if (*verb.arguments != '\0') line += std::string(" ") + verb.arguments;
    line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
    for (const char* c = verb.help; *c != '\0'; ++c) {
      line += *c;
      if (*c == '\n') line += std::string(kHelpColumn, ' ');
    }
    usage += line + "\n";
  }
  usage += "Exits 0 when every step succeeded, 1 at the first failure (named in LOG or stderr).\n";
  return usage;
}

bool Step(Session& session, const Words& words) {
  for (const Verb& verb : kVerbs) {
    if (words[0] != verb.name) continue;
    if (verb.needs_window && (session.current == nullptr || !::IsWindow(session.current)))
      return session.Fail("no current window");
    if (words.size() < RequiredWords(verb)) return session.Fail("too few words");
    return verb.run(session, words);
  }
  return session.Fail("unknown step");
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The PNG encoder is a COM object.
class ComApartment {
 public:
  ComApartment() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (initialised_) ::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

int Run(int argc, wchar_t** argv) {
  if (argc == 2 && (std::wstring(argv[1]) == L"--help" || std::wstring(argv[1]) == L"-h")) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (argc < 2) {
    std::fputs(Usage().c_str(), stderr);
    return 2;
  }
  std::unique_ptr<std::FILE, FileCloser> log_file;
  if (argc > 2) {
    std::FILE* opened = nullptr;
    if (_wfopen_s(&opened, argv[2], L"w") == 0) log_file.reset(opened);
  }
  std::FILE* log = log_file ? log_file.get() : stderr;
  ComApartment com;
  std::ifstream script{std::filesystem::path(argv[1])};
  if (!script) {
    std::fprintf(log, "cannot read the script\n");
    return 2;
  }
  Session session;
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const Words words = SplitWords(line);
    if (words.empty()) continue;
    if (!Step(session, words)) {
      std::fprintf(log, "line %d (%s): %s\n", number, line.c_str(), session.error.c_str());
      return 1;
    }
    std::fprintf(log, "ok: %s\n", line.c_str());
  }
  return 0;
}

}  // namespace
}  // namespace vantor::uidriver

int wmain(int argc, wchar_t** argv) {
  return vantor::uidriver::Run(argc, argv);
}
