/*
 * Starts the demo board's drivers and the setup engine and works them as a user would. Keys are
 * typed, while the pointer is a global state that is polled through gPointerDevice. Input takes
 * effect only while RunFor or RunUntil lets time pass, so most actions change the input, run for a
 * while and end in Settle. Results are read from the labels of the shown element tree. The
 * constructor comes first, then Enter, and only then is there a tree to search.
 */
#include "tests/host/rig/whole_setup.h"

#include <algorithm>

#include "board/boot_manager/boot_manager.h"
#include "board/console/key_code.h"
#include "board/images/images.h"
#include "board/sensors/sensors.h"
#include "board/setup_forms/setup_forms.h"
#include "engine/boot/boot_menu_entries.h"
#include "engine/engine_entry.h"
#include "engine/engine_state.h"
#include "engine/graphical_setup.h"
#include "engine/support/languages.h"
#include "engine/text_screen/colour_codes.h"
#include "gsetup/bridge/view.h"
#include "platform/protocols/image.h"
#include "platform/protocols/pointer_device.h"
#include "tests/host/rig/internal.h"
#include "tests/host/rig/setup_forms.h"
#include "toolkit/core/loop.h"
#include "toolkit/text/text_label.h"
#include "toolkit/widgets/list_box.h"
#include "toolkit/widgets/popup_select.h"

namespace rig {
namespace {

constexpr EFI_GUID kBoardFontFile = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
constexpr UINT16 kResetControlPort = 0xCF9;
// The pointer device tells only its present state, so a change must stand for a while to be
// noticed before the next one replaces it.
constexpr Duration kReactionTime = 5ms;
constexpr int kMostRows = 100;

struct POINTER_READING {
  INT32 X = 0;
  INT32 Y = 0;
  POINTER_BUTTON_STATE Buttons = POINTER_BUTTON_STATE::None;
} gPointer;

// A generic lambda without captures converts to function pointers of different signatures, so this
// one serves all the calls that need no behaviour.
constexpr auto kSucceed = [](auto...) { return EFI_SUCCESS; };

POINTER_DEVICE_PROTOCOL gPointerDevice = {
    .Refresh = kSucceed,
    .SetScreenArea = kSucceed,
    .ShowCursor = kSucceed,
    .HideCursor = kSucceed,
    .GetPosition =
        [](POINTER_DEVICE_PROTOCOL*, INT32* X, INT32* Y, INT32*) {
          *X = gPointer.X;
          *Y = gPointer.Y;
          return EFI_SUCCESS;
        },
    .Start = kSucceed,
    .GetButtonState =
        [](POINTER_DEVICE_PROTOCOL*, POINTER_BUTTON_STATE* State) {
          *State = gPointer.Buttons;
          return EFI_SUCCESS;
        },
    .Stop = kSucceed,
    .SetCursorMode = kSucceed,
    .IsBusy = [](POINTER_DEVICE_PROTOCOL*) -> BOOLEAN { return false; },
};

void ReportButtons(POINTER_BUTTON_STATE Buttons) {
  gPointer.Buttons = Buttons;
  RunFor(kReactionTime);
}

struct LABEL {
  CElement* Element;
  std::string Text;
};

// Parents come before their children, and a hidden element takes its whole subtree with it. Colour
// codes are stripped, so that tests compare plain words.
void CollectLabels(CElement& Element, std::vector<LABEL>& Labels) {
  if (!Element.GetVisible())
    return;
  if (const auto* Label = dynamic_cast<CTextLabel*>(Element.GetController()); Label && !Label->GetText().empty())
    Labels.push_back({&Element, ToUtf8(StripColourCodes(Label->GetText().c_str()).get())});
  for (CElement& Child : Element.Children())
    CollectLabels(Child, Labels);
}

std::vector<LABEL> LabelsOf(const ITEM_NODE* Node) {
  std::vector<LABEL> Labels;
  if (Node && Node->Element)
    CollectLabels(*Node->Element, Labels);
  return Labels;
}

ITEM_NODE* FocusedNode() {
  return GetShownTree() ? FindFocusedNode(*GetShownTree()) : nullptr;
}

[[noreturn]] void Missing(const std::string& Text) {
  SaveScreenshot("missing");
  Fatal(("cannot reach \"" + Text + "\"; see missing.png").c_str());
}

}  // namespace

Bytes LoadOptionOfImage(const EFI_GUID& File, UINT32 Attributes, const std::u16string& Description,
                        std::function<void()> Entry) {
  // The image holds its own copy of Entry, since it can be started long after this call. Entry may
  // be empty, as it is by default in AddBootOption, and calling it then would throw.
  AddFirmwareSection(File, EFI_SECTION_PE32, MakeImage([Entry](EFI_HANDLE) {
                       if (Entry)
                         Entry();
                       return EFI_SUCCESS;
                     }));
  const Bytes Path =
      DevicePath::Of(FirmwareVolumeHandle()).Node(MEDIA_FW_VOL_FILEPATH_DEVICE_PATH{.FvFileName = File}).WithEnd();

  Bytes Option;
  const UINT16 PathSize = Path.size();
  // The fields are joined without padding: the attributes take bytes 0 to 3, the path's length
  // bytes 4 and 5, and the description starts at byte 6.
  for (const ByteSpan Field :
       {BytesOf(Attributes), BytesOf(PathSize), BytesOfElements(Description), BytesOf(u""), ByteSpan(Path)})
    Option.insert(Option.end(), Field.begin(), Field.end());
  return Option;
}

void AddBootOption(UINT16 Number, const std::u16string& Description, std::function<void()> Loader) {
  // The number goes into the GUID, so that each option names a file of its own: option 3 gets
  // 0xB0070003 as the first field.
  const Bytes Option = LoadOptionOfImage({0xB0070000U + Number}, LOAD_OPTION_ACTIVE, Description, std::move(Loader));
  PutVariable(BootOptionVariableName(Number), EFI_GLOBAL_VARIABLE, Option);

  Bytes Order = VariableData(u"BootOrder");
  // The low byte goes first, so 0x0102 is added as 02 01. Without a BootOrder variable the list
  // starts empty.
  Order.insert(Order.end(), {UINT8(Number), UINT8(Number >> 8)});
  PutVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, Order);
}

WholeSetup::WholeSetup() {
  SetRegister(Space::Port, kResetControlPort, 0);
  AddSetupData();
  // The sections and the pointer are in place before the board's drivers and the engine start, so
  // that these can look for them right away.
  AddFirmwareSection(kSetupImagePackageGuid, EFI_SECTION_RAW, ReadGeneratedFile("images.bin"));
  AddFirmwareSection(kBoardFontFile, EFI_SECTION_RAW, ReadGeneratedFile("board_font.ttf"));
  Install(&gPointerDevice);
  board::PublishLanguages();
  board::StartImages();
  board::StartSetupForms();
  board::StartSensors();
  board::StartKeyCode();
  if (EFI_ERROR(SetupEngineEntry(gImageHandle, gST)))
    Fatal("the engine does not start");
}

void EnterSetupFromPost() {
  // What the post-and-boot flow has done by then.
  EnumerateBootVariables();
  PublishBootMenuCount();
  LoadLanguageTable();
  gPostPhase = POST_PHASE::Setup;
  EnterGraphicalSetup();
}

void WholeSetup::Enter() {
  Enter(EnterSetupFromPost);
}

void WholeSetup::Enter(std::function<void()> Entry) {
  Start(std::move(Entry));
  // Finished() covers an entry that returns without ever showing setup, for which there would be
  // no tree to wait for.
  RunUntil([] { return GetShownTree() || Finished(); });
  Settle();
}

void WholeSetup::Leave() {
  QuitMainLoop();
  // Setup may also end in a reset, from which its entry need not return, so either event ends the
  // wait.
  RunUntil([] { return Finished() || RequestedReset(); });
}

void WholeSetup::Settle() {
  // Gives the last input time to start its animation. Without this, no frame might be requested
  // yet and the wait below could end at once.
  RunFor(kReactionTime);
  // The test looks on in the middle of a pass, by when a running animation has asked for its next frame.
  RunUntil([] { return !IsFrameRequested(FrameStage::Animate); }, 1s);
  RunFor(kReactionTime);
}

std::vector<std::string> WholeSetup::Texts() const {
  std::vector<std::string> Texts;
  for (const LABEL& Label : LabelsOf(GetShownTree()))
    Texts.push_back(Label.Text);
  return Texts;
}

bool WholeSetup::Shows(const std::string& Text) const {
  return Find(Text) != nullptr;
}

CElement* WholeSetup::Find(const std::string& Text) const {
  const std::vector<LABEL> Labels = LabelsOf(GetShownTree());
  // An equal label wins over an earlier one that merely contains the text: "Boot" finds the label
  // "Boot" even when "Boot Options" is painted before it.
  auto Found = std::ranges::find(Labels, Text, &LABEL::Text);
  if (Found == Labels.end())
    Found = std::ranges::find_if(Labels, [&](const LABEL& Label) { return Label.Text.find(Text) != Text.npos; });
  return Found == Labels.end() ? nullptr : Found->Element;
}

std::string WholeSetup::Focused() const {
  const ITEM_NODE* Node = FocusedNode();
  if (Node && Node->Definition.Subtype == ITEM_SUBTYPE::QuestionPart)
    Node = Node->Parent;
  std::string Joined;
  for (const LABEL& Label : LabelsOf(Node))
    Joined += (Joined.empty() ? "" : " | ") + Label.Text;
  return Joined;
}

std::string WholeSetup::ValueOf(const std::string& Prompt) const {
  const CElement* Label = Find(Prompt);
  // A label was found, so there is a shown tree to search. The row contains that label, so its
  // list has a last element; in a row with no other text, that is the prompt itself.
  const ITEM_NODE* Row = Label ? FindNode(*GetShownTree(),
                                          [&](const ITEM_NODE& Node) {
                                            return Node.Kind == ITEM_WIDGET_KIND::SettingRow && Node.Element &&
                                                   Node.Element->Contains(Label);
                                          })
                               : nullptr;
  return Row ? LabelsOf(Row).back().Text : "";
}

void WholeSetup::MoveTo(int X, int Y) {
  // A hand that comes back to where it stood still moves on its way.
  if (gPointer.X == X && gPointer.Y == Y) {
    gPointer.X = X + 1;
    RunFor(kReactionTime);
  }
  gPointer.X = X;
  gPointer.Y = Y;
  RunFor(kReactionTime);
}

void WholeSetup::SetButton(bool Down) {
  if (Down)
    ReadTheScreen();
  ReportButtons(Down ? POINTER_BUTTON_STATE::Left : POINTER_BUTTON_STATE::None);
}

void WholeSetup::PlacePointer(int X, int Y, bool Down) {
  gPointer = {X, Y, Down ? POINTER_BUTTON_STATE::Left : POINTER_BUTTON_STATE::None};
}

void WholeSetup::Click(int X, int Y) {
  MoveTo(X, Y);
  RunFor(TimeToAimNextPress());
  SetButton(true);
  SetButton(false);
  Settle();
}

raster::IntRect WholeSetup::Reach(const std::string& Text) const {
  const CElement* Label = Find(Text);
  const raster::IntRect Place = Label ? Label->GetBounds() : raster::IntRect{};
  // Find also returns labels that are scrolled away. The centre must lie inside the clipping
  // ancestor, or a click there would land on something else.
  if (!Label ||
      !Label->GetClipAncestor()->ContainsPoint(Place.Left + Place.Width() / 2, Place.Top + Place.Height() / 2))
    Missing(Text);
  return Place;
}

void WholeSetup::Hover(const std::string& Text) {
  const raster::IntRect Place = Reach(Text);
  MoveTo(Place.Left + Place.Width() / 2, Place.Top + Place.Height() / 2);
}

void WholeSetup::Click(const std::string& Text) {
  Hover(Text);
  // Hover has left the pointer on the label's centre, so MoveTo inside this Click takes its
  // one-pixel detour and ends there again.
  Click(gPointer.X, gPointer.Y);
}

void WholeSetup::Drag(int FromX, int FromY, int ToX, int ToY) {
  constexpr int kSteps = 20;
  MoveTo(FromX, FromY);
  RunFor(TimeToAimNextPress());
  SetButton(true);
  // Multiplying before dividing makes the last step land on the target. For a distance of 50, step
  // 1 goes to 2 and step 20 to 50; dividing first would stop at 40.
  for (int Step = 1; Step <= kSteps; ++Step)
    MoveTo(FromX + (ToX - FromX) * Step / kSteps, FromY + (ToY - FromY) * Step / kSteps);
  RunFor(200ms);  // at rest, so that nothing is flung
  SetButton(false);
  Settle();
}

void WholeSetup::Wheel(int Notches) {
  for (int Notch = 0; Notch < std::abs(Notches); ++Notch) {
    ReadTheScreen();
    ReportButtons(Notches > 0 ? POINTER_BUTTON_STATE::WheelUp : POINTER_BUTTON_STATE::WheelDown);
    // Two notches without a release between them would look like one unchanged state.
    ReportButtons(POINTER_BUTTON_STATE::None);
  }
  Settle();
}

void WholeSetup::FocusRow(const std::string& Prompt) {
  // The separator keeps a prompt from matching a longer one: "Boot" fits "Boot | Fast" but not
  // "Boot Delay | 5".
  const auto IsThere = [&] { return Focused() == Prompt || Focused().starts_with(Prompt + " | "); };
  if (!IsThere())
    PressKey(SCAN_HOME);
  for (int Row = 0; !IsThere(); ++Row) {
    if (Row == kMostRows)
      Missing(Prompt);
    PressKey(SCAN_DOWN);
  }
  Settle();
}

void WholeSetup::Activate(const std::string& Prompt) {
  FocusRow(Prompt);
  Type(u"\r");
  Settle();
}

void WholeSetup::Choose(const std::string& Prompt, const std::string& Option) {
  Activate(Prompt);
  const auto* DropDown = dynamic_cast<CPopupSelect*>(FocusedNode()->Widget);
  if (!DropDown)
    Missing(Option);
  PressKey(SCAN_HOME);
  // The highlight starts on the first row and gets one key press for each row passed over, so
  // Enter falls on the row whose label matched. This relies on the Down key stopping at each row.
  for (const CListRow* Row : DropDown->GetList().GetRows()) {
    if (ToUtf8(Row->GetLabel().GetText()) == Option) {
      Type(u"\r");
      return Settle();
    }
    PressKey(SCAN_DOWN);
  }
  Missing(Option);
}

// Path needs at least the tab. The tab's name followed by a backslash marks a page beneath it, and
// Escape is pressed until that text is gone, so that the gotos start from the tab's own page.
void WholeSetup::Open(const std::vector<std::string>& Path) {
  Click(Path.front());
  MoveTo(0, 0);
  // A tab goes back to the page last opened beneath it.
  for (int Depth = 0; Shows(Path.front() + " \\ ") && Depth < kMostRows; ++Depth)
    PressKey(SCAN_ESC);
  for (const std::string& Goto : std::span(Path).subspan(1))
    Activate(Goto);
}

}  // namespace rig
