// A fixed table of registered objects, which may come and go while the table is being walked.
#pragma once

template <typename T, int kSize>
class SlotTable {
 public:
  // Takes the first free slot, unless the object has one already. False when the table is full.
  bool Add(T* Object) { return Contains(Object) || Replace(nullptr, Object); }
  void Remove(const T* Object) { Replace(Object, nullptr); }

  bool Contains(const T* Object) const {
    for (const T* Slot : mSlots) {
      if (Slot == Object)
        return true;
    }
    return false;
  }

  template <typename Visitor>
  void ForEach(Visitor Visit) const {
    for (T* Slot : mSlots) {
      if (Slot)
        Visit(*Slot);
    }
  }

 private:
  bool Replace(const T* Old, T* New) {
    for (T*& Slot : mSlots) {
      if (Slot == Old) {
        Slot = New;
        return true;
      }
    }
    return false;
  }

  T* mSlots[kSize] = {};
};
