#include "lang/app_wizard.h"

#include <algorithm>
#include <charconv>

#include "lang/base64.h"
#include "lang/language_listeners.h"
#include "lang/lg.h"
#include "lang/lg_filer.h"
#include "lang/locale_combo_box.h"
#include "lang/tagged_text.h"
#include "platform/text_case.h"
#include "storage/memory_stream.h"

namespace vantor {
namespace {

TXAppWizard* g_instance = nullptr;

// An allowed id as the registry reads it: decimal, or hexadecimal after "$" or
// "0x"; anything else counts as the default language 9.
uint32_t ParseAllowedId(std::string_view text) {
  int base = 10;
  if (text.starts_with("$")) {
    text.remove_prefix(1);
    base = 16;
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  uint32_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    return kDefaultLgID;
  }
  return value;
}

}  // namespace

TXAppWizard::TXAppWizard() {
  if (g_instance == nullptr) g_instance = this;
}

TXAppWizard::~TXAppWizard() {
  for (TXLocaleComboBox* box : controls_) box->registry_ = nullptr;
  if (g_instance == this) g_instance = nullptr;
}

TXAppWizard* TXAppWizard::Instance() {
  return g_instance;
}

TXLgHeader* TXAppWizard::FindLanguage(uint32_t lg_id) const {
  for (const auto& header : known_) {
    if (header->LgID == lg_id) return header.get();
  }
  return nullptr;
}

bool TXAppWizard::TakeLanguage(std::unique_ptr<TXLgHeader> header, TStream& stream) {
  header->AppID = AppID;
  header->AppVer = AppVer;
  const int64_t size = stream.Size();
  if (size <= 0) return false;
  if (!LoadLanguage(stream, *header, TXLgFilerMode::lfmHeader)) return false;
  if (FindLanguage(header->LgID) != nullptr) return false;
  header->Stream = &stream;
  available_.push_back(header.get());
  known_.push_back(std::move(header));
  RebuildAvailableLanguages();
  return true;
}

bool TXAppWizard::AddLanguageStream(TStream& stream) {
  return TakeLanguage(std::make_unique<TXLgHeader>(), stream);
}

int TXAppWizard::AddLanguagesFromText(std::string_view text) {
  int added = 0;
  for (const TXLanguageBlock& block : ParseLanguageList(text)) {
    std::vector<uint8_t> bytes;
    if (!Base64Decode(block.Xlg, bytes) || bytes.empty()) continue;
    auto buffer = std::make_unique<TMemoryStream>(std::move(bytes));
    auto header = std::make_unique<TXLgHeader>();
    header->PhrasesText = block.Phrases;
    if (!TakeLanguage(std::move(header), *buffer)) continue;
    downloaded_.push_back(std::move(buffer));
    ++added;
  }
  return added;
}

void TXAppWizard::RebuildAvailableLanguages() {
  available_.clear();
  for (const std::string& text : AllowedLgIDs) {
    const uint32_t id = ParseAllowedId(text);
    for (const auto& header : known_) {
      if (header->LgID == id &&
          std::find(available_.begin(), available_.end(), header.get()) == available_.end()) {
        available_.push_back(header.get());
      }
    }
  }
  if (available_.empty()) {
    for (const auto& header : known_) available_.push_back(header.get());
  }
  std::stable_sort(available_.begin(), available_.end(),
                   [this](const TXLgHeader* a, const TXLgHeader* b) {
                     const bool a_first = a->LgID == DefaultLgID;
                     const bool b_first = b->LgID == DefaultLgID;
                     if (a_first != b_first) return a_first;
                     return platform::LowerCaseText(a->Name) < platform::LowerCaseText(b->Name);
                   });
  for (TXLocaleComboBox* box : controls_) FillControl(*box);
}

int TXAppWizard::CurrentAvailableIndex() const {
  const uint32_t current = CurrentLg().GetLgID();
  for (size_t i = 0; i < available_.size(); ++i) {
    if (available_[i]->LgID == current) return static_cast<int>(i);
  }
  return -1;
}

void TXAppWizard::FillControl(TXLocaleComboBox& box) const {
  box.Clear();
  for (const TXLgHeader* header : available_) box.AddLanguageId(header->LgID);
  box.SetItemIndex(CurrentAvailableIndex());
}

void TXAppWizard::AttachLanguageControl(TXLocaleComboBox* box) {
  if (box == nullptr) return;
  if (box->registry_ != nullptr && box->registry_ != this) {
    box->registry_->DetachLanguageControl(box);
  }
  if (std::find(controls_.begin(), controls_.end(), box) == controls_.end()) {
    controls_.push_back(box);
  }
  box->registry_ = this;
  FillControl(*box);
}

void TXAppWizard::DetachLanguageControl(TXLocaleComboBox* box) {
  std::erase(controls_, box);
  if (box != nullptr && box->registry_ == this) box->registry_ = nullptr;
}

void TXAppWizard::SelectLanguage(int index) {
  if (index < 0 || index >= static_cast<int>(available_.size())) return;
  BeginLanguageUpdate();
  try {
    TXLgProject project;
    project.AppID = AppID;
    project.AppVer = AppVer;
    const auto load = [&](TXLgHeader& header) {
      if (header.Stream != nullptr)
        return LoadLanguage(*header.Stream, project, TXLgFilerMode::lfmFull);
      return LoadLanguageFile(header.FileName, project, TXLgFilerMode::lfmFull);
    };
    TXLgHeader* chosen = available_[static_cast<size_t>(index)];
    bool loaded = load(*chosen);
    if (!loaded) {
      // A broken (downloaded) language falls back to a built-in one.
      project.PhrasesText.clear();
      project.Words.Clear();
      project.Items.Clear();
      for (size_t i = 0; i < available_.size(); ++i) {
        if (available_[i]->Stream != nullptr) {
          index = static_cast<int>(i);
          chosen = available_[i];
          loaded = load(*chosen);
          break;
        }
      }
    }
    if (!loaded) {
      project.Words.Clear();
      project.Items.Clear();
    }
    TXLg& lg = CurrentLg();
    lg.Clear();
    for (int i = 0; i < project.Items.Count(); ++i) {
      TXBI& item = project.Items[i];
      lg.AddLgItem(item.GetDisplayName(), item.DataObject());
      item.DataObject().Clear();  // the project's copy is not needed any more
    }
    lg.LoadWords(project.Words, true);
    lg.SetPhrases(loaded ? chosen->PhrasesText : std::string());
    selected_index_ = loaded ? index : -1;
    if (OnLanguageChanged) OnLanguageChanged(*this);
  } catch (...) {
    // The registry keeps what it had; the listeners still hear of the change below.
  }
  for (TXLocaleComboBox* box : controls_) box->SetItemIndex(selected_index_);
  EndLanguageUpdate(true);
}

}  // namespace vantor
