// Reads in the fuzz targets run under an inflate budget far below every file
// kind's own cap, and scripts/test runs the targets that inflate under a low
// malloc limit: only an inflate that runs past its bound can reach that
// limit. Each read of a round trip gets its own budget, so the second read has
// as much room as the first.
#pragma once

#include <cstdint>
#include <utility>

#include "storage/inflate_budget.h"

namespace vantor::fuzz {

inline constexpr int64_t kInflateBudget = int64_t{16} << 20;

template <class Read>
auto WithBudget(Read&& read) {
  TXInflateBudget budget(kInflateBudget);
  return std::forward<Read>(read)();
}

}  // namespace vantor::fuzz
