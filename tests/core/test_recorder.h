// Handlers that write what they receive into a shared log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/notification.h"
#include "core/observable.h"

namespace vantor::testing {

class Recorder : public TXObject, public IXNotifiable {
 public:
  Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

  int32_t AddRef() override { return -1; }
  int32_t Release() override { return -1; }

  void OnA(IXNotification& note) { Record("A", note); }
  void OnB(IXNotification& note) { Record("B", note); }
  void Notify(IXNotification& note) override { Record("N", note); }

  // Runs in OnA after recording, when set.
  std::function<void(IXNotification&)> then;

 private:
  void Record(const char* method, IXNotification& note) {
    log_.push_back(name_ + "." + method + ":" + note.Aspect().ClassInfo().ClassName() +
                   (note.Name().empty() ? "" : "/" + note.Name()));
    if (then && method[0] == 'A') then(note);
  }
  std::string name_;
  std::vector<std::string>& log_;
};

// An aspect that counts its own destruction, to watch notification lifetimes.
class TXCountedAspect : public TXAspectBase<TXCountedAspect, TXCustomAspect> {
 public:
  static constexpr const char* kClassName = "TXCountedAspect";
  explicit TXCountedAspect(int& destroyed, int id = 0) : Id(id), destroyed_(destroyed) {}
  ~TXCountedAspect() override { ++destroyed_; }
  int Id;

 private:
  int& destroyed_;
};

}  // namespace vantor::testing
