// The Human Interface Infrastructure: package lists, strings, fonts, configuration routing and the form browser.
#pragma once

#include "platform/uefi/device_path.h"
#include "platform/uefi/graphics.h"

using EFI_HII_HANDLE = void*;
using EFI_STRING_ID = UINT16;
using EFI_QUESTION_ID = UINT16;
using EFI_FORM_ID = UINT16;
using EFI_VARSTORE_ID = UINT16;

// A filter for searches that accepts every package type, not a type that a package carries.
inline constexpr UINT8 EFI_HII_PACKAGE_TYPE_ALL = 0x00;
inline constexpr UINT8 EFI_HII_PACKAGE_TYPE_GUID = 0x01;
inline constexpr UINT8 EFI_HII_PACKAGE_FORMS = 0x02;
inline constexpr UINT8 EFI_HII_PACKAGE_STRINGS = 0x04;
inline constexpr UINT8 EFI_HII_PACKAGE_FONTS = 0x05;
inline constexpr UINT8 EFI_HII_PACKAGE_IMAGES = 0x06;
inline constexpr UINT8 EFI_HII_PACKAGE_SIMPLE_FONTS = 0x07;
inline constexpr UINT8 EFI_HII_PACKAGE_DEVICE_PATH = 0x08;
// Closes a package list. It is a bare header, so its Length is 4.
inline constexpr UINT8 EFI_HII_PACKAGE_END = 0xDF;

#pragma pack(push, 1)

struct EFI_HII_PACKAGE_LIST_HEADER {
  // The loader installs an image's own package list on its handle under this GUID.
  static constexpr EFI_GUID kGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

  EFI_GUID PackageListGuid;
  // Counts the whole list in bytes, this 20-byte header included; the packages follow directly
  // behind it.
  UINT32 PackageLength;
};

struct EFI_HII_PACKAGE_HEADER {
  // Shares one 32-bit word with Type, in the low bits on the platform's little-endian layout:
  // 0x04000030 is a strings package of 0x30 bytes. The length includes this header, so adding it
  // to the package's address gives the next package.
  UINT32 Length : 24;
  UINT32 Type : 8;
};

struct EFI_HII_TIME {
  UINT8 Hour;
  UINT8 Minute;
  UINT8 Second;
};

struct EFI_HII_DATE {
  UINT16 Year;
  UINT8 Month;
  UINT8 Day;
};

// The value of a question that refers to another form. At 2 + 2 + 16 + 2 = 22 bytes it is the
// largest member of the union below and sets its size.
struct EFI_HII_REF {
  EFI_QUESTION_ID QuestionId;
  EFI_FORM_ID FormId;
  EFI_GUID FormSetGuid;
  EFI_STRING_ID DevicePath;
};

// Carries no tag of its own. The type passed beside it, as in Callback, says which member is
// valid.
union EFI_IFR_TYPE_VALUE {
  UINT8 Bytes[sizeof(EFI_HII_REF)];  // first, so that {} clears the whole value
  UINT8 u8;
  UINT16 u16;
  UINT32 u32;
  UINT64 u64;
  BOOLEAN b;
  EFI_HII_TIME time;
  EFI_HII_DATE date;
  EFI_STRING_ID string;
  EFI_HII_REF ref;
};
// Guards the packing: with natural alignment, the 64-bit member would round the union up to 24.
static_assert(sizeof(EFI_IFR_TYPE_VALUE) == 22);

#pragma pack(pop)

using EFI_HII_PACKAGE_LIST_PROTOCOL = EFI_HII_PACKAGE_LIST_HEADER;

// These are bits of NotifyType. NEW_PACK reports packages that arrive with a new list, ADD_PACK
// those added to a list that already exists.
inline constexpr UINTN EFI_HII_DATABASE_NOTIFY_NEW_PACK = 0x1;
inline constexpr UINTN EFI_HII_DATABASE_NOTIFY_REMOVE_PACK = 0x2;
inline constexpr UINTN EFI_HII_DATABASE_NOTIFY_EXPORT_PACK = 0x4;
inline constexpr UINTN EFI_HII_DATABASE_NOTIFY_ADD_PACK = 0x8;

using EFI_HII_DATABASE_NOTIFY = EFI_STATUS (*)(UINT8 PackageType, const EFI_GUID* PackageGuid,
                                               const EFI_HII_PACKAGE_HEADER*, EFI_HII_HANDLE, UINTN NotifyType);

struct EFI_HII_DATABASE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;
  using Self = const EFI_HII_DATABASE_PROTOCOL;

  EFI_STATUS (*NewPackageList)(Self*, const EFI_HII_PACKAGE_LIST_HEADER*, EFI_HANDLE Driver, EFI_HII_HANDLE*);
  EFI_STATUS (*RemovePackageList)(Self*, EFI_HII_HANDLE);
  // Replaces the packages of the types that the new list contains and leaves the list's other
  // types alone.
  EFI_STATUS (*UpdatePackageList)(Self*, EFI_HII_HANDLE, const EFI_HII_PACKAGE_LIST_HEADER*);
  // Size is in bytes, not in handles. A first call with too small a buffer returns the size
  // needed, and dividing that by sizeof(EFI_HII_HANDLE) gives the count.
  EFI_STATUS (*ListPackageLists)(Self*, UINT8 PackageType, const EFI_GUID*, UINTN* Size, EFI_HII_HANDLE* Handles);
  // A null handle exports all the package lists in the database.
  EFI_STATUS (*ExportPackageLists)(Self*, EFI_HII_HANDLE, UINTN* Size, EFI_HII_PACKAGE_LIST_HEADER* Buffer);
  EFI_STATUS(*RegisterPackageNotify)
  (Self*, UINT8 PackageType, const EFI_GUID*, EFI_HII_DATABASE_NOTIFY, UINTN NotifyType, EFI_HANDLE* Registration);
  EFI_STATUS (*UnregisterPackageNotify)(Self*, EFI_HANDLE Registration);
  // This slot and the next two have no signature here but hold their places, so that
  // GetPackageListHandle stays at its offset.
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  EFI_STATUS (*GetPackageListHandle)(Self*, EFI_HII_HANDLE, EFI_HANDLE* Driver);
};

struct EFI_FONT_INFO {
  UINT32 FontStyle;
  UINT16 FontSize;
  // The first element of a null-terminated name of any length. sizeof has room for the terminator
  // alone, so a longer name needs a larger allocation.
  CHAR16 FontName[1];
};

struct EFI_HII_STRING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;
  using Self = const EFI_HII_STRING_PROTOCOL;

  // The firmware picks the id and returns it. To add a translation, call SetString with that id
  // and another language, since a second NewString would make a separate string.
  EFI_STATUS(*NewString)
  (Self*, EFI_HII_HANDLE, EFI_STRING_ID*, const CHAR8* Language, const CHAR16* LanguageName, const CHAR16* Text,
   const EFI_FONT_INFO*);
  // Size is in bytes with the terminator, so a five-letter string needs 12. When the buffer is too
  // small, Size returns the amount required.
  EFI_STATUS(*GetString)
  (Self*, const CHAR8* Language, EFI_HII_HANDLE, EFI_STRING_ID, CHAR16* Text, UINTN* Size, EFI_FONT_INFO**);
  EFI_STATUS(*SetString)
  (Self*, EFI_HII_HANDLE, EFI_STRING_ID, const CHAR8* Language, const CHAR16* Text, const EFI_FONT_INFO*);
  // Returns a single ASCII list with semicolons between the language codes, not an array.
  EFI_STATUS (*GetLanguages)(Self*, EFI_HII_HANDLE, CHAR8* Languages, UINTN* Size);
  void* GetSecondaryLanguages;
};

// The cell of a narrow system glyph in pixels; wide glyphs take two cells. A text area of 80 by 25
// narrow cells covers 640 by 475 pixels.
inline constexpr UINTN EFI_GLYPH_WIDTH = 8;
inline constexpr UINTN EFI_GLYPH_HEIGHT = 19;

inline constexpr UINT32 EFI_HII_OUT_FLAG_CLIP = 0x01;
inline constexpr UINT32 EFI_HII_OUT_FLAG_WRAP = 0x02;
inline constexpr UINT32 EFI_HII_OUT_FLAG_CLIP_CLEAN_Y = 0x04;
// Leaves out a character that would be cut at the right edge, where plain clipping draws part of
// it. The Y flag does the same for a last row that doesn't fit.
inline constexpr UINT32 EFI_HII_OUT_FLAG_CLIP_CLEAN_X = 0x08;
inline constexpr UINT32 EFI_HII_OUT_FLAG_TRANSPARENT = 0x10;
inline constexpr UINT32 EFI_HII_IGNORE_IF_NO_GLYPH = 0x20;
inline constexpr UINT32 EFI_HII_IGNORE_LINE_BREAK = 0x40;
// Decides which member of EFI_IMAGE_OUTPUT::Image is used: Screen when set, Bitmap otherwise. Flag
// and member must agree, because the union can't tell them apart.
inline constexpr UINT32 EFI_HII_DIRECT_TO_SCREEN = 0x80;

// Bits for FontInfoMask. A set bit takes that property from the system font, and the matching
// field of FontInfo is then ignored.
inline constexpr UINT32 EFI_FONT_INFO_SYS_FONT = 0x01;
inline constexpr UINT32 EFI_FONT_INFO_SYS_SIZE = 0x02;
inline constexpr UINT32 EFI_FONT_INFO_SYS_STYLE = 0x04;

struct EFI_FONT_DISPLAY_INFO {
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL ForegroundColor;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL BackgroundColor;
  UINT32 FontInfoMask;
  // Has to remain the last member, because its name may run on past the end of the struct.
  EFI_FONT_INFO FontInfo;
};

struct EFI_IMAGE_OUTPUT {
  UINT16 Width;
  UINT16 Height;
  union {
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;
    EFI_GRAPHICS_OUTPUT_PROTOCOL* Screen;
  } Image;
};

struct EFI_HII_ROW_INFO {
  UINTN StartIndex;
  // Index of the last character shown on the row, itself included, so a row from 0 to 9 holds ten
  // characters.
  UINTN EndIndex;
  UINTN LineHeight;
  UINTN LineWidth;
  UINTN BaselineOffset;
};

struct EFI_HII_FONT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;
  using Self = const EFI_HII_FONT_PROTOCOL;

  // When the image pointer is null on entry, the call allocates the image and the caller frees it;
  // otherwise the text is drawn into the given one at X and Y. A returned Rows array is also the
  // caller's to free.
  EFI_STATUS(*StringToImage)
  (Self*, UINT32 Flags, const CHAR16* Text, const EFI_FONT_DISPLAY_INFO*, EFI_IMAGE_OUTPUT**, UINTN X, UINTN Y,
   EFI_HII_ROW_INFO** Rows, UINTN* RowCount, UINTN* Columns);
  void* StringIdToImage;
  // The caller frees the image and its bitmap.
  EFI_STATUS (*GetGlyph)(Self*, CHAR16, const EFI_FONT_DISPLAY_INFO*, EFI_IMAGE_OUTPUT**, UINTN* Baseline);
  void* GetFontInfo;
};

// Stands between those who want settings and the drivers that hold them: it splits a multi-part
// configuration string and passes each part to the matching driver's
// EFI_HII_CONFIG_ACCESS_PROTOCOL.
struct EFI_HII_CONFIG_ROUTING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;
  using Self = const EFI_HII_CONFIG_ROUTING_PROTOCOL;

  // On failure Progress points into Request near the part that could not be handled, so it is
  // valid only as long as that string. Results is allocated for the caller to free.
  EFI_STATUS (*ExtractConfig)(Self*, const CHAR16* Request, const CHAR16** Progress, CHAR16** Results);
  EFI_STATUS (*ExportConfig)(Self*, CHAR16** Results);
  EFI_STATUS (*RouteConfig)(Self*, const CHAR16* Configuration, const CHAR16** Progress);
  // Together with ConfigToBlock, lets a driver keep its settings as a plain struct: this call
  // turns the bytes into configuration text, and the other writes such text back into them.
  EFI_STATUS(*BlockToConfig)
  (Self*, const CHAR16* Request, const UINT8* Block, UINTN Size, CHAR16** Configuration, const CHAR16** Progress);
  // On success Size is the index of the last byte written, not a size.
  EFI_STATUS (*ConfigToBlock)(Self*, const CHAR16* Configuration, UINT8* Block, UINTN* Size, const CHAR16** Progress);
  void* GetAltConfig;
};

using EFI_BROWSER_ACTION = UINTN;
// Sent before a new value is accepted, so that the driver can still refuse it by returning an
// error. CHANGED follows once the value has been taken.
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGING = 0;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_CHANGED = 1;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_RETRIEVE = 2;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_OPEN = 3;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_FORM_CLOSE = 4;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_SUBMITTED = 5;
// The default actions are 0x1000 plus the default id, 0 for standard and 1 for manufacturing. The
// driver answers by filling in the value.
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_STANDARD = 0x1000;
inline constexpr EFI_BROWSER_ACTION EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING = 0x1001;

using EFI_BROWSER_ACTION_REQUEST = UINTN;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_NONE = 0;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_RESET = 1;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_SUBMIT = 2;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_EXIT = 3;
// The FORM requests from here on concern the current form alone, while SUBMIT and EXIT above act
// more widely.
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT = 4;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT = 5;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_APPLY = 6;
inline constexpr EFI_BROWSER_ACTION_REQUEST EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD = 7;

// Implemented by the driver that owns the settings. The first two calls move configuration
// strings, usually on behalf of the routing protocol, and Callback lets the driver react while the
// user edits.
struct EFI_HII_CONFIG_ACCESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;
  using Self = const EFI_HII_CONFIG_ACCESS_PROTOCOL;

  EFI_STATUS (*ExtractConfig)(Self*, const CHAR16* Request, const CHAR16** Progress, CHAR16** Results);
  EFI_STATUS (*RouteConfig)(Self*, const CHAR16* Configuration, const CHAR16** Progress);
  // Type uses the numbering of IfrType and selects the valid union member. The driver may change
  // the value in place and ask for a follow-up step through the last argument.
  EFI_STATUS(*Callback)
  (Self*, EFI_BROWSER_ACTION, EFI_QUESTION_ID, UINT8 Type, EFI_IFR_TYPE_VALUE*, EFI_BROWSER_ACTION_REQUEST*);
};

// Measured in character cells, not pixels.
struct EFI_SCREEN_DESCRIPTOR {
  UINTN LeftColumn;
  UINTN RightColumn;
  UINTN TopRow;
  UINTN BottomRow;
};

struct EFI_FORM_BROWSER2_PROTOCOL {
  static constexpr EFI_GUID kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;
  using Self = const EFI_FORM_BROWSER2_PROTOCOL;

  // Returns only when the user leaves the forms. A null FormSet, form id 0 and a null screen
  // descriptor each select the browser's default, and the last argument may report that a reset is
  // wanted.
  EFI_STATUS(*SendForm)
  (Self*, EFI_HII_HANDLE* Handles, UINTN Count, const EFI_GUID* FormSet, EFI_FORM_ID, const EFI_SCREEN_DESCRIPTOR*,
   EFI_BROWSER_ACTION_REQUEST*);
  // Valid only while a form is being shown. It reads the browser's uncommitted values when
  // Retrieve is true and replaces them when it is false.
  EFI_STATUS(*BrowserCallback)
  (Self*, UINTN* Size, CHAR16* Results, BOOLEAN Retrieve, const EFI_GUID* VariableGuid, const CHAR16* VariableName);
};

struct EFI_UNICODE_COLLATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  // Selects the older installation of the same layout, whose SupportedLanguages holds ISO 639-2
  // codes in place of RFC 4646 ones.
  static constexpr EFI_GUID kFirstVersionGuid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;
  using Self = EFI_UNICODE_COLLATION_PROTOCOL;

  // Ignores case and returns a negative, zero or positive number, as strcmp does.
  INTN (*StriColl)(Self*, const CHAR16* First, const CHAR16* Second);
  // Also ignores case. Pattern may hold *, ? and bracketed sets, so the order of the two strings
  // matters.
  BOOLEAN (*MetaiMatch)(Self*, const CHAR16* Text, const CHAR16* Pattern);
  // Converts in place, as does StrUpr, so the text must be writable and not a literal.
  void (*StrLwr)(Self*, CHAR16*);
  void (*StrUpr)(Self*, CHAR16*);
  void* FatToStr;
  void* StrToFat;
  const CHAR8* SupportedLanguages;
};
