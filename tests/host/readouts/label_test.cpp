/*
 * Checks that a text label and the tool tip fit their elements to the text, and that the label
 * repaints when something has really changed. The tests set up a widget on the rig's screen, let
 * Screen.Update paint it, and compare element sizes, display pixels or the number of pixels
 * written.
 */
#include <gtest/gtest.h>

#include "tests/host/rig/screen.h"
#include "toolkit/overlay/tool_tip.h"
#include "toolkit/text/text_label.h"

namespace {

TEST(TextLabel, FitsItsElementToTheText) {
  // At 20 pixels a digit is 11 wide, a space 5, and a line 24 high. The margins are 2 and 1.
  const struct {
    void (CElement::*Sizing)(bool);
    bool Shadow;
    // The escape sequence takes no room, so six digits and a space make 71. At a fixed width of 50
    // the text wraps into two lines, 48 high. A shadow adds 8 each way.
    int Width, Height;
  } kCases[] = {
      {&CElement::SetAutoSizeBoth, false, 71 + 4, 24 + 2 + 4},
      {&CElement::SetAutoSizeBoth, true, 71 + 4 + 8, 24 + 2 + 4 + 8},
      {&CElement::SetAutoSizeHeight, false, 50, 48 + 2 + 4},
      {&CElement::SetAutoSizeWidth, false, 71 + 4, 10},
  };
  rig::Screen Screen;
  for (const auto& Case : kCases) {
    auto* Label = new CTextLabel(Screen.AddBox(Screen.Layer(), {0, 0, 40, 40}, 0));
    CElement& Element = *Label->GetElement();
    Element.SetSize(50, 10);
    Element.SetShadowOn(Case.Shadow);
    (Element.*Case.Sizing)(true);
    // Sizing is already on here, so the element has to follow the font, the margins and the text
    // as they arrive.
    Label->SetFontSize(20);
    Label->SetHorizontalMargin(2);
    Label->SetVerticalMargin(1);
    Label->SetText(u"123 \x1b[;31;m456");
    EXPECT_EQ(Element.GetWidth(), Case.Width) << "case " << &Case - kCases;
    EXPECT_EQ(Element.GetHeight(), Case.Height) << "case " << &Case - kCases;
  }
}

TEST(TextLabel, RepaintsForChangesOnly) {
  rig::Screen Screen;
  auto* Label = new CTextLabel(Screen.AddBox(Screen.Layer(), {0, 0, 300, 120}, 0xFF8090A0));
  Label->GetElement()->SetSize(300, 120);
  Label->GetElement()->SetShadowOn(true);
  Label->GetElement()->SetTextColour(raster::kWhite);
  Label->SetHorizontalAlignment(TextAlignment::Centre);
  Screen.Update();
  const auto Blank = rig::DisplayPixels();

  Label->SetText(std::u16string(u"A text that wraps, casts a shadow and turns \x1b[;33;myellow halfway through."));
  Screen.Update();
  rig::SaveScreenshot("text_label");
  EXPECT_FALSE(rig::DisplayPixels() == Blank);
  // Drops the count so far, so that the next one covers just the two setters below.
  rig::TakeWrittenPixelCount();
  Label->SetText(Label->GetText());
  Label->SetFontSize(Label->GetFontSize());
  Screen.Update();
  EXPECT_EQ(rig::TakeWrittenPixelCount(), 0u);

  // A null text must clear the glyphs and their shadow, down to the pixels saved before.
  Label->SetText(nullptr);
  Screen.Update();
  EXPECT_TRUE(rig::DisplayPixels() == Blank);
}

TEST(ToolTip, WrapsItsTextInsideABorder) {
  rig::Screen Screen;
  CToolTip& Tip = *GetScreenController().GetToolTip();
  CElement& Window = *Tip.GetElement();
  Tip.SetText(std::u16string(50, u'0'));  // 350 pixels at 12
  Window.SetPosition(20, 30);
  Window.SetVisible(true);
  Screen.Update();
  // The text wraps into two lines of 16. The border of 3 on each side accounts for the 6 in both
  // directions.
  EXPECT_EQ(Window.GetBounds(), raster::IntRect::FromSize(20, 30, 306, 2 * 16 + 4 + 6));
  EXPECT_EQ(Tip.GetLabel().GetElement()->GetBounds(), Window.GetBounds().Inflated(-3));
  EXPECT_EQ(rig::Pixel(20, 30), 0xFFFFFFu);

  Window.SetSize(140, 25);
  // Resizing the window resizes the label inside it: 140 less two borders of 3.
  EXPECT_EQ(Tip.GetLabel().GetElement()->GetWidth(), 134);
}

}  // namespace
