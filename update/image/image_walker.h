// Finds files and sections in a firmware image that nobody has vouched for, looking through nested volumes and packed
// sections. What it finds points into the image or into the walker.
#pragma once

#include <optional>
#include <vector>

#include "platform/memory.h"

struct FFS_FILE {
  UINT8 Type;
  ByteSpan Body;
};

class ImageWalker {
 public:
  std::optional<FFS_FILE> FindFfsFileInImage(ByteSpan Image, const EFI_GUID& Name);

  // The content of the file's first section of that type.
  std::optional<ByteSpan> FindSectionInFile(ByteSpan Image, const EFI_GUID& Name, UINT8 Type);

 private:
  std::optional<FFS_FILE> FindInVolume(ByteSpan Volume, const EFI_GUID& Name);

  // Stops at, and returns true for, the first section of the type whose content the visitor accepts.
  template <typename Visitor>
  bool WalkSections(ByteSpan Sections, UINT8 Type, const Visitor& Accepts);

  // Each gives the sections inside, or nothing when they cannot be had.
  ByteSpan OpenGuidDefinedSection(ByteSpan Section, ByteSpan Content);
  ByteSpan WalkCompressedSection(ByteSpan Content);

  bool Spend(UINT64 Size);
  ByteSpan Keep(PoolBuffer Unpacked);

  std::vector<PoolBuffer> mUnpacked;
  UINT64 mUnpackBudget = 64 << 20;
  int mDepth = 0;
};

// False when a volume claims to run past the end of the image, or has a header that the board's loader would refuse.
bool VolumesAreWhole(ByteSpan Image);
