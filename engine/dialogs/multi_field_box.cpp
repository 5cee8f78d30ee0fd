// The box of the post-screen protocol in which several labelled fields are filled in.
#include <algorithm>

#include "engine/dialogs/post_dialogs.h"
#include "engine/support/strings.h"
#include "engine/text_screen/console_text.h"
#include "forms/text/objects/text_parts.h"
#include "forms/text/objects/typed_text.h"
#include "forms/text/popups/popup_object.h"

namespace {

// Around and between the labels and the fields.
constexpr UINTN kPaddingColumns = 12;
constexpr UINTN kTitlePadding = 8;
constexpr UINTN kLabelGap = 2;

struct ENTRY_FIELD {
  std::u16string Label;
  FIELD_FILTER Filter;
  TypedText Text;
};

class MultiFieldBox : public PopupObject {
 public:
  MultiFieldBox(std::u16string Title, std::span<ENTRY_FIELD> Fields, FIELD_FILTER_CALLBACK Filter)
      : PopupObject(std::move(Title)), mFields(Fields), mFilter(Filter) {
    UINTN LabelWidth = 0;
    UINTN FieldWidth = 0;
    for (const ENTRY_FIELD& Field : Fields) {
      LabelWidth = std::max(LabelWidth, MeasureText(Field.Label));
      FieldWidth = std::max(FieldWidth, Field.Text.MaxLength());
    }
    const UINTN Needed = LabelWidth + FieldWidth + kPaddingColumns;
    SetDimensions(std::max(Needed, MeasureText(mTitle) + kTitlePadding), Fields.size() + 2);
    mFieldColumn = (mRect.Width - Needed + kPaddingColumns) / 2 + LabelWidth;
  }

  bool FitsScreen() const { return mRect.Width + 2 <= gTextColumns && mRect.Height + 2 <= gTextRows; }

  EFI_STATUS HandleAction(const ACTION& Action) override {
    if (!Action.IsKey())
      return EFI_UNSUPPORTED;
    const UINTN Last = mFields.size() - 1;
    switch (Action.Code()) {
      case KeyAction::Up: mFocus = Less(mFocus, 1); break;
      case KeyAction::Enter:
        if (mFocus == Last)
          mState = POPUP_STATE::Confirmed;
        [[fallthrough]];
      case KeyAction::Down:
      case KeyAction::Tab: mFocus = std::min(mFocus + 1, Last); break;
      case KeyAction::Home: mFocus = 0; break;
      case KeyAction::End: mFocus = Last; break;
      case KeyAction::Escape: mState = POPUP_STATE::Cancelled; break;
      case KeyAction::Left:
      case KeyAction::Right: break;
      default:
        if (const CHAR16 Character = Action.Key.Key.UnicodeChar; Character < u' ' || PassesFilter(Character))
          mFields[mFocus].Text.HandleKey(Action);
    }
    return EFI_SUCCESS;
  }

 private:
  bool PassesFilter(CHAR16 Character) const {
    const ENTRY_FIELD& Field = mFields[mFocus];
    switch (Field.Filter) {
      case FIELD_FILTER::Digits: return IsDecimalDigit(Character);
      case FIELD_FILTER::Letters: return IsAsciiLetter(Character);
      case FIELD_FILTER::LettersAndDigits: return IsAsciiLetter(Character) || IsDecimalDigit(Character);
      case FIELD_FILTER::Callback:
        return mFilter == nullptr || mFilter(static_cast<UINT16>(mFocus), Character, Field.Text.Data());
      default: return true;
    }
  }

  // Between the brackets.
  TEXT_RECT FieldRect(UINTN Index) const {
    return {mRect.Column + mFieldColumn + 1, mRect.Row + 1 + Index, mFields[Index].Text.MaxLength(), 1};
  }

  void PaintBody() override {
    for (UINTN Index = 0; Index < mFields.size(); ++Index) {
      const TEXT_RECT Rect = FieldRect(Index);
      WriteTextAligned(mRect.Column, Rect.Column - kLabelGap, Rect.Row, TEXT_ALIGNMENT::Right, mFields[Index].Label,
                       Attribute());
      WriteTextAt(Rect.Column - 1, Rect.Row, u'[' + std::u16string(Rect.Width, u' ') + u']', Attribute());
      const std::u16string Shown[] = {ShortenText(mFields[Index].Text.Echo(), Rect.Width)};
      WriteTextBlock(Rect, Shown, TEXT_ALIGNMENT::Left, Index == mFocus ? kBrightTextAttribute : Attribute());
    }
  }

  std::optional<TEXT_POSITION> CursorPosition() const override {
    const TEXT_RECT Rect = FieldRect(mFocus);
    return TEXT_POSITION{std::min(Rect.Column + MeasureText(mFields[mFocus].Text.Echo()), Rect.LastColumn()), Rect.Row};
  }

  std::span<ENTRY_FIELD> mFields;
  FIELD_FILTER_CALLBACK mFilter;
  UINTN mFieldColumn = 0;
  UINTN mFocus = 0;
};

}  // namespace

EFI_STATUS ShowMultiFieldTextBox(EFI_HII_HANDLE Strings, EFI_STRING_ID Title, MULTI_FIELD_ITEM* Items, UINT16 ItemCount,
                                 FIELD_FILTER_CALLBACK Filter) {
  if (Strings == nullptr || ItemCount > kMaxTextRows)
    return EFI_UNSUPPORTED;
  if (Items == nullptr || ItemCount == 0)
    return EFI_INVALID_PARAMETER;

  std::vector<ENTRY_FIELD> Fields;
  for (const MULTI_FIELD_ITEM& Item : std::span(Items, ItemCount)) {
    if (Item.Text == nullptr || Item.MaxLength == 0)
      return EFI_INVALID_PARAMETER;
    Fields.push_back({GetConsoleText(Strings, Item.Label), Item.Filter, {Item.MaxLength, Item.Masked != 0, Item.Text}});
    if (!Fields.back().Text)
      return EFI_OUT_OF_RESOURCES;
  }

  const ApplicationTplScope Tpl;
  MultiFieldBox Box(GetConsoleText(Strings, Title), Fields, Filter);
  if (!Box.FitsScreen())
    return EFI_UNSUPPORTED;
  if (Box.RunModal() == POPUP_STATE::Cancelled)
    return EFI_ABORTED;
  for (UINTN Index = 0; Index < ItemCount; ++Index) {
    const std::u16string_view Text = Fields[Index].Text.View();
    *std::copy(Text.begin(), Text.end(), Items[Index].Text) = CHAR_NULL;
  }
  return EFI_SUCCESS;
}
