// Language headers and projects: what a language file says about itself, and the
// whole content of one language file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/memory_stream.h"
#include "storage/persistent_class.h"
#include "storage/stream_item.h"

namespace vantor {

// The application whose texts a language file holds; a file is accepted only when
// its header carries the same two numbers.
inline constexpr uint32_t kLanguageAppID = 111;
inline constexpr uint32_t kLanguageAppVer = 510;

// A binary item of a language: a name and a data object (pictures and other data
// a language may bring along).
class TXBI : public TXStreamItem {
  VANTOR_PERSISTENT_CLASS(TXBI, TXStreamItem);
};

class TXBCollection : public TXCollectionOf<TXBI> {
  VANTOR_PERSISTENT_CLASS(TXBCollection, TXCollection);

  // The first item of that name (ASCII case-insensitive), or nullptr.
  TXBI* Find(std::string_view name) const;
};

class TXLgHeader : public TXPersistent {
  VANTOR_PERSISTENT_CLASS(TXLgHeader, TXPersistent);

  // Published, in this order. LgID, AppID and AppVer have no declared default, so
  // the stored form always carries them.
  std::string Name;
  uint32_t LgID = 0;
  uint32_t AppID = 0;
  uint32_t AppVer = 0;
  std::string Revision;
  std::string Author;
  std::string Contact;
  std::string Comments;
  std::string Data;

  // Run time only.
  std::string FileName;       // for a language loaded from disk
  TStream* Stream = nullptr;  // the stream the language came from; not owned
  std::string PhrasesText;    // downloaded languages' phrases
};

// A whole language: the header's properties, the word list (kept encoded, as the
// file has it) and the binary items.
class TXLgProject : public TXLgHeader {
  VANTOR_PERSISTENT_CLASS(TXLgProject, TXLgHeader);

  TMemoryStream Words;
  TXBCollection Items;
};

using TXLgHeaderList = std::vector<std::unique_ptr<TXLgHeader>>;

}  // namespace vantor
