// A callback that needs no allocation: a function, or a lambda that captures at most two pointers or numbers.
#pragma once

#include <new>
#include <type_traits>

template <typename... Arguments>
class Delegate {
 public:
  constexpr Delegate() = default;

  template <typename Callable>
  requires(std::is_invocable_v<const Callable&, Arguments...> && !std::is_same_v<Callable, Delegate>)
      Delegate(Callable Function)
      : mCall(Call<Callable>) {
    static_assert(sizeof(Callable) <= sizeof(mStorage) && std::is_trivially_copyable_v<Callable>);
    new (mStorage) Callable(Function);
  }

  explicit operator bool() const { return mCall != nullptr; }

  // An empty delegate does nothing. The callee may destroy the delegate that it was called through.
  void operator()(Arguments... Values) const {
    if (mCall)
      mCall(mStorage, Values...);
  }

 private:
  template <typename Callable>
  static void Call(const void* Storage, Arguments... Values) {
    const Callable Copy = *static_cast<const Callable*>(Storage);
    Copy(Values...);
  }

  void (*mCall)(const void*, Arguments...) = nullptr;
  alignas(void*) unsigned char mStorage[2 * sizeof(void*)] = {};
};
