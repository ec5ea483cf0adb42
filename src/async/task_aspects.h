// Aspects of background tasks, beside the operation aspects of the core.
#pragma once

#include "core/aspects.h"

namespace vantor {

// A worker's task ended, successfully or not; the notification's sender is the
// worker, which tells which.
class TXTaskTerminatedAspect : public TXAspectBase<TXTaskTerminatedAspect, TXOperationAspect> {
 public:
  static constexpr const char* kClassName = "TXTaskTerminatedAspect";
};

}  // namespace vantor
