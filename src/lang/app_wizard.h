// The language registry: every known language (built-in and downloaded), the
// sorted list of those offered to the user, the selection that feeds the current
// language (CurrentLg) and the language controls that show the list.
//
// Start-up: kLanguageAppID / kLanguageAppVer, AddLanguageStream for English, German and
// Croatian, then SelectLanguage(0), which is English (the default id 9 sorts first).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lang/ap_locale.h"
#include "lang/lg_header.h"

namespace vantor {

class TStream;
class TMemoryStream;
class TXLocaleComboBox;

class TXAppWizard {
 public:
  TXAppWizard();
  TXAppWizard(const TXAppWizard&) = delete;
  TXAppWizard& operator=(const TXAppWizard&) = delete;
  // Detaches the language controls; frees the headers and the downloaded streams.
  ~TXAppWizard();

  // The process-wide registry: the first one created, until it is destroyed.
  static TXAppWizard* Instance();

  // Identity every language file must carry.
  uint32_t AppID = kLanguageAppID;
  uint32_t AppVer = kLanguageAppVer;
  bool AllowReadOnly = false;
  // When not empty, only these ids (decimal text; text that does not parse counts
  // as 9) are offered, in this order before sorting.
  std::vector<std::string> AllowedLgIDs;
  // The id that sorts first.
  uint32_t DefaultLgID = kDefaultLgID;
  // Fired by SelectLanguage once the current language holds the new texts.
  std::function<void(TXAppWizard&)> OnLanguageChanged;

  // Reads the stream's language header and keeps it when the file is readable, has
  // this application's identity and a new LgID. The stream stays the caller's and
  // must outlive the registry. True when the language was added.
  bool AddLanguageStream(TStream& stream);
  // Adds every new language of a language list text (base64 language files with
  // their phrases). Answers how many were added; bad blocks are skipped silently.
  int AddLanguagesFromText(std::string_view text);
  // Recomputes the offered languages and refills the attached controls.
  void RebuildAvailableLanguages();
  // Makes the available language at `index` current (ignored when out of range).
  // A language that fails to load falls back to the first available language that
  // came from a stream.
  void SelectLanguage(int index);

  // Fills the box with the available languages and keeps it in step: the user's
  // pick selects that language. The box detaches itself when destroyed.
  void AttachLanguageControl(TXLocaleComboBox* box);
  void DetachLanguageControl(TXLocaleComboBox* box);

  const TXLgHeaderList& KnownLanguages() const { return known_; }
  const std::vector<TXLgHeader*>& AvailableLanguages() const { return available_; }
  // The known language with the id, or nullptr.
  TXLgHeader* FindLanguage(uint32_t lg_id) const;
  // Index of the language last selected, -1 before any selection.
  int SelectedIndex() const { return selected_index_; }
  size_t DownloadedStreamCount() const { return downloaded_.size(); }

 private:
  // Header mode read; the header keeps the stream when it is taken.
  bool TakeLanguage(std::unique_ptr<TXLgHeader> header, TStream& stream);
  void FillControl(TXLocaleComboBox& box) const;
  int CurrentAvailableIndex() const;

  TXLgHeaderList known_;
  std::vector<TXLgHeader*> available_;
  std::vector<std::unique_ptr<TMemoryStream>> downloaded_;
  std::vector<TXLocaleComboBox*> controls_;
  int selected_index_ = -1;
};

}  // namespace vantor
