// A subscription's handler: code and the object it belongs to.
//
// Two handlers are the same when both the object and the code are: that is how
// a second subscription is recognised and how Unsubscribe finds its entry.
// RemoveObserver(object) compares the object alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace vantor {

class IXNotification;

// The address that stands for an object: its most derived object's when the
// class is polymorphic, so a base pointer and an interface pointer to the same
// object agree.
template <class C>
const void* ObjectIdentity(const C* object) {
  if constexpr (std::is_polymorphic_v<C>)
    return dynamic_cast<const void*>(object);
  else
    return static_cast<const void*>(object);
}

class TXNotifyHandler {
 public:
  using Function = std::function<void(IXNotification&)>;

  // A member function of `object`, the usual handler. The method may be one
  // of a base class of the object's.
  template <class C, class M>
  requires std::is_base_of_v<M, C> TXNotifyHandler(C* object, void (M::*method)(IXNotification&))
      : object_(ObjectIdentity(object)),
        code_type_(&typeid(method)),
        equal_(&EqualCode<decltype(method)>) {
    static_assert(sizeof(method) <= sizeof(code_), "member function pointer too large");
    std::memcpy(code_, &method, sizeof(method));
    M* target = object;
    function_ = [target, method](IXNotification& notification) { (target->*method)(notification); };
  }

  // Any callable, told apart from the object's other handlers by `tag`.
  TXNotifyHandler(const void* object, uintptr_t tag, Function function)
      : object_(object),
        code_type_(&typeid(uintptr_t)),
        equal_(&EqualCode<uintptr_t>),
        function_(std::move(function)) {
    std::memcpy(code_, &tag, sizeof(tag));
  }

  const void* Object() const { return object_; }
  void operator()(IXNotification& notification) const { function_(notification); }

  friend bool operator==(const TXNotifyHandler& a, const TXNotifyHandler& b) {
    return a.object_ == b.object_ && *a.code_type_ == *b.code_type_ && a.equal_(a.code_, b.code_);
  }

 private:
  template <class Code>
  static bool EqualCode(const void* a, const void* b) {
    Code code_a, code_b;
    std::memcpy(&code_a, a, sizeof(Code));
    std::memcpy(&code_b, b, sizeof(Code));
    return code_a == code_b;
  }

  const void* object_;
  // The code's identity: a member function pointer (or tag) kept as bytes,
  // compared as its own type. Copied in and out with memcpy, so it needs no
  // alignment of its own; std::max_align_t is not one either: mingw defines it
  // differently depending on which headers came first (<windows.h> or not), and
  // a class whose layout depends on that breaks between translation units.
  alignas(void*) unsigned char code_[2 * sizeof(void*) + sizeof(std::ptrdiff_t)]{};
  const std::type_info* code_type_;
  bool (*equal_)(const void*, const void*);
  Function function_;
};

}  // namespace vantor
