#include "update/net/ppp/md5.h"

#include <bit>

namespace {

constexpr UINTN kBlockSize = 64;
constexpr UINT8 kFirstPadByte = 0x80;

// The integer part of 2^32 |sin(i + 1)|.
constexpr UINT32 kSines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};
constexpr int kRotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

struct MD5_STATE {
  std::array<UINT32, 4> Sum{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
  UINT32 Block[kBlockSize / sizeof(UINT32)]{};
  UINTN Filled = 0;
};

void MixBlock(MD5_STATE& State) {
  auto [A, B, C, D] = State.Sum;
  for (UINTN Step = 0; Step < std::size(kSines); ++Step) {
    const UINTN Round = Step / 16;
    const UINT32 Mixed[] = {(B & C) | (~B & D), (D & B) | (~D & C), B ^ C ^ D, C ^ (B | ~D)};
    const UINTN Word[] = {Step, 5 * Step + 1, 3 * Step + 5, 7 * Step};
    const UINT32 Total = A + Mixed[Round] + kSines[Step] + State.Block[Word[Round] % 16];
    A = D;
    D = C;
    C = B;
    B += std::rotl(Total, kRotations[Round][Step % 4]);
  }
  State.Sum = {State.Sum[0] + A, State.Sum[1] + B, State.Sum[2] + C, State.Sum[3] + D};
}

void Feed(MD5_STATE& State, ByteSpan Bytes) {
  for (const UINT8 Byte : Bytes) {
    MutableBytesOf(State.Block)[State.Filled] = Byte;
    State.Filled = (State.Filled + 1) % kBlockSize;
    if (State.Filled == 0)
      MixBlock(State);
  }
}

}  // namespace

MD5_DIGEST MD5_Calculate(ByteSpan Message) {
  const UINT64 BitCount = Message.size() * 8;
  MD5_STATE State;
  Feed(State, Message);
  Feed(State, BytesOf(kFirstPadByte));
  while (State.Filled != kBlockSize - sizeof(BitCount))
    Feed(State, BytesOf(UINT8{0}));
  Feed(State, BytesOf(BitCount));

  const auto Digest = std::bit_cast<MD5_DIGEST>(State.Sum);
  WipeBytes(&State, sizeof(State));
  return Digest;
}
