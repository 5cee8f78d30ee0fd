// The memory and string routines that the compiler and the libraries call.
#include <cstdint>
#include <cstring>

namespace {

// Whole frames pass through memcpy and memset. They move eight bytes at a time with the string instructions: in a
// virtual machine that translates the code, clearing a 3 MiB frame took 1.2 ms against 8.8 ms for a loop of vector
// stores, and processors run them at full speed too.
using Chunk [[gnu::vector_size(16), gnu::aligned(1), gnu::may_alias]] = uint8_t;

// Also right when the target overlaps the source from below, since each word is read before it is written.
void CopyUpwards(uint8_t* To, const uint8_t* From, size_t Size) {
  size_t Words = Size / sizeof(uint64_t);
  asm volatile("rep movsq" : "+D"(To), "+S"(From), "+c"(Words) : : "memory");
  for (Size %= sizeof(uint64_t); Size > 0; --Size)
    *To++ = *From++;
}

void CopyDownwards(uint8_t* To, const uint8_t* From, size_t Size) {
  while (Size >= sizeof(Chunk)) {
    Size -= sizeof(Chunk);
    *reinterpret_cast<Chunk*>(To + Size) = *reinterpret_cast<const Chunk*>(From + Size);
  }
  while (Size-- > 0)
    To[Size] = From[Size];
}

}  // namespace

void* memmove(void* To, const void* From, size_t Size) {
  const bool OverlapsFromAbove = reinterpret_cast<uintptr_t>(To) - reinterpret_cast<uintptr_t>(From) < Size;
  (OverlapsFromAbove ? CopyDownwards : CopyUpwards)(static_cast<uint8_t*>(To), static_cast<const uint8_t*>(From), Size);
  return To;
}

void* memcpy(void* To, const void* From, size_t Size) {
  CopyUpwards(static_cast<uint8_t*>(To), static_cast<const uint8_t*>(From), Size);
  return To;
}

void* memset(void* Memory, int Value, size_t Size) {
  auto* To = static_cast<uint8_t*>(Memory);
  const uint64_t Pattern = 0x0101010101010101 * static_cast<uint8_t>(Value);
  size_t Words = Size / sizeof(uint64_t);
  asm volatile("rep stosq" : "+D"(To), "+c"(Words) : "a"(Pattern) : "memory");
  for (Size %= sizeof(uint64_t); Size > 0; --Size)
    *To++ = static_cast<uint8_t>(Value);
  return Memory;
}

int memcmp(const void* First, const void* Second, size_t Size) {
  for (size_t Index = 0; Index < Size; ++Index) {
    if (const int Difference = static_cast<const uint8_t*>(First)[Index] - static_cast<const uint8_t*>(Second)[Index])
      return Difference;
  }
  return 0;
}

void* memchr(const void* Memory, int Value, size_t Size) {
  for (auto* Byte = static_cast<const uint8_t*>(Memory); Size > 0; --Size, ++Byte) {
    if (*Byte == static_cast<uint8_t>(Value))
      return const_cast<uint8_t*>(Byte);
  }
  return nullptr;
}

size_t strlen(const char* Text) {
  size_t Length = 0;
  while (Text[Length])
    ++Length;
  return Length;
}

int strncmp(const char* First, const char* Second, size_t Limit) {
  for (; Limit > 0; --Limit, ++First, ++Second) {
    if (*First != *Second || !*First)
      return static_cast<uint8_t>(*First) - static_cast<uint8_t>(*Second);
  }
  return 0;
}

int strcmp(const char* First, const char* Second) {
  return strncmp(First, Second, SIZE_MAX);
}

char* strstr(const char* Text, const char* Wanted) {
  const size_t Length = strlen(Wanted);
  for (; strncmp(Text, Wanted, Length) != 0; ++Text) {
    if (!*Text)
      return nullptr;
  }
  return const_cast<char*>(Text);
}
