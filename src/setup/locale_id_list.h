// A list of locale ids (one per line, decimal) with a default id. Scripts
// carry it; this system does not interpret it.
#pragma once

#include <cstdint>

#include "storage/string_list.h"

namespace vantor {

class TNxLocaleIdStringList : public TXStringList {
 public:
  // Not part of the stored form (a string list stores only its lines), so
  // equality, like the stored form, looks at the lines only; copies keep it.
  uint32_t DefaultLgID = 0;

  void Assign(const TXStringList& source) override;
};

}  // namespace vantor
