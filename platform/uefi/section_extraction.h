// The protocols that unpack encapsulated sections.
#pragma once

#include "platform/uefi/types.h"

struct EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL {
  // Installed under the GUID of the sections that it understands. The caller frees the output.
  EFI_STATUS (*ExtractSection)(const void* This, const void* Section, void** Output, UINTN* Size, UINT32* Authenticity);
};

inline constexpr EFI_GUID kLzmaSectionGuid = "EE4E5898-3914-4259-9D6E-DC7BD79403CF"_guid;

struct EFI_DECOMPRESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;
  using Self = EFI_DECOMPRESS_PROTOCOL;

  EFI_STATUS (*GetInfo)(Self*, const void* Source, UINT32 SourceSize, UINT32* OutputSize, UINT32* ScratchSize);
  EFI_STATUS (*Decompress)(Self*, const void* Source, UINT32, void* Output, UINT32, void* Scratch, UINT32);
};
