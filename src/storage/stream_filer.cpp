#include "storage/stream_filer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/error_store.h"
#include "storage/guarded_run.h"
#include "storage/inflate_budget.h"
#include "storage/stream_filer_group.h"

namespace vantor {
namespace {

// Opening the container takes the first fifth of the caller's progress; the
// groups share the rest (WriteGroups, ReadFromStream).
IXProgress* OpenShare(IXProgress* progress) {
  return progress != nullptr ? progress->StartChild(20) : nullptr;
}

// Runs a container operation of the filer: EXError leaves it early (the
// reason is recorded); other exceptions record `code`. With raise the failure
// is thrown on.
template <class Body>
bool RunContainerWork(TXRStream& container, int32_t code, bool raise, Body&& body) {
  const bool ok = CatchToResult(code, body);
  container.Close();
  return FinishResult(ok, code, raise);
}

int32_t StreamGroupCount(const TXFilerGroupList& groups) {
  int32_t count = 0;
  for (const auto& group : groups) {
    if (dynamic_cast<TXRStreamFilerGroup*>(group.get())) ++count;
  }
  return count;
}

}  // namespace

TXRStreamFiler::TXRStreamFiler() {
  ContainerFactory = [] { return std::make_unique<TXQStream>(); };
  IdentityTemplate.Version = 0;
}

TXRStreamFiler::~TXRStreamFiler() = default;

bool TXRStreamFiler::IdentityTemplateIsEmpty() const {
  const TXRFileHeader& t = IdentityTemplate;
  return t.Kind == 0 && t.AppID == 0 && t.AppVer == 0 && t.Param1 == 0 && t.Param2 == 0 &&
         t.Title[0] == 0;
}

void TXRStreamFiler::CheckHeader(TXRStream& sender, bool& accept) const {
  try {
    if (IdentityTemplateIsEmpty()) return;
    const TXRFileHeader& header = sender.FileHeader();
    const TXRFileHeader& t = IdentityTemplate;
    bool same = header.Kind == t.Kind && header.AppID == t.AppID && header.AppVer == t.AppVer &&
                header.Param1 == t.Param1 && header.Param2 == t.Param2;
    if (same && t.Title[0] != 0) {
      const size_t length = std::min<size_t>(t.Title[0], kRShortStringMax);
      same = header.Title[0] == t.Title[0] &&
             std::memcmp(header.Title.data() + 1, t.Title.data() + 1, length) == 0;
    }
    if (!same) {
      SetFirstError(kErrVersionMismatch, 0, "file identity");
      accept = false;
    }
  } catch (...) {
    accept = false;
  }
}

std::unique_ptr<TXRStream> TXRStreamFiler::NewContainer(bool check_identity) {
  std::unique_ptr<TXRStream> container = ContainerFactory ? ContainerFactory() : nullptr;
  if (!container) throw EStreamError("no container class");
  if (check_identity) {
    container->OnCheckHeader = [this](TXRStream& sender, bool& accept) {
      CheckHeader(sender, accept);
    };
  }
  return container;
}

void TXRStreamFiler::WriteGroups(TXRStream& container, IXProgress* progress) {
  IXProgress* share = progress ? progress->StartChild(80) : nullptr;
  if (share) share->SetMax(std::max(1, StreamGroupCount(Groups())));
  for (const auto& group : Groups()) {
    auto* stream_group = dynamic_cast<TXRStreamFilerGroup*>(group.get());
    if (!stream_group) continue;
    stream_group->WriteGroup(container, share ? share->StartStep() : nullptr);
  }
  if (share) share->Finish();
}

bool TXRStreamFiler::ReadFromStream(TStream& stream, IXProgress* progress, bool raise) {
  std::unique_ptr<TXRStream> container = NewContainer(true);
  TXInflateBudget budget(MaxInflated);
  return RunContainerWork(*container, kErrRead, raise, [&] {
    container->Open(stream, rmRead, true, OpenShare(progress), BaseOffset);
    // Judged by the walk itself: a dropped record may have recorded its own
    // code before the missing end record was noticed.
    if (Strict && !container->Complete()) SetError(kErrEndRecordMissing, 0, "", true);
    IXProgress* share = progress ? progress->StartChild(80) : nullptr;
    if (share) share->SetMax(std::max(1, StreamGroupCount(Groups())));
    for (const auto& group : Groups()) {
      auto* stream_group = dynamic_cast<TXRStreamFilerGroup*>(group.get());
      if (!stream_group) continue;
      // A group that is missing or cannot be read leaves its objects as they
      // are; its reason stays recorded.
      stream_group->ReadGroup(*container, share ? share->StartStep() : nullptr);
      // A group is skipped when it is damaged, but data built to inflate past
      // its bounds is an attack on the reader: nothing of the file is used.
      if (budget.Refused()) SetFirstError(kErrRead, 0, "data inflates past its bound", true);
    }
    if (share) share->Finish();
    return true;
  });
}

bool TXRStreamFiler::WriteToStream(TStream& stream, IXProgress* progress, bool raise) {
  std::unique_ptr<TXRStream> container = NewContainer(false);
  container->SetIdentity(IdentityTemplate);
  return RunContainerWork(*container, kErrWrite, raise, [&] {
    container->Open(stream, rmCreate | rmWrite, true, OpenShare(progress), BaseOffset);
    WriteGroups(*container, progress);
    return true;
  });
}

bool TXRStreamFiler::UpdateStream(TStream& stream, IXProgress* progress, bool raise) {
  std::unique_ptr<TXRStream> container = NewContainer(true);
  TXInflateBudget budget(MaxInflated);  // the directory walk inflates group data
  container->SetIdentity(IdentityTemplate);
  return RunContainerWork(*container, kErrWrite, raise, [&] {
    const int64_t size = stream.Size();
    const bool fresh = size >= 0 && size <= BaseOffset;
    container->Open(stream, rmRead | rmWrite | rmOpenOrCreate, true, OpenShare(progress),
                    BaseOffset);
    if (Strict && !fresh && !container->Complete()) {
      SetError(kErrEndRecordMissing, 0, "", true);
    }
    WriteGroups(*container, progress);
    return true;
  });
}

bool TXRStreamFiler::AppendToStream(TStream& stream, IXProgress* progress, bool raise) {
  std::unique_ptr<TXRStream> container = NewContainer(true);
  container->SetIdentity(IdentityTemplate);
  return RunContainerWork(*container, kErrWrite, raise, [&] {
    container->OpenAppend(stream, rmOpenOrCreate | rmRead | rmWrite, true, OpenShare(progress),
                          BaseOffset);
    WriteGroups(*container, progress);
    return true;
  });
}

}  // namespace vantor
