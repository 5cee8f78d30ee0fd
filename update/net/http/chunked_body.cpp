#include "update/net/http/chunked_body.h"

#include <algorithm>

namespace {

int HexDigit(UINT8 Character) {
  if (Character >= '0' && Character <= '9')
    return Character - '0';
  if (Character >= 'a' && Character <= 'f')
    return Character - 'a' + 10;
  if (Character >= 'A' && Character <= 'F')
    return Character - 'A' + 10;
  return -1;
}

}  // namespace

ChunkedDecoder::Step ChunkedDecoder::EndSizeLine() {
  if (!mHasDigits)
    return Step::Malformed;
  mHasDigits = false;
  mLeft -= mRemaining;
  mState = mRemaining == 0 ? State::Trailer : State::Data;
  mLineEmpty = true;
  return Step::More;
}

ChunkedDecoder::Step ChunkedDecoder::Next(ByteSpan& Input, ByteSpan& Data) {
  Data = {};
  while (!Input.empty()) {
    if (mState == State::Data) {
      const auto Length = static_cast<UINTN>(std::min<UINT64>(mRemaining, Input.size()));
      Data = Input.first(Length);
      Input = Input.subspan(Length);
      if ((mRemaining -= Length) == 0)
        mState = State::DataEnd;
      return Step::More;
    }
    const UINT8 Character = Input[0];
    Input = Input.subspan(1);
    if (Character == '\r')
      continue;
    switch (mState) {
      case State::Size:
        if (const int Digit = HexDigit(Character); Digit >= 0) {
          // The limit is far below 2^60, so the size cannot overflow first.
          mRemaining = mRemaining * 16 + static_cast<UINT64>(Digit);
          mHasDigits = true;
          if (mRemaining > mLeft)
            return Step::TooLarge;
        } else if (Character == '\n') {
          if (EndSizeLine() == Step::Malformed)
            return Step::Malformed;
        } else if (Character == ';' || Character == ' ' || Character == '\t') {
          mState = State::Extension;
        } else {
          return Step::Malformed;
        }
        break;
      case State::Extension:
        if (Character == '\n' && EndSizeLine() == Step::Malformed)
          return Step::Malformed;
        break;
      case State::DataEnd:
        if (Character != '\n')
          return Step::Malformed;
        mState = State::Size;
        break;
      case State::Trailer:
        if (Character == '\n' && mLineEmpty) {
          mState = State::Done;
          return Step::Done;
        }
        mLineEmpty = Character == '\n';
        break;
      case State::Data:
      case State::Done: return Step::Done;
    }
  }
  return mState == State::Done ? Step::Done : Step::More;
}
