// A platform component, such as an on-screen keyboard, that draws a small window of its own. While the graphical setup
// owns the screen it gives that client substitute graphics and pointer interfaces.
#pragma once

#include "platform/protocols/pointer_device.h"
#include "platform/uefi/graphics.h"

enum class HostedInputMode : UINT32 { None = 0, Decimal = 1, Hexadecimal = 2, Text = 3 };

struct HOSTED_GRAPHICS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;

  EFI_STATUS (*Start)(HOSTED_GRAPHICS_PROTOCOL* This);
  void* Unused1[2];
  EFI_STATUS (*Show)(HOSTED_GRAPHICS_PROTOCOL* This);
  EFI_STATUS (*Hide)(HOSTED_GRAPHICS_PROTOCOL* This);
  void* Unused2;
  // Fills a buffer of the frame's width times its height.
  EFI_STATUS (*GetPixels)(HOSTED_GRAPHICS_PROTOCOL* This, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Pixels);
  EFI_STATUS (*SetInputMode)(HOSTED_GRAPHICS_PROTOCOL* This, HostedInputMode Mode);
  EFI_STATUS (*GetSize)(HOSTED_GRAPHICS_PROTOCOL* This, UINT32* Width, UINT32* Height);
  EFI_STATUS (*SetPosition)(HOSTED_GRAPHICS_PROTOCOL* This, UINT32 Top, UINT32 Left);
  EFI_STATUS (*GetPosition)(HOSTED_GRAPHICS_PROTOCOL* This, UINT32 Reserved, UINT32* Top, UINT32* Left);
  // Null takes the interface away again.
  EFI_STATUS (*SetPointerInterface)(HOSTED_GRAPHICS_PROTOCOL* This, POINTER_DEVICE_PROTOCOL* Pointer);
  BOOLEAN Active;  // the window is shown
  EFI_STATUS (*Release)(HOSTED_GRAPHICS_PROTOCOL* This);
  EFI_STATUS (*SetGraphicsOutput)(HOSTED_GRAPHICS_PROTOCOL* This, EFI_GRAPHICS_OUTPUT_PROTOCOL* Graphics, BOOLEAN Use);
};
static_assert(offsetof(HOSTED_GRAPHICS_PROTOCOL, Show) == 0x18 && offsetof(HOSTED_GRAPHICS_PROTOCOL, GetSize) == 0x40 &&
              offsetof(HOSTED_GRAPHICS_PROTOCOL, Active) == 0x60 && sizeof(HOSTED_GRAPHICS_PROTOCOL) == 0x78);
