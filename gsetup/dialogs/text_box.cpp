#include "gsetup/dialogs/text_box.h"

#include <algorithm>

#include "engine/graphical_setup.h"
#include "engine/support/hii_strings.h"
#include "gsetup/items/item_screen.h"
#include "gsetup/layouts/text_box_layout.h"
#include "toolkit/widgets/edit_box.h"

namespace {

using Layout = TextBoxLayout;

struct TEXT_ENTRY {
  std::u16string Text;
  UINT16 MaximumLength;
  bool Committed = false;
};

TEXT_ENTRY& EntryOf(const ITEM_NODE& Field) {
  return *reinterpret_cast<TEXT_ENTRY*>(Field.Definition.Data.Argument);
}

ITEM_CONTENT FillField(const ITEM_NODE& Field) {
  return TextFieldContent(EntryOf(Field).Text, EntryOf(Field).MaximumLength);
}

void OnFieldCommitted(ITEM_NODE& Field, const ItemValue& Value) {
  EntryOf(Field).Text = Value.AsText();
  EntryOf(Field).Committed = true;
  EndModalTree();
}

void OnTextBoxOk(ITEM_NODE& Button) {
  FindNodeByKey(Button.Root(), Layout::Field)->WidgetAs<CEditBox>()->OnKey(KeyAction::Enter);
}

void BuildTextBox(ItemScreen& Box, std::u16string_view Title, std::u16string_view Prompt, TEXT_ENTRY& Entry) {
  Box.Build<Layout>();
  Box[Layout::Title].SetText(Title);
  Box[Layout::Prompt].SetText(Prompt);
  Box[Layout::Ok].Definition.Data.Handler = OnTextBoxOk;
  STATIC_ITEM_DATA& Field = Box[Layout::Field].Definition.Data;
  Field.Source = FillField;
  Field.Handler = OnFieldCommitted;
  Field.Argument = reinterpret_cast<UINTN>(&Entry);
}

}  // namespace

std::optional<std::u16string> RunTextBox(std::u16string_view Title, std::u16string_view Prompt,
                                         std::u16string_view Initial, UINT16 MaximumLength) {
  TEXT_ENTRY Entry = {std::u16string(Initial), MaximumLength};
  ItemScreen Box;
  BuildTextBox(Box, Title, Prompt, Entry);
  RunModalTree(*Box.Root());
  Box.Destroy();
  return Entry.Committed ? std::optional(Entry.Text) : std::nullopt;
}

void RunTextBox(EFI_HII_HANDLE Strings, EFI_STRING_ID Title, EFI_STRING_ID Prompt, CHAR16* Buffer, UINT16 Size) {
  // The terminator takes one of the characters that the caller has room for.
  if (!Buffer || Size == 0)
    return;
  const UINT16 MaximumLength = Size - 1;
  const std::optional<std::u16string> Text =
      RunTextBox(Strings ? GetHiiText(Strings, Title) : GetHiiText(STR_TEXT_BOX_TITLE),
                 Strings ? GetHiiText(Strings, Prompt) : GetHiiText(STR_TEXT_BOX_PROMPT),
                 {Buffer, std::find(Buffer, Buffer + MaximumLength, 0)}, MaximumLength);
  if (Text)
    Buffer[Text->copy(Buffer, MaximumLength)] = 0;
}
