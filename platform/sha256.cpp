#include "platform/sha256.h"

#include <algorithm>

namespace {

constexpr UINTN kBlockSize = 64;
constexpr UINTN kLengthSize = 8;

constexpr UINT32 kRoundConstants[64] = {
    0x428A2F98, 0x71374491, 0xB5C0FBCF, 0xE9B5DBA5, 0x3956C25B, 0x59F111F1, 0x923F82A4, 0xAB1C5ED5,
    0xD807AA98, 0x12835B01, 0x243185BE, 0x550C7DC3, 0x72BE5D74, 0x80DEB1FE, 0x9BDC06A7, 0xC19BF174,
    0xE49B69C1, 0xEFBE4786, 0x0FC19DC6, 0x240CA1CC, 0x2DE92C6F, 0x4A7484AA, 0x5CB0A9DC, 0x76F988DA,
    0x983E5152, 0xA831C66D, 0xB00327C8, 0xBF597FC7, 0xC6E00BF3, 0xD5A79147, 0x06CA6351, 0x14292967,
    0x27B70A85, 0x2E1B2138, 0x4D2C6DFC, 0x53380D13, 0x650A7354, 0x766A0ABB, 0x81C2C92E, 0x92722C85,
    0xA2BFE8A1, 0xA81A664B, 0xC24B8B70, 0xC76C51A3, 0xD192E819, 0xD6990624, 0xF40E3585, 0x106AA070,
    0x19A4C116, 0x1E376C08, 0x2748774C, 0x34B0BCB5, 0x391C0CB3, 0x4ED8AA4A, 0x5B9CCA4F, 0x682E6FF3,
    0x748F82EE, 0x78A5636F, 0x84C87814, 0x8CC70208, 0x90BEFFFA, 0xA4506CEB, 0xBEF9A3F7, 0xC67178F2,
};

constexpr UINT32 kInitialState[8] = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                     0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};

constexpr UINT32 RotateRight(UINT32 Value, int Bits) {
  return (Value >> Bits) | (Value << (32 - Bits));
}

void MixBlock(UINT32 (&State)[8], const UINT8* Block) {
  UINT32 Words[64];
  for (UINTN Index = 0; Index < 16; ++Index)
    Words[Index] = UINT32{Block[4 * Index]} << 24 | UINT32{Block[4 * Index + 1]} << 16 |
                   UINT32{Block[4 * Index + 2]} << 8 | Block[4 * Index + 3];
  for (UINTN Index = 16; Index < 64; ++Index) {
    const UINT32 Low = Words[Index - 15], High = Words[Index - 2];
    const UINT32 Sigma0 = RotateRight(Low, 7) ^ RotateRight(Low, 18) ^ (Low >> 3);
    const UINT32 Sigma1 = RotateRight(High, 17) ^ RotateRight(High, 19) ^ (High >> 10);
    Words[Index] = Words[Index - 16] + Sigma0 + Words[Index - 7] + Sigma1;
  }
  UINT32 A = State[0], B = State[1], C = State[2], D = State[3], E = State[4], F = State[5], G = State[6], H = State[7];
  for (UINTN Index = 0; Index < 64; ++Index) {
    const UINT32 Sum1 = RotateRight(E, 6) ^ RotateRight(E, 11) ^ RotateRight(E, 25);
    const UINT32 Choice = (E & F) ^ (~E & G);
    const UINT32 First = H + Sum1 + Choice + kRoundConstants[Index] + Words[Index];
    const UINT32 Sum0 = RotateRight(A, 2) ^ RotateRight(A, 13) ^ RotateRight(A, 22);
    const UINT32 Majority = (A & B) ^ (A & C) ^ (B & C);
    H = G;
    G = F;
    F = E;
    E = D + First;
    D = C;
    C = B;
    B = A;
    A = First + Sum0 + Majority;
  }
  const UINT32 Mixed[8] = {A, B, C, D, E, F, G, H};
  for (UINTN Index = 0; Index < 8; ++Index)
    State[Index] += Mixed[Index];
}

}  // namespace

SHA256_DIGEST Sha256(ByteSpan Data) {
  UINT32 State[8];
  std::copy(std::begin(kInitialState), std::end(kInitialState), State);
  const UINT64 Bits = UINT64{Data.size()} * 8;
  const UINTN Whole = Data.size() / kBlockSize * kBlockSize;
  for (UINTN Offset = 0; Offset < Whole; Offset += kBlockSize)
    MixBlock(State, Data.data() + Offset);

  // The rest, a one bit, zeros, and the length in bits, make one or two more blocks.
  UINT8 Tail[2 * kBlockSize] = {};
  const UINTN Rest = Data.size() - Whole;
  std::copy(Data.begin() + Whole, Data.end(), Tail);
  Tail[Rest] = 0x80;
  const UINTN TailSize = Rest + 1 + kLengthSize <= kBlockSize ? kBlockSize : 2 * kBlockSize;
  for (UINTN Index = 0; Index < kLengthSize; ++Index)
    Tail[TailSize - 1 - Index] = static_cast<UINT8>(Bits >> (8 * Index));
  for (UINTN Offset = 0; Offset < TailSize; Offset += kBlockSize)
    MixBlock(State, Tail + Offset);

  SHA256_DIGEST Digest;
  for (UINTN Index = 0; Index < 32; ++Index)
    Digest[Index] = static_cast<UINT8>(State[Index / 4] >> (24 - 8 * (Index % 4)));
  return Digest;
}
