// One step of a filer's container work (an open, a header read or written):
// each gets a fresh operation worker whose progress receives the step's
// reports. Nothing observes it; it goes when the step is done.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "async/observable_progress.h"
#include "async/worker.h"

namespace vantor {

class TXFilerStep {
 public:
  explicit TXFilerStep(std::string name) : worker_(std::move(name)) {
    worker_.SetProgress(std::make_unique<TXProgress>());
  }
  IXProgress* Progress() { return &worker_.Progress(); }

 private:
  TXCustomWorker worker_;
};

}  // namespace vantor
