// The code that reads outside bytes, as functions of one input. tests/fuzz/run searches for inputs that break them, and
// the host tests replay the sound seeds and every input that once did.
#pragma once

#include <span>
#include <vector>

#include "platform/bytes.h"
#include "tests/host/rig/paths.h"

struct FUZZ_TARGET {
  const char* Name;
  void (*Run)(ByteSpan Input);
  std::vector<rig::Bytes> (*Seeds)();
};

extern const FUZZ_TARGET kIfrTarget, kConfigStringTarget, kVariablesTarget, kPicturesTarget, kImageTarget;
extern const FUZZ_TARGET kHttpTarget, kDnsTarget, kPppoeTarget;

inline constexpr const FUZZ_TARGET* kFuzzTargets[] = {
    &kIfrTarget,   &kConfigStringTarget, &kVariablesTarget, &kPicturesTarget,
    &kImageTarget, &kHttpTarget,         &kDnsTarget,       &kPppoeTarget,
};

// For inputs made of several pieces, each behind its 16-bit length.
std::vector<ByteSpan> SplitPieces(ByteSpan Input);
rig::Bytes JoinPieces(const std::vector<rig::Bytes>& Pieces);
