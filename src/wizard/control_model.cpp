#include "wizard/control_model.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace vantor {

int32_t DisplayDpi = 96;

const char* LogoImageName(int32_t dpi) {
  return dpi == 96 ? "logo" : "logo_x2";
}

TXControlModel& TXFrameModel::Add(TXControlModel control) {
  controls_.push_back(std::move(control));
  return controls_.back();
}

TXControlModel* TXFrameModel::Find(std::string_view name) {
  for (TXControlModel& control : controls_)
    if (control.Name == name) return &control;
  return nullptr;
}

const TXControlModel* TXFrameModel::Find(std::string_view name) const {
  return const_cast<TXFrameModel*>(this)->Find(name);
}

TXControlModel& TXFrameModel::operator[](std::string_view name) {
  if (TXControlModel* control = Find(name)) return *control;
  throw std::out_of_range("no control named " + std::string(name));
}

const TXControlModel& TXFrameModel::operator[](std::string_view name) const {
  return const_cast<TXFrameModel&>(*this)[name];
}

}  // namespace vantor
