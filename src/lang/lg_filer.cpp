#include "lang/lg_filer.h"

#include <functional>
#include <memory>

#include "core/error_store.h"
#include "lang/lg_header.h"
#include "storage/data_index.h"

namespace vantor {
namespace {

constexpr uint32_t kLanguageFileKind = 100;
constexpr char kLanguageTitle[] = "Language";
constexpr char kLanguageGroup[] = "Language";
constexpr char kWordsEntry[] = "Words";

TXLgProject* AsProject(TXPersistent* object) {
  return dynamic_cast<TXLgProject*>(object);
}

bool Fail(bool raise) {
  if (GetErrorCode() == 0) SetFirstError(kErrRead, 0, kLanguageGroup);
  if (raise) RaiseLastError();
  return false;
}

bool Load(const std::function<bool(const TXFilerClass&)>& entry_point, TXLgHeader& header,
          TXLgFilerMode mode, bool raise) {
  ClearError();
  if (mode == TXLgFilerMode::lfmFull && AsProject(&header) == nullptr) return Fail(raise);
  // The container filer reads a missing or damaged group as "nothing to read";
  // for a language that means an unusable file, so the group reports back.
  bool completed = false;
  const TXFilerClass filer_class = [&completed] {
    auto filer = std::make_unique<TXLgFiler>();
    filer->GroupCompleted = &completed;
    return std::unique_ptr<TXFiler>(std::move(filer));
  };
  if (!entry_point(filer_class)) return false;
  if (!completed) return Fail(raise);
  return true;
}

}  // namespace

TXLgFilerGroup::TXLgFilerGroup() {
  GroupName = kLanguageGroup;
  ItemHeaderKind = 4;
}

bool TXLgFilerGroup::FillRootIndex() {
  if (TXLgProject* project = AsProject(RootObject)) {
    DataIndex().Add(kWordsEntry).SetTarget(static_cast<TStream*>(&project->Words));
  }
  return true;
}

bool TXLgFilerGroup::BindRootData() {
  if (TXLgProject* project = AsProject(RootObject)) {
    project->Words.Clear();
    if (TXDataIndexItem* entry = DataIndex().DataIndex.Find(kWordsEntry)) {
      entry->Bind(static_cast<TStream*>(&project->Words));
    }
  }
  return true;
}

bool TXLgFilerGroup::AfterReadGroup() {
  if (Completed != nullptr) *Completed = true;
  return true;
}

TXLgFiler::TXLgFiler() {
  MaxInflated = kLanguageFileMaxInflated;
  IdentityTemplate.Kind = kLanguageFileKind;
  IdentityTemplate.SetTitle(kLanguageTitle);
}

void TXLgFiler::Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) {
  TXRStreamFiler::Attach(object, mode, options);
  auto* header = dynamic_cast<TXLgHeader*>(object);
  if (header == nullptr) return;
  IdentityTemplate.AppID = header->AppID;
  IdentityTemplate.AppVer = header->AppVer;
  TXLgProject* project = AsProject(object);
  if (mode == static_cast<int32_t>(TXLgFilerMode::lfmFull) && project != nullptr) {
    AddGroup<TXLgFilerGroup>(kLanguageGroup, project, &project->Items).Completed = GroupCompleted;
  } else if (mode == static_cast<int32_t>(TXLgFilerMode::lfmHeader)) {
    auto& group = AddGroup<TXLgFilerGroup>(kLanguageGroup, header, nullptr);
    group.ReadOptions.Exclude(froRootData);
    group.Completed = GroupCompleted;
  }
}

bool LoadLanguage(TStream& stream, TXLgHeader& header, TXLgFilerMode mode, bool raise) {
  return Load(
      [&](const TXFilerClass& filer_class) {
        return LoadFromStream(stream, filer_class, &header, raise, nullptr, {},
                              static_cast<int32_t>(mode));
      },
      header, mode, raise);
}

bool LoadLanguageFile(const std::string& file_name, TXLgHeader& header, TXLgFilerMode mode,
                      bool raise) {
  return Load(
      [&](const TXFilerClass& filer_class) {
        return LoadFromFile(file_name, filer_class, &header, raise, nullptr, {},
                            static_cast<int32_t>(mode));
      },
      header, mode, raise);
}

bool SaveLanguage(TStream& stream, TXLgProject& project, bool raise) {
  return SaveToStream(stream, FilerClassOf<TXLgFiler>(), &project, raise);
}

bool SaveLanguageFile(const std::string& file_name, TXLgProject& project, bool raise) {
  return SaveToFile(file_name, FilerClassOf<TXLgFiler>(), &project, raise);
}

}  // namespace vantor
