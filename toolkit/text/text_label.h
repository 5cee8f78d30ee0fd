// The controller that draws every text of the setup, in its element's text colour, with a drop shadow when the
// element's shadow is on. A setter redraws the label when it changes something; only SetText sizes the element.
#pragma once

#include "toolkit/core/element.h"
#include "toolkit/text/text_layout.h"

class CTextLabel final : public CController {
 public:
  explicit CTextLabel(CElement* Parent);

  // Keeps a copy. An element that sizes itself in either direction, or in both, is fitted to the text.
  void SetText(std::u16string_view Text);
  void SetText(const CHAR16* Text) { SetText(std::u16string_view(Text ? Text : u"")); }
  // A text that wraps into more lines than that, or that is too wide for a label of one line, ends in "..." within the
  // last of them.
  void SetShortenedText(std::u16string_view Text, size_t MostLines);
  const std::u16string& GetText() const { return mText; }

  int GetFontSize() const { return mFontSize; }
  void SetFontSize(int Pixels) { Restyle(mFontSize, Pixels); }
  // The key of a row of gSetupFonts.
  void SetTypeface(const std::optional<EFI_GUID>& Key) { Restyle(mFontKey, Key); }

  void SetHorizontalAlignment(TextAlignment Where) { Restyle(mHorizontalAlignment, Where); }
  TextAlignment GetVerticalAlignment() const { return mVerticalAlignment; }
  void SetVerticalAlignment(TextAlignment Where) { Restyle(mVerticalAlignment, Where); }
  void SetWrapMode(WrapMode Mode) { Restyle(mWrap, Mode); }
  // A line is the font size times the factor, plus the spacing, high.
  void SetLineHeightFactor(float Factor) { Restyle(mLineHeightFactor, Factor); }
  void SetLineSpacing(float Pixels) { Restyle(mLineSpacing, Pixels); }

  void SetHorizontalMargin(int Pixels) { Restyle(mHorizontalMargin, Pixels); }
  void SetVerticalMargin(int Pixels) { Restyle(mVerticalMargin, Pixels); }
  // Moves the text's box to the right.
  void SetLeftInset(int Pixels) { Restyle(mLeftInset, Pixels); }
  // Narrows it.
  void SetRightInset(int Pixels) { Restyle(mRightInset, Pixels); }

  // Blurs the text in the element's glow style; 0 leaves it sharp.
  void SetBlurRadius(int Pixels) { Restyle(mBlurRadius, Pixels); }
  void SetGlowSize(int Pixels) { Restyle(mGlowSize, Pixels); }
  void SetShadowColour(raster::Argb Colour) { Restyle(mShadowColour, Colour); }

  void SetHangingIndent(int Pixels) { Restyle(mHangingIndent, Pixels); }
  void SetCaretShown(bool Shown) { Restyle(mCaretShown, Shown); }
  size_t GetCaretIndex() const { return mCaretIndex; }
  void SetCaretIndex(size_t Index) { Restyle(mCaretIndex, Index); }

  // The text as it would be drawn now, with its lines placed. For use at once: it borrows the typeface.
  TEXT_LAYOUT GetLayout() const;

  void Draw(raster::Canvas& Canvas) override;

 private:
  template <typename T>
  void Restyle(T& Field, const T& Value) {
    if (Field == Value)
      return;
    Field = Value;
    if (!mText.empty() || mCaretShown || GetElement()->GetHasContent())
      GetElement()->MarkForRender();
  }

  TEXT_LAYOUT MakeLayout(int Width, int Height) const;
  void FitElementToText();
  void DrawTextShadow(raster::Canvas& Canvas, TEXT_LAYOUT Layout) const;

  std::u16string mText;
  int mFontSize = 18;
  std::optional<EFI_GUID> mFontKey;
  TextAlignment mHorizontalAlignment = TextAlignment::Left;
  TextAlignment mVerticalAlignment = TextAlignment::Centre;
  WrapMode mWrap = WrapMode::LinesAtWords;
  float mLineHeightFactor = 1;
  float mLineSpacing = 4;
  int mHorizontalMargin = 0;
  int mVerticalMargin = 0;
  int mLeftInset = 0;
  int mRightInset = 0;
  int mBlurRadius = 0;
  int mGlowSize = 4;  // the room that the shadow needs on each side
  raster::Argb mShadowColour = raster::kBlack;
  int mHangingIndent = 0;
  bool mCaretShown = false;
  size_t mCaretIndex = 0;
};
