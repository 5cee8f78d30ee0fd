// Screens are data: a layout table says which widgets exist, how they nest and what they do, and a style template says
// where each sits and how it looks. gsetup/layouts/ holds one such pair per screen.
#pragma once

#include <initializer_list>
#include <type_traits>

#include "gsetup/items/item_content.h"
#include "toolkit/widgets/properties.h"

struct ITEM_NODE;

// Names a row of a layout table or an entry of a style template. Each screen numbers its own from 1.
using NodeId = UINT32;

enum class ITEM_WIDGET_KIND : UINT32 {
  NoWidget = 0,
  StaticText = 1001,
  Button = 1002,
  CheckBox = 1003,
  ListBox = 1004,
  Picture = 1005,
  EditBox = 1006,
  BareElement = 1007,
  PopupSelect = 1008,
  Gauge = 1009,
  DateEditor = 1010,
  TimeEditor = 1011,
  ProgressBar = 1012,
  ListRowItem = 1013,
  MultiLineEditor = 1014,
  Clock = 1015,
  Graph = 1016,
  TitledPicture = 1017,
  Separator = 1018,
  AnimatedPicture = 1019,
  ModeSelector = 1020,
  ImageButton = 1021,
  TextField = 1022,
  Page = 2001,
  VerticalList = 2002,
  HorizontalList = 2003,
  SettingRow = 2004,
  AnimatedList = 2005,
  TileLayout = 2006,
  ReorderList = 2007,
  TreeNode = 2008,
  FanCurveChart = 2009,
  AnimatedPage = 2010,
  SetupPage = 2011,
};

// The role of an item, where it has one that the bridge must know.
enum class ITEM_SUBTYPE : UINT8 {
  Plain,         // as a root: an opaque page, which replaces every other tree
  LauncherRoot,  // a page that puts the hosted window away while it shows
  PopupRoot,     // lies over the tree that it was opened from; Esc closes it
  DialogRoot,    // a popup that puts the hosted window away while it shows
  PointerOnly,   // a button that never takes the focus

  QuestionRow,   // a form's statement, which is also grayed when it is locked
  QuestionPart,  // the prompt, the value or a read-out of such a row, whose state it shares
};

// A function that answers an item's event. It takes nothing, the item, or the item and the event's value. It may
// destroy the item's tree; the node is not to be touched after that.
class ItemHandler {
 public:
  constexpr ItemHandler() = default;
  template <typename F>
  requires std::is_invocable_v<F>
  constexpr ItemHandler(F Function) : mPlain(Function) {}
  template <typename F>
  requires std::is_invocable_v<F, ITEM_NODE&>
  constexpr ItemHandler(F Function) : mWithItem(Function) {}
  template <typename F>
  requires std::is_invocable_v<F, ITEM_NODE&, const ItemValue&>
  constexpr ItemHandler(F Function) : mWithValue(Function) {}

  explicit operator bool() const { return mPlain || mWithItem || mWithValue; }
  void operator()(ITEM_NODE& Item, const ItemValue& Value = {}) const;

 private:
  void (*mPlain)() = nullptr;
  void (*mWithItem)(ITEM_NODE&) = nullptr;
  void (*mWithValue)(ITEM_NODE&, const ItemValue&) = nullptr;
};

// Supplies what an item shows, each time that the item is refreshed.
using ItemSource = ITEM_CONTENT (*)(const ITEM_NODE& Item);

// The rarer events of an item.
struct ITEM_EVENTS {
  ItemHandler Cancel = {};       // Esc on the item or, when they have no such handler, on the items below it
  ItemHandler Key = {};          // a root: a key that no widget took, in place of the hot keys (F12 always works)
  ItemHandler Tick = {};         // a container's timer, and once a second for a root; only while the tree is on top
  ItemHandler Hover = {};        // the value is 1 when the pointer enters and 0 when it leaves
  ItemHandler Focus = {};        // a button or setting row: 1 when it gains the focus and 0 when it loses it
  ItemHandler EditStarted = {};  // the user types into an edit box or steps it
};

// One row of a layout table. The first row is the root, and every other follows its parent.
struct LAYOUT_RECORD {
  NodeId Id = 0;  // may stay 0 when nothing refers to the row and it has a Key
  NodeId Parent = 0;
  ITEM_WIDGET_KIND Kind = ITEM_WIDGET_KIND::NoWidget;
  NodeId Key = 0;  // the row's entry in the style template; 0 means the same as Id
  ITEM_SUBTYPE Subtype = ITEM_SUBTYPE::Plain;
  UINT16 Text = 0;              // a string of the driver's own
  ItemSource Source = nullptr;  // in place of Text
  // Runs on a click or Enter, with the chosen row, the committed text or number, the new on/off state or the new order.
  // The widget shows a committed value for good once Source gives it.
  ItemHandler Handler = {};
  UINTN Argument = 0;  // tells apart items that share a handler or a source
  UINT16 Tooltip = 0;  // a button's
  ITEM_EVENTS On = {};
};

// A place within the parent, in pixels of a 1024 x 768 screen. A width or height of 0 is left to the look or the
// widget.
struct STYLE_BOX {
  INT16 X = 0;
  INT16 Y = 0;
  INT16 Width = 0;
  INT16 Height = 0;
};

// A button's icon at rest, and while it has the focus or the pointer.
struct STYLE_ICON {
  UINT16 Normal = 0;
  UINT16 Active = 0;
};

// How the nodes with one key look: a piece of the theme, overridden by the box and then by the extra properties.
struct STYLE_TEMPLATE_ENTRY {
  NodeId Key = 0;
  STYLE_BOX Box = {};
  PropertyList Look = {};
  std::initializer_list<PROPERTY_ITEM> Extra = {};
  STYLE_ICON Icon = {};
};

using LayoutTable = std::span<const LAYOUT_RECORD>;
using StyleTemplate = std::span<const STYLE_TEMPLATE_ENTRY>;
