/*
 * Checks Sha256 by hashing in-memory inputs and comparing the digest, written as lower-case hex,
 * with known strings. Short texts and a million-character string go in through BytesOfElements,
 * while generated byte runs pin down the lengths around a block boundary.
 */
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Hex(const SHA256_DIGEST& Digest) {
  std::string Text;
  // The high half of each byte is written first, so 0xBA becomes "ba" and the text lines up with
  // the usual printed form.
  for (const UINT8 Byte : Digest)
    Text += "0123456789abcdef"[Byte >> 4], Text += "0123456789abcdef"[Byte & 15];
  return Text;
}

// Values wrap at 256: index 36 gives 252 and index 37 gives 259, stored as 3. The expected digests
// below depend on this exact pattern.
std::vector<UINT8> Counting(UINTN Size) {
  std::vector<UINT8> Data(Size);
  for (UINTN Index = 0; Index < Size; ++Index)
    Data[Index] = static_cast<UINT8>(Index * 7);
  return Data;
}

// The standard's examples, and lengths on either side of where the padding needs a second block (from Python's
// hashlib).
TEST(Sha256, MatchesKnownDigests) {
  const std::string Million(1000000, 'a');
  const std::pair<std::string, const char*> Texts[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {Million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& [Text, Expected] : Texts)
    EXPECT_EQ(Hex(Sha256(BytesOfElements(Text))), Expected) << Text.size() << " bytes";

  // Padding takes at least 9 bytes, so 55 + 9 fills one 64-byte block and 56 spills into a second;
  // 119 and 120 do the same one block later.
  const std::pair<UINTN, const char*> Sizes[] = {
      {55, "576a1bf8d4478657e6dc4af9398544765c2a92cde28478b019235cfed315fc09"},
      {56, "9b20501dfd1d99161c257950f3444f3e49230c351c5c8e0943ef369f85f5205d"},
      {63, "30b345906b493f06f69444b6521113511c242f30e29840462950035043682f1e"},
      {64, "d8bc63b4fc1156e5e7d95a418b9bf54cd3174bedbc2db40f74895349b229b3c0"},
      {119, "7a6589821178918ca8d9edaba5abfc1e9b2669564f4469b66885379c1530b2c8"},
      {120, "655250427d56b1b0eeb8497d21428704273458a01772d6881b65c0abac0f8a98"},
  };
  for (const auto& [Size, Expected] : Sizes)
    EXPECT_EQ(Hex(Sha256(Counting(Size))), Expected) << Size << " bytes";
}

}  // namespace
