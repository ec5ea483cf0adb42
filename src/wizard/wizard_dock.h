// What the page gear needs of the window that hosts the pages: it owns the
// frames, raises the button and window requests on its observable, shows the
// header and control notifications, and can be asked to close.
#pragma once

#include <memory>

#include "core/observable.h"

namespace vantor {

class TXCustomFrame;

class IXVCLWizardDock : public IXInterface {
 public:
  static constexpr const char* kGuid = "{8F4B3A6E-2C51-4D0B-9E7A-1F6C5D2B8A34}";

  // Subscribes the window, on `observable`, to the header and control changes.
  virtual void Register(IXObservable& observable) = 0;
  // The observable the window raises its requests and actions on.
  virtual IXObservable& DockObservable() = 0;
  // Takes a page frame over; the window owns its frames until it is destroyed.
  virtual TXCustomFrame& AdoptFrame(std::unique_ptr<TXCustomFrame> frame) = 0;
  // The window's close query, as if its close button was pressed.
  virtual void CloseHost() = 0;
};

}  // namespace vantor
