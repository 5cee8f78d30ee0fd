// The vocabulary in which a screen tells a widget how to look and behave: property ids, their values and lists of them.
//
//   constexpr PROPERTY_ITEM kOkButton[] = {{X, 520}, {Y, 534}, {TextColour, kInk}, {TextAlign, TextAlignment::Centre}};
#pragma once

#include <span>
#include <type_traits>

#include "platform/uefi/types.h"
#include "toolkit/text/text_alignment.h"

// Colours are ARGB. Lengths are pixels, already scaled to the screen unless the id is marked "unscaled".
// A widget skips the ids that it does not know.
enum class PropertyId : UINT32 {
  // Every widget: geometry and switches.
  X = 301,
  Y = 302,
  Width = 303,
  Height = 304,
  HMargin = 322,
  VMargin = 323,
  Alpha = 329,
  AutoSizeHeight = 330,
  AutoSizeWidth = 331,
  AutoSizeBoth = 332,
  Focusable = 335,
  ChainMark = 366,
  FillOn = 393,
  BorderOn = 394,
  ShadowOn = 395,
  ForwardKeys = 409,
  CornerRadius = 410,  // of the box that the fill and the border draw
  BoxInset = 411,      // from the widget's edges to that box

  // Text.
  Text = 308,
  Typeface = 309,  // GUID of a loaded font
  FontSize = 310,
  TextAlign = 312,   // TextAlignment: horizontal, but vertical in the editors and the drop-down
  TextVAlign = 328,  // TextAlignment
  TextX = 333,
  TextRightInset = 334,
  FixedHeight = 402,  // least height of a static text that grows with its lines

  // Colours by look. A colour of 0 leaves the one already showing.
  TextColour = 305,
  FocusedTextColour = 314,
  GrayedTextColour = 315,
  HoverTextColour = 316,
  HoverFocusedTextColour = 317,
  MarkedTextColour = 1024,  // a button that carries the chain mark but not the focus
  BackgroundColour = 306,
  FocusedBackground = 336,
  HoverBackground = 337,
  HoverFocusedBackground = 338,
  GrayedBackground = 339,
  BorderNormal = 1000,
  BorderFocused = 1001,
  BorderGrayed = 1002,
  BorderHover = 1003,
  BorderHoverFocused = 1004,
  FillNormal = 1005,
  FillFocused = 1006,
  FillGrayed = 1007,
  FillHover = 1008,
  FillHoverFocused = 1009,

  // Pictures by look: a firmware file, or an id in an image package (the toolkit's own unless a GUID names another).
  ImageFileNormal = 313,
  ImageFileFocused = 324,
  ImageFileHover = 326,
  ImageFileHoverFocused = 327,
  ImageGuidNormal = 367,
  ImageGuidFocused = 368,
  ImageGuidHover = 370,
  ImageGuidHoverFocused = 371,
  ImageIdNormal = 372,
  ImageIdFocused = 373,
  ImageIdHover = 375,
  ImageIdHoverFocused = 376,
  IconGuidNormal = 377,
  IconGuidFocused = 378,
  IconGuidHover = 379,
  IconGuidHoverFocused = 380,
  IconGuidGrayed = 381,
  IconIdNormal = 382,
  IconIdFocused = 383,
  IconIdHover = 384,
  IconIdHoverFocused = 385,
  IconIdGrayed = 386,

  // Containers. These lengths are unscaled: the container scales them along its own axis.
  Direction = 340,   // ListDirection
  CrossExtra = 341,  // added to a reorder list's size across its axis
  InsetX = 342,
  InsetY = 343,
  SpacingX = 344,
  SpacingY = 345,
  ListStart = 346,
  ListSpacing = 347,
  Navigation = 353,  // PageNavigation
  TimerTicks = 354,  // a page's tick period, in units of 100 ms
  ActivateOnMove = 388,
  NoWrap = 400,
  ClipChildren = 405,
  PartMode = 407,  // RowPartMode

  // Button and text field.
  AutoSizeTitle = 349,  // the widget takes the width of its title
  IconSize = 350,
  ButtonWidth = 351,
  IconPlace = 352,  // IconPlacement
  ActivateOnFocus = 392,
  TitleBackground = 396,
  FocusedTitleBackground = 397,
  NotifyUnfocusable = 399,
  HoverNotify = 401,
  WrapTitle = 406,     // the title keeps its width and grows downward
  TitlePadding = 412,  // on each side of a title whose width the button takes
  TitleLines = 414,    // the most lines of a wrapped title, whose end a longer one gives up for "..."
  FieldButtonId = 604,
  FieldButtonHoverId = 605,

  // Check box.
  SwitchLabels = 398,  // SwitchLabelStyle
  CheckedFile = 501,
  UncheckedFile = 502,
  CheckedGrayedFile = 503,
  UncheckedGrayedFile = 504,
  CheckedHoverFile = 505,
  UncheckedHoverFile = 506,
  CheckedFocusedFile = 507,
  UncheckedFocusedFile = 508,
  CheckedHoverFocusedFile = 509,
  UncheckedHoverFocusedFile = 510,
  CheckedGuid = 539,
  UncheckedGuid = 540,
  CheckedGrayedGuid = 541,
  UncheckedGrayedGuid = 542,
  CheckedHoverGuid = 543,
  UncheckedHoverGuid = 544,
  CheckedHoverFocusedGuid = 545,
  UncheckedHoverFocusedGuid = 546,
  CheckedFocusedGuid = 547,
  UncheckedFocusedGuid = 548,
  CheckedId = 549,
  UncheckedId = 550,
  CheckedGrayedId = 551,
  UncheckedGrayedId = 552,
  CheckedHoverFocusedId = 553,
  UncheckedHoverFocusedId = 554,
  CheckedHoverId = 555,
  UncheckedHoverId = 556,
  CheckedFocusedId = 557,
  UncheckedFocusedId = 558,

  // Edit box.
  QuickCommit = 355,

  // List box, and the option list of a drop-down.
  FitToRows = 390,
  CloseOnOutsidePress = 408,
  RowHeight = 413,  // the least that a row takes
  ListTextColour = 1010,
  ListBackground = 1011,
  ListFocusedTextColour = 1012,
  ListFocusedBackground = 1013,
  ListHoverTextColour = 1014,
  ListHoverBackground = 1015,
  RowTextColour = 1016,
  RowBackground = 1017,
  RowFocusedTextColour = 1018,
  RowFocusedBackground = 1019,
  RowHoverTextColour = 1020,
  RowHoverBackground = 1021,
  RowHoverFocusedTextColour = 1022,
  RowHoverFocusedBackground = 1023,

  // Drop-down.
  MayOpenUpward = 391,
  DropButtonHeight = 512,
  DropButtonWidth = 513,

  // Tree row.
  HasChildren = 348,
  ExpandedMarkerId = 599,
  CollapsedMarkerId = 600,
  SpareMarkerId = 601,
  RowButtonId = 602,
  RowButtonHoverId = 603,

  // Graph and fan curve chart.
  FanProfile = 361,  // address of a FAN_PROFILE_RECORD, copied
  PlotWidth = 362,
  PlotHeight = 363,
  PlotLeft = 364,
  PlotTop = 365,
  ChartHeader = 387,  // address of a chart header, copied
  LineColour = 389,

  // Titled picture.
  TitleX = 403,
  TitleY = 404,

  // Gauge.
  DialFile = 514,
  NeedleAFile = 515,
  NeedleBFile = 516,
  StartAngle = 517,  // degrees
  EndAngle = 518,
  DialGuid = 559,
  NeedleAGuid = 560,
  NeedleBGuid = 561,
  DialId = 562,
  NeedleAId = 563,
  NeedleBId = 564,

  // Date and time editors.
  FieldWidth = 527,
  FieldHeight = 528,
  UpFile = 519,
  UpHoverFile = 521,
  UpFocusedFile = 522,
  DownFile = 523,
  DownHoverFile = 525,
  DownFocusedFile = 526,
  SetFile = 529,
  SetHoverFile = 531,
  SetFocusedFile = 532,
  CancelFile = 533,
  CancelHoverFile = 535,
  CancelFocusedFile = 536,
  UpGuid = 565,
  UpHoverGuid = 567,
  UpFocusedGuid = 568,
  DownGuid = 569,
  DownHoverGuid = 571,
  DownFocusedGuid = 573,
  SetGuid = 574,
  SetHoverGuid = 576,
  SetFocusedGuid = 577,
  CancelGuid = 578,
  CancelHoverGuid = 580,
  CancelFocusedGuid = 581,
  UpId = 582,
  UpHoverId = 584,
  UpFocusedId = 585,
  DownId = 586,
  DownHoverId = 588,
  DownFocusedId = 589,
  SetId = 590,
  SetHoverId = 592,
  SetFocusedId = 593,
  CancelId = 594,
  CancelHoverId = 596,
  CancelFocusedId = 597,
};

enum class ListDirection : UINT8 { Vertical = 0, Horizontal = 1 };

enum class IconPlacement : UINT8 { None = 0, Left = 1, Right = 2, Above = 3 };

enum class SwitchLabelStyle : UINT8 { None = 0, OnOff = 1, PwmDc = 2 };

// What a page does with the arrow keys. Left and Right always move among its children, except in PassAll.
enum class PageNavigation : UINT8 {
  Wrap = 0,            // all four move, and wrap around
  WrapIfTopLevel = 1,  // all four move; a nested page hands the key up at its ends
  Sideways = 2,        // Up and Down are ignored; the ends hand the key up; Tab cycles
  LeaveByDown = 3,     // Up is ignored, Down is handed up
  LeaveByUp = 4,       // Down is ignored, Up is handed up
  LeaveByUpOrDown = 5,
  SidewaysOnly = 6,  // Up and Down are ignored; a nested page stops at its ends
  PassAll = 7,
};

// Which keys move among the parts of a setting row.
enum class RowPartMode : UINT8 {
  None = 0,
  ArrowsAndTab = 1,
  Arrows = 2,
  ArrowsRightAligned = 3,  // and the parts are placed from the right edge
};

// One property with its value: a number, a flag, an enumerator, or the address of a GUID, text or record that
// lives at least until the list has been applied.
class PROPERTY_ITEM {
 public:
  template <typename T>
  requires std::is_arithmetic_v<T> || std::is_enum_v<T>
  constexpr PROPERTY_ITEM(PropertyId Property, T Value) : Id(Property), mNumber(static_cast<double>(Value)) {}
  constexpr PROPERTY_ITEM(PropertyId Property, const void* Address) : Id(Property), mAddress(Address) {}
  constexpr PROPERTY_ITEM(PropertyId Property, const EFI_GUID& Guid) : Id(Property), mAddress(&Guid) {}
  PROPERTY_ITEM(PropertyId, EFI_GUID&&) = delete;

  constexpr INT32 Int() const { return As<INT32>(); }
  constexpr UINT32 Colour() const { return As<UINT32>(); }
  constexpr UINT16 ImageId() const { return As<UINT16>(); }
  constexpr bool Flag() const { return mNumber != 0; }
  constexpr float Float() const { return static_cast<float>(mNumber); }
  template <typename T>
  constexpr T As() const {
    return static_cast<T>(static_cast<INT64>(mNumber));
  }

  const EFI_GUID& Guid() const { return *Record<EFI_GUID>(); }
  const CHAR16* Text() const { return Record<CHAR16>(); }
  template <typename T>
  const T* Record() const {
    return static_cast<const T*>(mAddress);
  }

  // This property for a screen that is ScaleX by ScaleY times the design size. Only lengths change.
  PROPERTY_ITEM Scaled(float ScaleX, float ScaleY) const;

  PropertyId Id;

 private:
  double mNumber = 0;  // holds every 32-bit integer exactly
  const void* mAddress = nullptr;
};

// Applied in order, so that a later item overrides an earlier one. Widgets copy what they need.
using PropertyList = std::span<const PROPERTY_ITEM>;
