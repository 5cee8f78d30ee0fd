// The ACPI boot graphics resource table, which tells the operating system what the logo is and where it stands.
#pragma once

#include "engine/post/graphics_screen.h"

#pragma pack(push, 1)
struct BGRT_TABLE {
  CHAR8 Signature[4];
  UINT32 Length;
  UINT8 Revision;
  UINT8 Checksum;
  CHAR8 OemId[6];
  CHAR8 OemTableId[8];
  UINT32 OemRevision;
  CHAR8 CreatorId[4];
  UINT32 CreatorRevision;
  UINT16 Version;
  UINT8 Status;
  UINT8 ImageType;
  UINT64 ImageAddress;
  UINT32 ImageOffsetX;
  UINT32 ImageOffsetY;
};
#pragma pack(pop)
static_assert(sizeof(BGRT_TABLE) == 56 && offsetof(BGRT_TABLE, ImageAddress) == 40);

// Null while no table is installed.
extern BGRT_TABLE* gBgrtTable;
extern UINTN gBgrtTableKey;

// A part of the screen as a 24-bit BMP file. Empty on failure.
PageBuffer CaptureLogoAsBmp(const SCREEN_RECT& Rect);

BGRT_TABLE BuildBgrtTable(const void* Bmp, UINTN X, UINTN Y, bool Displayed);
// On failure the previous table stays.
EFI_STATUS InstallBgrtTable(PageBuffer Bmp, UINTN X, UINTN Y, bool Displayed);
// For whenever the logo leaves the screen.
void ClearBgrtDisplayedFlag();
void RemoveBgrtTable();
