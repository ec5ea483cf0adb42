// Reading and writing language files.
//
// A language file is a container (Kind 100, the application's AppID and AppVer,
// Title "Language") with one group "Language": header 0 holds the language project
// (-3), a data index naming "Words" at slot 2 (-6) and the word list (-2); each
// binary item follows as a header of its own (kind 4).
#pragma once

#include <cstdint>
#include <string>

#include "storage/stream_filer.h"
#include "storage/stream_filer_group.h"

namespace vantor {

class TStream;
class TXLgHeader;
class TXLgProject;

enum class TXLgFilerMode : int32_t {
  lfmFull = 0,    // a TXLgProject: header, word list and binary items
  lfmHeader = 1,  // any TXLgHeader: only the header is read
};

// The group "Language": the word list travels as the root's data entry "Words".
class TXLgFilerGroup : public TXRStreamItemsFilerGroup {
 public:
  TXLgFilerGroup();

  bool FillRootIndex() override;
  bool BindRootData() override;
  bool AfterReadGroup() override;

  // Set once the whole group (root, words, items) was read.
  bool* Completed = nullptr;
};

// The group "Languages" of a setup script's language items.
class TXLgsFilerGroup : public TXRStreamItemsFilerGroup {
 public:
  TXLgsFilerGroup() { GroupName = "Languages"; }
};

// The most a language file may inflate to in all: its texts are a few hundred
// kilobytes and its pictures a few megabytes, so 64 MiB leaves ample room
// while a forged file cannot make the installer allocate more.
inline constexpr int64_t kLanguageFileMaxInflated = int64_t{64} << 20;

class TXLgFiler : public TXRStreamFiler {
 public:
  // Reads at most kLanguageFileMaxInflated.
  TXLgFiler();

  // Mode 0 with a TXLgProject, or mode 1 with any TXLgHeader, creates the group
  // "Language"; any other combination creates none. The identity's AppID and
  // AppVer come from the language object.
  void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override;

  // Handed to the group (see TXLgFilerGroup::Completed).
  bool* GroupCompleted = nullptr;
};

// Loads a language file into `header` (a TXLgProject for lfmFull). The file must
// carry Kind 100, Title "Language" and the header's AppID and AppVer, and its
// group "Language" must be readable (a damaged word list or binary item counts as
// unreadable). False with the reason in the last-error store.
bool LoadLanguage(TStream& stream, TXLgHeader& header, TXLgFilerMode mode, bool raise = false);
bool LoadLanguageFile(const std::string& file_name, TXLgHeader& header, TXLgFilerMode mode,
                      bool raise = false);
// Writes the project as a new language file.
bool SaveLanguage(TStream& stream, TXLgProject& project, bool raise = false);
bool SaveLanguageFile(const std::string& file_name, TXLgProject& project, bool raise = false);

}  // namespace vantor
