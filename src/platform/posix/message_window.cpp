#include "platform/message_window.h"

#include <utility>

#include "platform/posix/ui_thread_loop.h"

namespace vantor::platform {

struct MessageWindow::Impl {
  uint64_t target = 0;
};

MessageWindow::MessageWindow(std::function<void()> on_wake) : impl_(std::make_unique<Impl>()) {
  impl_->target = posix::RegisterWakeTarget(std::move(on_wake));
}

MessageWindow::~MessageWindow() {
  posix::UnregisterWakeTarget(impl_->target);
}

bool MessageWindow::PostWake() {
  posix::PostWake(impl_->target);
  return true;
}

uintptr_t MessageWindow::Handle() const {
  return static_cast<uintptr_t>(impl_->target);
}

}  // namespace vantor::platform
