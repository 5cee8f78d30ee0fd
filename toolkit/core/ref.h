// Ownership of toolkit objects: Ref<T> keeps one alive, Weak<T> forgets one when it dies.
//
// An object starts with no references and is destroyed when its last one goes. So `new CElement(Parent)` and
// `new CButton(Parent)` belong to the tree at once and the creator only borrows them, while an object that nothing else
// holds is made with MakeRef.
#pragma once

#include <utility>

class CRefCounted;

// The untyped half of Weak<T>: a link in the chain of weak pointers to one object.
class CWeakLink {
 protected:
  constexpr CWeakLink() = default;
  CWeakLink(const CWeakLink& Other) { PointAt(Other.mTarget); }
  CWeakLink& operator=(const CWeakLink& Other) {
    PointAt(Other.mTarget);
    return *this;
  }
  ~CWeakLink() { PointAt(nullptr); }

  CRefCounted* Target() const { return mTarget; }
  void PointAt(CRefCounted* Target);

 private:
  friend class CRefCounted;

  CRefCounted* mTarget = nullptr;
  CWeakLink* mPrevious = nullptr;
  CWeakLink* mNext = nullptr;
};

class CRefCounted {
 public:
  CRefCounted(const CRefCounted&) = delete;
  CRefCounted& operator=(const CRefCounted&) = delete;

  void AddRef() { ++mRefCount; }
  void Release();

 protected:
  CRefCounted() = default;
  virtual ~CRefCounted();

 private:
  friend class CWeakLink;

  void ClearWeakLinks();

  unsigned mRefCount = 0;
  CWeakLink* mWeakLinks = nullptr;
};

template <typename T>
class Ref {
 public:
  constexpr Ref() = default;
  Ref(T* Object) : mObject(Object) {
    if (mObject)
      mObject->AddRef();
  }
  Ref(const Ref& Other) : Ref(Other.mObject) {}
  Ref(Ref&& Other) noexcept : mObject(std::exchange(Other.mObject, nullptr)) {}
  Ref& operator=(Ref Other) noexcept {
    std::swap(mObject, Other.mObject);
    return *this;
  }
  ~Ref() {
    if (mObject)
      mObject->Release();
  }

  T* Get() const { return mObject; }
  T* operator->() const { return mObject; }
  operator T*() const { return mObject; }

 private:
  T* mObject = nullptr;
};

template <typename T, typename... Arguments>
Ref<T> MakeRef(Arguments&&... Values) {
  return new T(std::forward<Arguments>(Values)...);
}

// A pointer that turns null just before its object is destroyed.
template <typename T>
class Weak : private CWeakLink {
 public:
  constexpr Weak() = default;
  Weak(T* Object) { PointAt(Object); }

  T* Get() const { return static_cast<T*>(Target()); }
  T* operator->() const { return Get(); }
  operator T*() const { return Get(); }
};
