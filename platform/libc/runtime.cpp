// The rest of what the compiler, the standard headers and the libraries expect of a runtime.
#include <bits/functexcept.h>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

// An invalid opcode makes the platform's exception handler report where it happened.
void abort() {
  __builtin_trap();
}

// uthash's answer to an exhausted pool.
void exit(int) {
  abort();
}

// A driver's statics last until the operating system takes the memory, so their destructors never run.
int atexit(void (*)()) {
  return 0;
}

extern "C" void _assert(const char*, const char*, unsigned) {
  abort();
}

// Tells the standard headers that there are no threads.
int _CRT_MT = 0;

int* _errno() {
  static int gErrorNumber;
  return &gErrorNumber;
}

// An insertion sort: FreeType sorts only a few small tables.
void qsort(void* Elements, size_t Count, size_t Size, int (*Compare)(const void*, const void*)) {
  auto* First = static_cast<char*>(Elements);
  for (size_t Sorted = 1; Sorted < Count; ++Sorted) {
    for (char* Item = First + Sorted * Size; Item > First && Compare(Item - Size, Item) > 0; Item -= Size) {
      for (char* Byte = Item; Byte < Item + Size; ++Byte)
        std::swap(*Byte, *(Byte - Size));
    }
  }
}

extern "C" void __cxa_pure_virtual() {
  abort();
}

// Without run-time type information, make_shared's control block is known by the address of its tag alone.
bool std::_Sp_make_shared_tag::_S_eq(const std::type_info&) noexcept {
  return false;
}

// Where the standard headers would throw.
namespace std {
// clang-format off
void __throw_bad_alloc() { abort(); }
void __throw_bad_array_new_length() { abort(); }
void __throw_bad_function_call() { abort(); }
void __throw_length_error(const char*) { abort(); }
void __throw_logic_error(const char*) { abort(); }
void __throw_out_of_range(const char*) { abort(); }
void __throw_out_of_range_fmt(const char*, ...) { abort(); }
void terminate() noexcept { abort(); }
// clang-format on
}  // namespace std
