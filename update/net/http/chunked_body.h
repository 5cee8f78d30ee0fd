// Undoes the chunked transfer coding of an HTTP body as its bytes arrive.
#pragma once

#include "platform/bytes.h"

class ChunkedDecoder {
 public:
  enum class Step : UINT8 { More, Done, Malformed, TooLarge };

  // TooLarge comes as soon as a chunk's size would take the body past Largest bytes, before its data is awaited.
  explicit ChunkedDecoder(UINT64 Largest) : mLeft(Largest) {}

  // Reads from the front of Input, which it shortens, up to the next run of data or the end of the body. Data is
  // that run, or empty.
  Step Next(ByteSpan& Input, ByteSpan& Data);

 private:
  enum class State : UINT8 { Size, Extension, Data, DataEnd, Trailer, Done };

  Step EndSizeLine();

  State mState = State::Size;
  UINT64 mLeft;  // of the body's limit, behind the chunks read so far
  UINT64 mRemaining = 0;
  bool mHasDigits = false;
  bool mLineEmpty = true;
};
