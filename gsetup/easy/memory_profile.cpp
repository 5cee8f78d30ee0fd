#include "gsetup/easy/memory_profile.h"

#include "engine/support/hii_strings.h"
#include "engine/support/strings.h"
#include "gsetup/bridge/widget_bridge.h"
#include "platform/protocols/board_information.h"
#include "platform/uefi/services.h"
#include "string_ids.h"

namespace {

// The last option is always "Disabled".
struct MEMORY_PROFILE_CHOICE {
  std::vector<std::u16string> Options;
  UINTN Selected = 0;
  std::u16string ActiveName;  // empty while none is in force
};

MEMORY_PROFILE_CHOICE ReadChoice() {
  using enum MEMORY_PROFILES;
  const auto* Board = LocateProtocol<MEMORY_PROFILE_PROTOCOL>();
  const MEMORY_PROFILES Profiles = Board ? Board->GetProfiles() : None;
  MEMORY_PROFILE_CHOICE Choice;
  if (Profiles == First || Profiles == Both)
    Choice.Options.push_back(GetHiiText(STR_FIRST_MEMORY_PROFILE));
  if (Profiles == Second || Profiles == Both)
    Choice.Options.push_back(GetHiiText(STR_SECOND_MEMORY_PROFILE));

  UINT8 Selection = MEMORY_PROFILE_PROTOCOL::kNoSelection;
  if (Board && !Choice.Options.empty())
    Board->GetSelection(&Selection);
  Choice.Selected = Choice.Options.size();
  if (Board && Selection < Choice.Options.size()) {
    Choice.Selected = Selection;
    Choice.ActiveName = TextView(Board->ActiveName);
  }
  Choice.Options.push_back(GetHiiText(STR_NO_MEMORY_PROFILE));
  return Choice;
}

}  // namespace

ITEM_CONTENT GetMemoryProfileChoices(const ITEM_NODE&) {
  MEMORY_PROFILE_CHOICE Choice = ReadChoice();
  return ListContent(std::move(Choice.Options), Choice.Selected);
}

ITEM_CONTENT GetMemoryProfileText(const ITEM_NODE&) {
  const MEMORY_PROFILE_CHOICE Choice = ReadChoice();
  const bool HasName = !Choice.ActiveName.empty() && Choice.ActiveName != u"Disabled";
  return TextContent(HasName ? Choice.ActiveName : Choice.Options.back());
}

void OnMemoryProfileChange(ITEM_NODE& DropDown, const ItemValue& Choice) {
  // Choosing "Disabled" once more must not wipe timings that were set by hand.
  if (Choice.AsNumber() != ReadChoice().Selected)
    LocateProtocol<MEMORY_PROFILE_PROTOCOL>()->Select(static_cast<UINT8>(Choice.AsNumber()));
  RefreshSubtree(*DropDown.Parent);
}
