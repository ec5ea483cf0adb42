#include "async/progress_interface.h"

namespace vantor {

TXEmptyProgress& TXEmptyProgress::Instance() {
  // Never destroyed: workers on any thread may still point at it during exit.
  static TXEmptyProgress* const instance = new TXEmptyProgress();
  return *instance;
}

}  // namespace vantor
