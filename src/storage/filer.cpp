#include "storage/filer.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <new>
#include <system_error>
#include <vector>

#include "core/error_store.h"
#include "platform/files.h"
#include "storage/file_stream.h"
#include "storage/guarded_run.h"
#include "storage/memory_stream.h"

namespace vantor {
namespace {

bool FileExists(const std::string& file_name) {
  return platform::FileExists(file_name);
}

// Error 4: the system's error number and a message naming the file.
void FileOpenFailed(const std::string& file_name, int system_error) {
  SetFirstError(
      kErrFileOpen, system_error,
      "Cannot open file \"" + file_name + "\". " + std::generic_category().message(system_error));
}

bool OpenExisting(TFileStream& file, const std::string& file_name) {
  if (file.Open(file_name, FileOpen::kReadWrite, FileShare::kExclusive)) return true;
  FileOpenFailed(file_name, file.LastSystemError());
  return false;
}

// A name beside target that no other file has yet.
std::string TemporaryNameBeside(const std::string& target, int attempt) {
  static std::atomic<uint32_t> counter{0};
  const auto ticks =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const uint32_t unique = static_cast<uint32_t>(ticks ^ (ticks >> 32)) + 7919u * ++counter +
                          static_cast<uint32_t>(attempt);
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".~%08x.tmp", unique);
  return target + suffix;
}

}  // namespace

// --- TXFiler -----------------------------------------------------------------

TXFiler::TXFiler() : groups_(*this) {}

TXFiler::~TXFiler() = default;

void TXFiler::Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) {
  object_ = object;
  mode_ = mode;
  options_ = options;
  groups_.Clear();
}

bool TXFiler::Load(TStream& stream, IXProgress* progress, bool raise) {
  switch (ReadMode) {
    case TXFilerReadMode::frmAlternate:
      SetFirstError(kErrRead, 0, "alternate format", raise);
      return false;
    case TXFilerReadMode::frmReplace:
      for (const auto& group : groups_) group->ClearItems();
      break;
    case TXFilerReadMode::frmMerge:
      break;
  }
  return ReadFromStream(stream, progress, raise);
}

bool TXFiler::SaveFile(const std::string& file_name, IXProgress* progress, bool raise) {
  return RunGuarded(kErrWrite, raise, [&] {
    TFileStream file;
    std::string temporary;
    for (int attempt = 0; attempt < 16 && !file.IsOpen(); ++attempt) {
      temporary = TemporaryNameBeside(file_name, attempt);
      file.Open(temporary, FileOpen::kCreateNew, FileShare::kExclusive);
    }
    if (!file.IsOpen()) {
      FileOpenFailed(file_name, file.LastSystemError());
      return false;
    }
    bool ok = false;
    try {
      ok = WriteToStream(file, progress, false);
    } catch (...) {
      file.Close();
      platform::FileDelete(temporary);
      throw;
    }
    file.Close();
    if (!ok) {
      platform::FileDelete(temporary);
      return false;
    }
    // Only a complete container takes the old file's place.
    errno = 0;
    if (!platform::FileMove(temporary, file_name, true)) {
      const int reason = errno;
      platform::FileDelete(temporary);
      FileOpenFailed(file_name, reason);
      return false;
    }
    return true;
  });
}

bool TXFiler::UpdateFile(const std::string& file_name, IXProgress* progress, bool raise) {
  if (!FileExists(file_name)) return SaveFile(file_name, progress, raise);
  return RunGuarded(kErrWrite, raise, [&] {
    TFileStream file;
    return OpenExisting(file, file_name) && UpdateStream(file, progress, false);
  });
}

bool TXFiler::AppendToFile(const std::string& file_name, IXProgress* progress, bool raise) {
  if (!FileExists(file_name)) return SaveFile(file_name, progress, raise);
  return RunGuarded(kErrWrite, raise, [&] {
    TFileStream file;
    return OpenExisting(file, file_name) && AppendToStream(file, progress, false);
  });
}

bool TXFiler::ReadFromBytes(std::string_view bytes, IXProgress* progress, bool raise) {
  TReadOnlyMemoryStream stream(bytes.data(), bytes.size());
  return Load(stream, progress, raise);
}

std::string TXFiler::WriteToBytes(IXProgress* progress, bool raise) {
  TMemoryStream stream;
  if (!WriteToStream(stream, progress, raise)) return {};
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

bool TXFiler::UpdateBytes(std::string& bytes, IXProgress* progress, bool raise) {
  TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  if (!UpdateStream(stream, progress, raise)) return false;
  bytes.assign(stream.Bytes().begin(), stream.Bytes().end());
  return true;
}

bool TXFiler::AppendToBytes(std::string& bytes, IXProgress* progress, bool raise) {
  TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  if (!AppendToStream(stream, progress, raise)) return false;
  bytes.assign(stream.Bytes().begin(), stream.Bytes().end());
  return true;
}

// --- entry points ------------------------------------------------------------

namespace {

// A new filer of filer_class working on object; null without a class.
std::unique_ptr<TXFiler> AttachedFiler(const TXFilerClass& filer_class, TXPersistent* object,
                                       int32_t mode, const TXFilerOptions& options) {
  std::unique_ptr<TXFiler> filer = filer_class ? filer_class() : nullptr;
  if (filer) filer->Attach(object, mode, options);
  return filer;
}

}  // namespace

bool LoadFromStream(TStream& stream, const TXFilerClass& filer_class, TXPersistent* object,
                    bool raise, IXProgress* progress, const TXFilerOptions& options, int32_t mode) {
  ClearError();
  return RunGuarded(kErrRead, raise, [&] {
    std::unique_ptr<TXFiler> filer = AttachedFiler(filer_class, object, mode, options);
    if (!filer) return false;
    if (!filer->BeforeLoad()) return false;
    if (!filer->Load(stream, progress, false)) return false;
    return filer->AfterLoad();
  });
}

bool LoadFromFile(const std::string& file_name, const TXFilerClass& filer_class,
                  TXPersistent* object, bool raise, IXProgress* progress,
                  const TXFilerOptions& options, int32_t mode) {
  ClearError();
  if (!FileExists(file_name)) {
    SetFirstError(kErrFileNotFound, 0, file_name, raise);
    return false;
  }
  TFileStream file;
  if (!file.Open(file_name, FileOpen::kRead, FileShare::kDenyWrite)) {
    FileOpenFailed(file_name, file.LastSystemError());
    if (raise) RaiseLastError();
    return false;
  }
  return LoadFromStream(file, filer_class, object, raise, progress, options, mode);
}

bool SaveToStream(TStream& stream, const TXFilerClass& filer_class, TXPersistent* object,
                  bool raise, IXProgress* progress, const TXFilerOptions& options, int32_t mode) {
  ClearError();
  return RunGuarded(kErrWrite, raise, [&] {
    std::unique_ptr<TXFiler> filer = AttachedFiler(filer_class, object, mode, options);
    if (!filer) return false;
    if (!filer->BeforeSave()) return false;
    if (!filer->WriteToStream(stream, progress, false)) return false;
    return filer->AfterSave();
  });
}

bool SaveToFile(const std::string& file_name, const TXFilerClass& filer_class, TXPersistent* object,
                bool raise, IXProgress* progress, const TXFilerOptions& options, int32_t mode) {
  ClearError();
  return RunGuarded(kErrWrite, raise, [&] {
    std::unique_ptr<TXFiler> filer = AttachedFiler(filer_class, object, mode, options);
    if (!filer) return false;
    if (!filer->BeforeSave()) return false;
    if (!filer->SaveFile(file_name, progress, false)) return false;
    return filer->AfterSave();
  });
}

}  // namespace vantor
