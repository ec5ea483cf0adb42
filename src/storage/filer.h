// Filers map an object tree onto a container and back. A filer lives for one
// load or save: an entry point creates it, Attach gives it the object (and
// lets the subclass create its groups), it reads or writes, and it is freed.
// The objects being filed are never owned by the filer.
//
//   class TXInstallFiler : public TXRStreamFiler {
//    public:
//     TXInstallFiler() { Strict = true; }
//     void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options) override {
//       TXRStreamFiler::Attach(object, mode, options);
//       AddGroup<TXInstallFilerGroup>("Data", object, &install->Items);
//     }
//   };
//   LoadFromFile("setup.dat", FilerClassOf<TXInstallFiler>(), &install);
//
// Entry points answer false on failure with the reason in the last-error
// store: 31 file to load missing, 4 file cannot be opened or created (Value:
// the system's error number), otherwise the first code recorded by the
// container or the filer, or 44 (load) / 45 (save); with `raise` they throw
// EXError instead.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "async/progress_interface.h"
#include "storage/filer_group.h"
#include "storage/persistent.h"
#include "storage/stream.h"

namespace vantor {

// Eight values copied from the caller of an entry point; carried, never
// interpreted by the container filers.
struct TXFilerOptions {
  std::array<uint32_t, 8> Values{};
  bool operator==(const TXFilerOptions&) const = default;
};

enum class TXFilerReadMode : uint8_t {
  frmReplace = 0,    // every group's item collection is emptied first
  frmMerge = 1,      // items are added to what the collections hold
  frmAlternate = 2,  // another format; container filers refuse it (44)
};

class TXFiler {
 public:
  TXFiler();
  TXFiler(const TXFiler&) = delete;
  TXFiler& operator=(const TXFiler&) = delete;
  virtual ~TXFiler();

  // Remembers object, mode and options and empties the group list; subclasses
  // then add their groups.
  virtual void Attach(TXPersistent* object, int32_t mode, const TXFilerOptions& options);

  TXPersistent* Object() const { return object_; }
  int32_t Mode() const { return mode_; }
  const TXFilerOptions& Options() const { return options_; }
  TXFilerGroupList& Groups() { return groups_; }
  const TXFilerGroupList& Groups() const { return groups_; }

  TXFilerReadMode ReadMode = TXFilerReadMode::frmReplace;
  // Where the container starts inside the stream.
  int64_t BaseOffset = 0;

  // Creates a group of class G, names it (an empty name keeps the class's
  // own), gives it the root object and item collection, and adds it.
  template <class G, class... Args>
  G& AddGroup(std::string name, TXPersistent* root, TXPersistent* items, Args&&... args) {
    auto group = std::make_unique<G>(std::forward<Args>(args)...);
    if (!name.empty()) group->GroupName = std::move(name);
    group->RootObject = root;
    group->Items = items;
    return static_cast<G&>(groups_.Add(std::move(group)));
  }

  // --- hooks ------------------------------------------------------------------
  virtual bool BeforeLoad() { return true; }
  virtual bool AfterLoad() { return true; }
  virtual bool BeforeSave() { return true; }
  virtual bool AfterSave() { return true; }

  // --- reading and writing -------------------------------------------------------
  // Reads according to the read mode (empties the collections first, merges,
  // or refuses the alternate format).
  bool Load(TStream& stream, IXProgress* progress = nullptr, bool raise = false);
  virtual bool ReadFromStream(TStream& stream, IXProgress* progress, bool raise) = 0;
  virtual bool WriteToStream(TStream& stream, IXProgress* progress, bool raise) = 0;
  // Writes the groups into an existing container in the stream (or a new one
  // when the stream is empty) / appends them without reading its directory.
  virtual bool UpdateStream(TStream& stream, IXProgress* progress, bool raise) = 0;
  virtual bool AppendToStream(TStream& stream, IXProgress* progress, bool raise) = 0;

  // A missing file is saved as new. An existing one is changed in place: the
  // container stays complete after every group and header written.
  bool UpdateFile(const std::string& file_name, IXProgress* progress = nullptr, bool raise = false);
  bool AppendToFile(const std::string& file_name, IXProgress* progress = nullptr,
                    bool raise = false);
  // Writes a new file: into a temporary file beside it, which replaces the
  // old one only once everything was written.
  bool SaveFile(const std::string& file_name, IXProgress* progress = nullptr, bool raise = false);

  // Byte-string variants over a memory stream.
  bool ReadFromBytes(std::string_view bytes, IXProgress* progress = nullptr, bool raise = false);
  // The bytes written, empty on failure.
  std::string WriteToBytes(IXProgress* progress = nullptr, bool raise = false);
  bool UpdateBytes(std::string& bytes, IXProgress* progress = nullptr, bool raise = false);
  bool AppendToBytes(std::string& bytes, IXProgress* progress = nullptr, bool raise = false);

 private:
  TXPersistent* object_ = nullptr;
  int32_t mode_ = 0;
  TXFilerOptions options_;
  TXFilerGroupList groups_;
};

// Creates a new filer of some class.
using TXFilerClass = std::function<std::unique_ptr<TXFiler>()>;
template <class F>
TXFilerClass FilerClassOf() {
  return [] { return std::unique_ptr<TXFiler>(std::make_unique<F>()); };
}

// Each creates a filer of the class, attaches the object, runs the hooks
// around the read or write and frees the filer. The after-hook runs only when
// the read or write succeeded.
bool LoadFromStream(TStream& stream, const TXFilerClass& filer_class, TXPersistent* object,
                    bool raise = false, IXProgress* progress = nullptr,
                    const TXFilerOptions& options = {}, int32_t mode = 0);
// 31 (file name as text) when the file does not exist; the file is read with
// writes denied to others.
bool LoadFromFile(const std::string& file_name, const TXFilerClass& filer_class,
                  TXPersistent* object, bool raise = false, IXProgress* progress = nullptr,
                  const TXFilerOptions& options = {}, int32_t mode = 0);
bool SaveToStream(TStream& stream, const TXFilerClass& filer_class, TXPersistent* object,
                  bool raise = false, IXProgress* progress = nullptr,
                  const TXFilerOptions& options = {}, int32_t mode = 0);
// Never leaves a half-written file in place of the old one (see SaveFile).
bool SaveToFile(const std::string& file_name, const TXFilerClass& filer_class, TXPersistent* object,
                bool raise = false, IXProgress* progress = nullptr,
                const TXFilerOptions& options = {}, int32_t mode = 0);

}  // namespace vantor
