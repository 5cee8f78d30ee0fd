#include "toolkit/widgets/date_time_editor.h"

#include <algorithm>

#include "engine/support/calendar.h"
#include "engine/support/hii_strings.h"
#include "string_ids.h"
#include "toolkit/containers/flow_layout.h"
#include "toolkit/core/scale.h"
#include "toolkit/input/focus.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/value_format.h"

namespace {

using enum PropertyId;

enum DateField { Day, Month, Year };
enum TimeField { Hour, Minute, Second };

constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;

constexpr int kSpinButtonHeight = 14;  // design pixels; a spin button is as wide as its field

// A button's pictures for the looks of kPicturedLooks.
using ButtonPictures = IMAGE_PROPERTIES[3];
constexpr Look kPicturedLooks[] = {Look::Normal, Look::Hover, Look::Focused};

constexpr ButtonPictures kUpPictures = {
    {UpFile, UpGuid, UpId}, {UpHoverFile, UpHoverGuid, UpHoverId}, {UpFocusedFile, UpFocusedGuid, UpFocusedId}};
constexpr ButtonPictures kDownPictures = {{DownFile, DownGuid, DownId},
                                          {DownHoverFile, DownHoverGuid, DownHoverId},
                                          {DownFocusedFile, DownFocusedGuid, DownFocusedId}};
constexpr ButtonPictures kSetPictures = {{SetFile, SetGuid, SetId},
                                         {SetHoverFile, SetHoverGuid, SetHoverId},
                                         {SetFocusedFile, SetFocusedGuid, SetFocusedId}};
constexpr ButtonPictures kCancelPictures = {{CancelFile, CancelGuid, CancelId},
                                            {CancelHoverFile, CancelHoverGuid, CancelHoverId},
                                            {CancelFocusedFile, CancelFocusedGuid, CancelFocusedId}};

void TakePicture(CButton& Button, const PROPERTY_ITEM& Property, const ButtonPictures& Ids) {
  for (size_t Index = 0; Index < std::size(kPicturedLooks); ++Index)
    Button.Style(kPicturedLooks[Index]).Image.Take(Property, Ids[Index]);
}

CTextLabel* NewFieldLabel(CElement* Parent) {
  CTextLabel* Label = NewWidgetLabel(Parent, TextAlignment::Centre);
  Label->SetWrapMode(WrapMode::OneLineAtCharacter);
  Label->SetHorizontalAlignment(TextAlignment::Centre);
  return Label;
}

}  // namespace

CDateTimeEditor::CDateTimeEditor(CElement* Parent, raster::Argb ValueColour)
    : CLabelWidget(Parent, TextAlignment::Centre),
      mFieldsElement(new CElement(mInner)),
      mFieldsLayout(new CFlowLayout) {
  mLabel->SetWrapMode(WrapMode::OneLineAtCharacter);
  LabelElement().SetAutoSizeHeight(true);
  LabelElement().SetWidth(kDefaultLabelWidth);
  LabelElement().SetTextColour(ValueColour);

  mFieldsElement->SetLayoutObject(mFieldsLayout);
  mFieldsElement->SetVisible(false);
  mFieldsElement->AddAttachment(ChangeMask::Layout, *this, [this] { FitToPanel(); });
  for (CButton*& Button : mUpButtons)
    Button = AddButton();
  for (CTextLabel*& Label : mFieldLabels)
    Label = NewFieldLabel(mFieldsElement);
  for (CButton*& Button : mDownButtons)
    Button = AddButton();
  mSetButton = AddButton();
  mCancelButton = AddButton();
}

CButton* CDateTimeEditor::AddButton() {
  auto* Button = new CButton(mFieldsElement);
  Button->SetItemId(this);
  Button->SetCallback(OnButtonEvent);
  CElement& Title = *Button->GetTitleLabel().GetElement();
  Title.SetHAlign(Alignment::Centre);
  Title.SetVAlign(Alignment::Centre);
  return Button;
}

void CDateTimeEditor::ApplyProperties(PropertyList Properties) {
  CLabelWidget::ApplyProperties(Properties);
  for (const PROPERTY_ITEM& Property : Properties)
    ApplyOwnProperty(Property);

  ApplyFont(*mLabel);
  ApplyBackground(LabelElement(), mLooks[Look::Normal].Background);
  LabelElement().SetWidth(GetElement()->GetWidth());
  for (CTextLabel* Label : mFieldLabels) {
    ApplyFont(*Label);
    ApplyBackground(*Label->GetElement(), mLooks[Look::Normal].Background);
  }
  for (CButton* Button : {mSetButton, mCancelButton}) {
    ApplyFont(Button->GetTitleLabel());
    Button->Style(Look::Normal).Background = mLooks[Look::Normal].Background;
    for (const Look Which : kAllLooks)
      Button->Style(Which).Text = mLooks[Which].Text;
  }
  LayOutPanel();
}

void CDateTimeEditor::ApplyOwnProperty(const PROPERTY_ITEM& Property) {
  for (size_t Field = 0; Field < kFieldCount; ++Field) {
    TakePicture(*mUpButtons[Field], Property, kUpPictures);
    TakePicture(*mDownButtons[Field], Property, kDownPictures);
  }
  TakePicture(*mSetButton, Property, kSetPictures);
  TakePicture(*mCancelButton, Property, kCancelPictures);

  switch (Property.Id) {
    case TextAlign: mLabel->SetVerticalAlignment(Property.As<TextAlignment>()); break;
    case TextX: LabelElement().SetX(Property.Int()); break;
    case TextRightInset: mLabel->SetRightInset(Property.Int()); break;
    case FieldWidth: mFieldWidth = Property.Int(); break;
    case FieldHeight: mFieldHeight = Property.Int(); break;
    default: break;
  }
}

// Every part has a field's size, except that the spin buttons are lower, and that "Set" and "Cancel" share the width
// of the three columns.
void CDateTimeEditor::LayOutPanel() {
  const LAYOUT_PARAMETERS& Design = mLayoutParameters;
  mFieldsLayout->Metrics = {ScaleX(Design.InsetX), ScaleY(Design.InsetY), ScaleX(Design.SpacingX),
                            ScaleY(Design.SpacingY)};
  for (CElement& Part : mFieldsElement->Children())
    Part.SetSize(mFieldWidth, mFieldHeight);
  for (const auto& Buttons : {mUpButtons, mDownButtons}) {
    for (CButton* Button : Buttons)
      Button->GetElement()->SetHeight(ScaleY(kSpinButtonHeight));
  }
  for (CButton* Button : {mSetButton, mCancelButton})
    Button->GetElement()->SetWidth((3 * mFieldWidth + mFieldsLayout->Metrics.SpacingX) / 2);
  mFieldsElement->RunLayoutObject();
}

// A screen that lists its focus order afresh, as it comes back from under a dialog, finds the panel's fields again.
void CDateTimeEditor::RegisterFocusable() {
  CLabelWidget::RegisterFocusable();
  if (mEditing)
    InsertFocusElements(GetElement(), FieldElements());
}

void CDateTimeEditor::SetText(ItemValue Value) {
  CLabelWidget::SetText(std::move(Value));
  if (mValue.HasValue())
    mLabel->SetText(FormatItemValue(mValue, mValueStyle));
  if (!mEditing)
    FitToLabel();
}

void CDateTimeEditor::RefreshColours() {
  if (mEditing)
    return;
  raster::Argb Colour = CurrentLook() == Look::Grayed ? mLooks[Look::Grayed].Text : 0;
  if (Colour == 0 && mFocused)
    Colour = mLooks[Look::Focused].Text;
  ApplyTextColour(LabelElement(), Colour != 0 ? Colour : mLooks[Look::Normal].Text);
}

// The focus goes into the panel, which belongs to the row as much as the widget does.
void CDateTimeEditor::OnFocusLost() {
  if (!mEditing)
    return CLabelWidget::OnFocusLost();
  mFocused = false;
}

void CDateTimeEditor::Draw(raster::Canvas& Canvas) {
  if (!mEditing)
    return CLabelWidget::Draw(Canvas);
  const CElement& Element = *GetElement();
  for (size_t Field = 0; Field < kFieldCount; ++Field) {
    const CElement& Box = *mFieldLabels[Field]->GetElement();
    const LOOK_STYLE& Normal = mLooks[Look::Normal];
    const LOOK_STYLE& Style = Field == mCurrentField ? mLooks[Look::Focused] : Normal;
    DrawBox(Canvas,
            raster::IntRect::FromSize(Element.XOffsetTo(Box), Element.YOffsetTo(Box), Box.GetWidth(), Box.GetHeight()),
            Style.Border != 0 ? Style.Border : Normal.Border, Style.Fill != 0 ? Style.Fill : Normal.Fill);
  }
}

void CDateTimeEditor::OnWidthChanged() {
  CLabelWidget::OnWidthChanged();
  mFieldsElement->SetWidth(mInner->GetWidth());
}

void CDateTimeEditor::FitToPanel() {
  const int Height = mFieldsLayout->GetContentHeight();
  if (!mEditing || (mFieldsElement->GetHeight() == Height && GetElement()->GetHeight() == Height))
    return;
  mFieldsElement->SetHeight(Height);
  GetElement()->SetHeight(Height);
}

std::array<CElement*, CDateTimeEditor::kFieldCount> CDateTimeEditor::FieldElements() const {
  return {mFieldLabels[0]->GetElement(), mFieldLabels[1]->GetElement(), mFieldLabels[2]->GetElement()};
}

void CDateTimeEditor::ShowPanel(bool On) {
  mEditing = On;
  LabelElement().SetVisible(!On);
  for (CElement& Part : mFieldsElement->Children()) {
    if (CWidget* Button = Part.GetController()->AsWidget())
      Button->SetState(On ? WidgetState::Normal : WidgetState::Hidden);
  }
  mFieldsElement->SetVisible(On);
  GetElement()->MarkForRender();
}

void CDateTimeEditor::BeginEditing() {
  const auto Guard = KeepAlive();
  Report(WidgetEventCode::Tick, ItemValue::Number(kPauseRefresh));
  ShowPanel(true);
  FitToPanel();
  mSetButton->LayoutTitle(GetHiiText(STR_SET));
  mCancelButton->LayoutTitle(GetHiiText(STR_CANCEL));
  mFieldValues = ReadFields(mValue.AsTime());
  ShowFields();
  InsertFocusElements(GetElement(), FieldElements());
  FocusField(0);
}

void CDateTimeEditor::EndDateTimeEditing() {
  ShowPanel(false);
  FitToLabel();
  SetFocusElement(GetElement());
  RemoveFocusElements(FieldElements());
  Report(WidgetEventCode::Tick, ItemValue::Number(kResumeRefresh));
}

// A change of month or year may leave the day beyond its range, so the fields are put right from the last to the first.
void CDateTimeEditor::ShowFields() {
  for (size_t Field = kFieldCount; Field-- > 0;) {
    const FIELD_RANGE Range = RangeOf(Field);
    mFieldValues[Field] = std::clamp(mFieldValues[Field], Range.First, Range.Last);
    mFieldLabels[Field]->SetText(PaddedDecimalText(mFieldValues[Field], Range.Digits));
  }
}

void CDateTimeEditor::FocusField(size_t Field) {
  mCurrentField = Field;
  for (CElement* Element : FieldElements()) {
    const bool Current = Element == mFieldLabels[Field]->GetElement();
    Element->SetShadowOn(Current);
    ApplyTextColour(*Element, mLooks[Current ? Look::Focused : Look::Normal].Text);
  }
  GetElement()->MarkForRender();
  SetFocusElement(mFieldLabels[Field]->GetElement());
}

void CDateTimeEditor::StepField(size_t Field, int By) {
  const FIELD_RANGE Range = RangeOf(Field);
  const int Stepped = mFieldValues[Field] + By;
  mFieldValues[Field] = Stepped > Range.Last ? Range.First : Stepped < Range.First ? Range.Last : Stepped;
  ShowFields();
}

void CDateTimeEditor::OnEditResult() {
  EFI_TIME Time = mValue.AsTime();
  WriteFields(mFieldValues, Time);
  mValue = ItemValue::Time(Time);
  Finish(mValue);
}

void CDateTimeEditor::Finish(ItemValue Result) {
  const auto Guard = KeepAlive();
  Report(WidgetEventCode::Commit, std::move(Result));
  EndDateTimeEditing();
}

bool CDateTimeEditor::OnKey(KeyAction Action) {
  if (mEditing)
    return OnPanelKey(Action);
  if (Action != KeyAction::Enter)
    return CLabelWidget::OnKey(Action);
  const bool Opens = IsEnabled() && mValue.HasValue();
  if (Opens)
    BeginEditing();
  return Opens;
}

bool CDateTimeEditor::OnPanelKey(KeyAction Action) {
  switch (Action) {
    case KeyAction::Left: FocusField((mCurrentField + kFieldCount - 1) % kFieldCount); break;
    case KeyAction::Tab:
    case KeyAction::Right: FocusField((mCurrentField + 1) % kFieldCount); break;
    case KeyAction::Up: StepField(mCurrentField, 1); break;
    case KeyAction::Down: StepField(mCurrentField, -1); break;
    case KeyAction::Enter: OnEditResult(); break;
    case KeyAction::Escape: EndDateTimeEditing(); break;
    default: return false;
  }
  return true;
}

void CDateTimeEditor::OnButtonEvent(WidgetItemId Self, const WIDGET_EVENT& Event, ItemValue&, CWidget& Sender) {
  auto& Editor = *static_cast<CDateTimeEditor*>(Self);
  if (Event.Code != WidgetEventCode::Commit)
    return;
  if (&Sender == Editor.mSetButton)
    return Editor.OnEditResult();
  if (&Sender == Editor.mCancelButton)
    return Editor.Finish({});
  for (size_t Field = 0; Field < kFieldCount; ++Field) {
    if (&Sender == Editor.mUpButtons[Field])
      Editor.StepField(Field, 1);
    else if (&Sender == Editor.mDownButtons[Field])
      Editor.StepField(Field, -1);
  }
}

void CDateTimeEditor::OnPressElsewhere(const POINTER_EVENT& Event) {
  if (mEditing && IsEnabled() && Event.Target && !GetElement()->Contains(Event.Target))
    EndDateTimeEditing();
}

CDateTimeEditor::FieldValues CDateEditor::ReadFields(const EFI_TIME& Time) const {
  return {Time.Day, Time.Month, Time.Year};
}

void CDateEditor::WriteFields(const FieldValues& Fields, EFI_TIME& Time) const {
  Time.Day = static_cast<UINT8>(Fields[Day]);
  Time.Month = static_cast<UINT8>(Fields[Month]);
  Time.Year = static_cast<UINT16>(Fields[Year]);
}

CDateTimeEditor::FIELD_RANGE CDateEditor::RangeOf(size_t Field) const {
  switch (Field) {
    case Day: return {1, DaysInMonth(GetFieldValues()[Year], GetFieldValues()[Month])};
    case Month: return {1, 12};
    default: return {kFirstYear, kLastYear, 4};
  }
}

CDateTimeEditor::FieldValues CTimeEditor::ReadFields(const EFI_TIME& Time) const {
  return {Time.Hour, Time.Minute, Time.Second};
}

void CTimeEditor::WriteFields(const FieldValues& Fields, EFI_TIME& Time) const {
  Time.Hour = static_cast<UINT8>(Fields[Hour]);
  Time.Minute = static_cast<UINT8>(Fields[Minute]);
  Time.Second = static_cast<UINT8>(Fields[Second]);
}

CDateTimeEditor::FIELD_RANGE CTimeEditor::RangeOf(size_t Field) const {
  return {0, Field == Hour ? 23 : 59};
}
