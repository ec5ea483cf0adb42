// Aspects: an event's type is its class, its data are the fields.
//
// Subscriptions match by class, so every aspect class carries a descriptor
// (TXAspectClass) that knows its parent. Declare an aspect class through
// TXAspectBase, which supplies the descriptor:
//
//   class TXMyAspect : public TXAspectBase<TXMyAspect, TXChangedAspect> {
//    public:
//     static constexpr const char* kClassName = "TXMyAspect";
//     int32_t Count = 0;
//   };
//
// A subscription to a class receives aspects of that class and of every class
// that descends from it; TXAspectClass::Root() stands for every aspect.
#pragma once

namespace vantor {

class TXAspectClass {
 public:
  constexpr TXAspectClass(const char* name, const TXAspectClass* parent)
      : name_(name), parent_(parent) {}
  TXAspectClass(const TXAspectClass&) = delete;
  TXAspectClass& operator=(const TXAspectClass&) = delete;

  const char* ClassName() const { return name_; }
  const TXAspectClass* Parent() const { return parent_; }

  // True for the class itself and for each of its ancestors.
  bool InheritsFrom(const TXAspectClass& ancestor) const {
    for (const TXAspectClass* cls = this; cls != nullptr; cls = cls->parent_)
      if (cls == &ancestor) return true;
    return false;
  }

  // The root of all classes ("TObject"): a subscription to it receives every aspect.
  static const TXAspectClass& Root() {
    static const TXAspectClass root("TObject", nullptr);
    return root;
  }

 private:
  const char* name_;
  const TXAspectClass* parent_;
};

class TXCustomAspect {
 public:
  static constexpr const char* kClassName = "TXCustomAspect";
  virtual ~TXCustomAspect() = default;

  static const TXAspectClass& ClassType() {
    static const TXAspectClass cls(kClassName, &TXAspectClass::Root());
    return cls;
  }
  // The class of this very aspect.
  virtual const TXAspectClass& ClassInfo() const { return ClassType(); }
  bool InheritsFrom(const TXAspectClass& ancestor) const {
    return ClassInfo().InheritsFrom(ancestor);
  }

  // This aspect as a T when its class descends from T, else nullptr.
  template <class T>
  T* As() {
    return InheritsFrom(T::ClassType()) ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* As() const {
    return InheritsFrom(T::ClassType()) ? static_cast<const T*>(this) : nullptr;
  }
};

// Gives the class `Self` (deriving from `Parent`) its own descriptor. `Self`
// names itself in `kClassName`.
template <class Self, class Parent>
class TXAspectBase : public Parent {
 public:
  using Parent::Parent;

  static const TXAspectClass& ClassType() {
    static const TXAspectClass cls(Self::kClassName, &Parent::ClassType());
    return cls;
  }
  const TXAspectClass& ClassInfo() const override { return ClassType(); }
};

// Marks an observer entry removed while a delivery was running. No aspect
// descends from it, so a marked entry matches nothing.
class TXDeletedObserverAspect {
 public:
  TXDeletedObserverAspect() = delete;
  static const TXAspectClass& ClassType() {
    static const TXAspectClass cls("TXDeletedObserverAspect", &TXAspectClass::Root());
    return cls;
  }
};

}  // namespace vantor
