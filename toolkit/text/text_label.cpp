#include "toolkit/text/text_label.h"

#include <bit>

#include "toolkit/text/fonts.h"

namespace {

constexpr int kExtraHeight = 4;  // of an element that is fitted to its text
constexpr int kShadowClearance = 2;

}  // namespace

CTextLabel::CTextLabel(CElement* Parent) : CController(Parent) {
  if (GetElement()->GetTextColour() == raster::kTransparent)
    GetElement()->SetTextColour(raster::kBlack);
}

void CTextLabel::SetText(std::u16string_view Text) {
  if (Text.empty() && mText.empty())
    return;
  if (Text != mText) {
    mText = Text;
    GetElement()->MarkForRender();
  }
  FitElementToText();
}

void CTextLabel::SetShortenedText(std::u16string_view Text, size_t MostLines) {
  constexpr std::u16string_view kEllipsis = u"...";
  const TEXT_LAYOUT Shape = MakeLayout(GetElement()->GetWidth(), 0);
  const bool OneLine = mWrap == WrapMode::OneLineAtWord || mWrap == WrapMode::OneLineAtCharacter;
  const auto Fits = [&](std::u16string_view Shown) {
    TEXT_LAYOUT Layout = Shape;
    SetLayoutText(Layout, Shown, Shape.Paint);
    // A label of one line cuts what does not fit instead of wrapping it.
    if (OneLine)
      return static_cast<float>(MeasureTextWidth(Shown, Shape.Paint)) <= Shape.Box.Width();
    return CountWrappedLines(Layout) <= MostLines;
  };
  if (Shape.Box.Width() <= 0 || Fits(Text))
    return SetText(Text);
  // The longest start of the text that still fits with the ellipsis after it.
  size_t Fitting = 0;
  for (size_t Step = std::bit_floor(Text.size()); Step > 0; Step /= 2) {
    const size_t Length = Fitting + Step;
    if (Length <= Text.size() && Fits(std::u16string(Text.substr(0, Length)).append(kEllipsis)))
      Fitting = Length;
  }
  SetText(std::u16string(Text.substr(0, Fitting)).append(kEllipsis));
}

void CTextLabel::FitElementToText() {
  CElement& Element = *GetElement();
  const bool FitsHeight = Element.GetAutoSizeBoth() || Element.GetAutoSizeHeight();
  const bool FitsWidth = Element.GetAutoSizeBoth() || (Element.GetAutoSizeWidth() && !FitsHeight);
  if (!FitsHeight && !FitsWidth)
    return;

  const int ShadowRoom = Element.GetShadowOn() ? 2 * mGlowSize : 0;
  TEXT_LAYOUT Layout = MakeLayout(Element.GetWidth(), 0);
  int Width = 0;
  if (FitsWidth) {
    // One pixel stands in for an empty text, which is still a line high.
    const int TextWidth = MeasureTextWidth(Layout.Text.Characters, Layout.Paint);
    Layout.Box.Right = Layout.Box.Left + static_cast<float>(TextWidth + 1);
    Width = 2 * mHorizontalMargin + TextWidth + mRightInset + ShadowRoom;
  }
  if (FitsHeight)
    Element.SetHeight(static_cast<int>(GetTextBlockHeight(Layout)) + 2 * mVerticalMargin + kExtraHeight + ShadowRoom);
  if (FitsWidth)
    Element.SetWidth(Width);
}

TEXT_LAYOUT CTextLabel::MakeLayout(int Width, int Height) const {
  const auto Box = raster::IntRect::FromSize(mHorizontalMargin + mLeftInset, mVerticalMargin,
                                             Width - 2 * mHorizontalMargin - mRightInset, Height - 2 * mVerticalMargin);
  TEXT_LAYOUT Layout{.Box = raster::ToRect(Box),
                     .LineHeightFactor = mLineHeightFactor,
                     .LineSpacing = mLineSpacing,
                     .Wrap = mWrap,
                     .HorizontalAlignment = mHorizontalAlignment,
                     .VerticalAlignment = mVerticalAlignment,
                     .HangingIndent = mHangingIndent};
  if (mCaretShown)
    Layout.Caret = mText.empty() ? 0 : mCaretIndex;

  raster::Paint Paint{.Colour = GetElement()->GetTextColour(),
                      .AntiAlias = true,
                      .Blur = {mBlurRadius, GetElement()->GetGlowStyle()},
                      .Face = SelectTypeface(mFontKey)};
  if (mFontSize > 0)
    Paint.TextSize = mFontSize;
  SetLayoutText(Layout, mText, Paint);
  return Layout;
}

TEXT_LAYOUT CTextLabel::GetLayout() const {
  TEXT_LAYOUT Layout = MakeLayout(GetElement()->GetWidth(), GetElement()->GetHeight());
  PlaceTextLines(Layout);
  return Layout;
}

void CTextLabel::Draw(raster::Canvas& Canvas) {
  const TEXT_LAYOUT Layout = GetLayout();
  if (GetElement()->GetShadowOn() && !mText.empty())
    DrawTextShadow(Canvas, Layout);
  DrawTextLines(Layout, Canvas);
}

void CTextLabel::DrawTextShadow(raster::Canvas& Canvas, TEXT_LAYOUT Layout) const {
  const int Distance = mGlowSize - kShadowClearance;
  Layout.Text.Changes.clear();
  Layout.Paint.Colour = mShadowColour;
  Layout.Paint.Blur = {Distance, raster::BlurStyle::Normal};
  const raster::SavedState Saved(Canvas);
  Canvas.Translate(static_cast<float>(Distance), static_cast<float>(Distance));
  DrawTextLines(Layout, Canvas);
}
