// Undoes the chunked transfer coding of an HTTP body as its bytes arrive.
#pragma once

#include "platform/bytes.h"

class ChunkedDecoder {
 public:
  enum class Step : UINT8 { More, Done, Malformed };

  // Reads from the front of Input, which it shortens, up to the next run of data or the end of the body. Data is
  // that run, or empty.
  Step Next(ByteSpan& Input, ByteSpan& Data);

 private:
  enum class State : UINT8 { Size, Extension, Data, DataEnd, Trailer, Done };

  Step EndSizeLine();

  State mState = State::Size;
  UINT64 mRemaining = 0;
  bool mHasDigits = false;
  bool mLineEmpty = true;
};
