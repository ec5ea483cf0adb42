// The framework's progress interface, as background operations (the container
// filers' workers) report through it, and the object that ignores every report.
#pragma once

#include <cstdint>

#include "core/managed_object.h"

namespace vantor {

class IXProgress : public IXInterface {
 public:
  virtual void SetPosition(uint32_t value) = 0;
  virtual uint32_t Position() const = 0;
  // 0 (and, as meaningless, negative values) are ignored.
  virtual void SetMax(int32_t max) = 0;
  virtual void SetMaxIfNonZero(int32_t max) = 0;
  virtual int32_t Max() const = 0;
  // A child covering `percent` % (low 7 bits only) of this node from its present
  // position; it replaces, after finishing it, any earlier child. Owned by this
  // node: valid until the next child of this node, or this node's end.
  virtual IXProgress* StartChild(uint8_t percent) = 0;
  // A child covering the next step of this node: finishing it moves this node
  // on by one.
  virtual IXProgress* StartStep() = 0;
  virtual void Finish() = 0;
  virtual void Step() = 0;
  virtual void SetPercent(int32_t percent) = 0;
  virtual void SetPermille(int32_t permille) = 0;
};

// The process-wide progress that goes nowhere: a worker reports to it unless
// it was given a progress of its own. Its children are itself.
class TXEmptyProgress final : public TXImplements<TXManagedObject, IXProgress> {
 public:
  static TXEmptyProgress& Instance();

  void SetPosition(uint32_t) override {}
  uint32_t Position() const override { return 0; }
  void SetMax(int32_t) override {}
  void SetMaxIfNonZero(int32_t) override {}
  int32_t Max() const override { return 1000; }
  IXProgress* StartChild(uint8_t) override { return this; }
  IXProgress* StartStep() override { return this; }
  void Finish() override {}
  void Step() override {}
  void SetPercent(int32_t) override {}
  void SetPermille(int32_t) override {}

 private:
  TXEmptyProgress() : TXImplements(TXLifetime::Owned) {}
};

}  // namespace vantor
