// The filer over a container stream: every persisted file kind of the
// installer (language files, setup scripts, uninstall records) has a filer
// derived from it.
//
// Reading opens the container (rmRead, directory read) with the identity
// check installed and reads each TXRStreamFilerGroup in list order; a group
// that is missing or cannot be read leaves its objects as they are and the
// load still succeeds (its error stays recorded). Writing creates a container
// with the identity template as its file header and writes each group.
#pragma once

#include <functional>
#include <memory>

#include "storage/container_stream.h"
#include "storage/filer.h"

namespace vantor {

class TXRStreamFiler : public TXFiler {
 public:
  using ContainerClass = std::function<std::unique_ptr<TXRStream>()>;

  TXRStreamFiler();
  ~TXRStreamFiler() override;

  // The container to create (TXQStream).
  ContainerClass ContainerFactory;
  // The file header a container must carry to be read, and the one written.
  // All zero (five numbers 0, empty title): any container is accepted.
  TXRFileHeader IdentityTemplate;
  // A container whose directory ended without an end record fails (47).
  bool Strict = false;
  // The most that reading one file may inflate in all (items, group data,
  // compressed data objects inside them); -1 for no overall cap. Every file
  // kind sets its own next to its filer. A read that meets this cap, or any
  // other inflate bound, fails with 44 however far it got.
  int64_t MaxInflated = -1;

  bool ReadFromStream(TStream& stream, IXProgress* progress, bool raise) override;
  bool WriteToStream(TStream& stream, IXProgress* progress, bool raise) override;
  bool UpdateStream(TStream& stream, IXProgress* progress, bool raise) override;
  bool AppendToStream(TStream& stream, IXProgress* progress, bool raise) override;

  // The identity check installed on every container opened for reading.
  // Records 42 and rejects when the header differs from the template.
  void CheckHeader(TXRStream& sender, bool& accept) const;
  bool IdentityTemplateIsEmpty() const;

 private:
  std::unique_ptr<TXRStream> NewContainer(bool check_identity);
  // Writes every TXRStreamFilerGroup into an open container.
  void WriteGroups(TXRStream& container, IXProgress* progress);
};

}  // namespace vantor
