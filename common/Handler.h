#pragma once
// Handler<T>: a callable that takes one T, with an identity that the broker's
// removal rules compare. Two handlers are equal when they are the same member
// function bound to the same receiver, the same free function, or copies of
// one handler made from a lambda; two lambdas made separately are never equal.

#include <memory>
#include <type_traits>
#include <utility>

namespace Zavik::Common {

/// The type-erased form that handler lists store; calling it never allocates.
class ErasedHandler {
public:
  using Thunk = void (*)(const ErasedHandler& self, void* message);

  /// Calls the handler with the message it was made for.
  void operator()(void* message) const { thunk_(*this, message); }
  /// Same function, same receiver (see the file comment).
  bool operator==(const ErasedHandler& o) const {
    return thunk_ == o.thunk_ && target_ == o.target_ && function_ == o.function_;
  }

protected:
  ErasedHandler(Thunk thunk, const void* target, void (*function)(),
                std::shared_ptr<const void> owned)
      : thunk_(thunk), target_(target), function_(function), owned_(std::move(owned)) {}

  Thunk thunk_;
  const void* target_;                // receiver object, or the lambda's state
  void (*function_)();                // free function, cast back by the thunk
  std::shared_ptr<const void> owned_; // keeps a lambda's state alive while any copy is listed
};

/// A handler of messages of type T.
template <class T> class Handler : public ErasedHandler {
public:
  /// Wraps a callable taking `T&` (or `const T&`); copies of the result compare equal.
  template <class F>
  requires(!std::is_base_of_v<ErasedHandler, std::decay_t<F>> && std::is_invocable_v<F&, T&>)
      Handler(F&& f) // NOLINT(google-explicit-constructor): handlers are written as lambdas
      : Handler(MakeOwned(std::forward<F>(f))) {}

  /// Wraps a free function; the same function gives equal handlers.
  Handler(void (*f)(T&)) // NOLINT(google-explicit-constructor)
      : ErasedHandler(&CallFunction, nullptr, reinterpret_cast<void (*)()>(f), nullptr) {}

  /// Binds member function `M` to `receiver`; the same pair gives equal handlers.
  template <auto M, class C> static Handler Bind(C* receiver) {
    return Handler(&CallMember<M, C>, receiver);
  }

private:
  Handler(Thunk thunk, const void* target) : ErasedHandler(thunk, target, nullptr, nullptr) {}
  // The target is read from `made` before it is moved from: argument order is unspecified.
  explicit Handler(std::pair<Thunk, std::shared_ptr<const void>> made)
      : ErasedHandler(made.first, nullptr, nullptr, std::move(made.second)) {
    target_ = owned_.get();
  }

  template <class F> static std::pair<Thunk, std::shared_ptr<const void>> MakeOwned(F&& f) {
    using Fn = std::decay_t<F>;
    std::shared_ptr<Fn> state = std::make_shared<Fn>(std::forward<F>(f));
    return {&CallOwned<Fn>, std::move(state)};
  }
  template <class Fn> static void CallOwned(const ErasedHandler& self, void* m) {
    auto& h = static_cast<const Handler&>(self);
    (*const_cast<Fn*>(static_cast<const Fn*>(h.target_)))(*static_cast<T*>(m));
  }
  static void CallFunction(const ErasedHandler& self, void* m) {
    auto& h = static_cast<const Handler&>(self);
    reinterpret_cast<void (*)(T&)>(h.function_)(*static_cast<T*>(m));
  }
  template <auto M, class C> static void CallMember(const ErasedHandler& self, void* m) {
    auto& h = static_cast<const Handler&>(self);
    (const_cast<C*>(static_cast<const C*>(h.target_))->*M)(*static_cast<T*>(m));
  }
};

} // namespace Zavik::Common
