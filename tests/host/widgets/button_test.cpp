/*
 * Checks buttons, check boxes, image buttons and list rows through the pointer and the keyboard,
 * reading the result from pixels, element bounds and the events that reach the owner. The Take
 * calls hand over the events gathered so far, so each expectation covers what happened since the
 * one before. Owner is the callback that answers an event, and several tests use it to change or
 * destroy the very widget that is reporting.
 */
#include "toolkit/widgets/button.h"

#include "image_ids.h"
#include "tests/host/widgets/fixture.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/overlay/cursor_sprite.h"
#include "toolkit/widgets/check_box.h"
#include "toolkit/widgets/image_button.h"
#include "toolkit/widgets/list_row.h"

namespace {

using enum WidgetEventCode;
using Buttons = WidgetTest;

// The tests compare the pointers, not the pixels, and so rely on the cache giving the same bitmap
// for the same id.
const raster::Bitmap* Image(UINT16 Id) {
  return GetImageByReference(kSetupImagePackageGuid, Id);
}

const raster::Bitmap* CursorImage() {
  return GetScreenController().GetCursor()->GetElement()->GetBackgroundImage();
}

TEST_F(Buttons, ShowTheLookOfPointerFocusAndState) {
  auto* Button = Add<CButton>({{Width, 100},
                               {Height, 30},
                               {HoverBackground, kRed},
                               {FocusedBackground, kGreen},
                               {ImageFileHoverFocused, Swatch(kYellow)},
                               {GrayedBackground, kBlue}});
  // Samples the middle of the button, which lies at the page's origin and measures 100 by 30.
  const auto Colour = [&] { return ColourAt(Button->GetElement(), 50, 15); };
  EXPECT_EQ(Colour(), kCanvas);
  Screen.MoveTo(50, 15);
  EXPECT_EQ(Colour(), kRed);
  EXPECT_EQ(CursorImage(), Image(kImageCursorHand));
  Focus(Button);
  // With both pointer and focus on the button, its own image for that pair wins over the two plain
  // colours.
  EXPECT_EQ(Colour(), kYellow);
  Screen.MoveTo(500, 500);
  EXPECT_EQ(Colour(), kGreen);

  Screen.MoveTo(50, 15);
  SetState(Button, WidgetState::Grayed);
  EXPECT_EQ(Colour(), kBlue);
  Screen.MoveTo(500, 500);
  EXPECT_EQ(CursorImage(), Image(kImageCursorArrow));
  // Neither Enter nor a click may get anything out of a grayed button, although it had the focus
  // before it was grayed.
  Screen.Type(u"\r");
  Screen.Click(50, 15);
  EXPECT_THAT(TakeCodes(), IsEmpty());
}

TEST_F(Buttons, ReportInOrder) {
  Add<CButton>({{Width, 100}, {Height, 30}, {HoverNotify, true}});
  auto* Tab = Add<CButton>({{Y, 40}, {Width, 100}, {Height, 30}, {ActivateOnFocus, true}});
  Focus(Tab);
  Screen.Click(50, 15);
  // The old focus is given up before the new one is reported, and Commit comes last, once the
  // focus has settled.
  EXPECT_THAT(TakeCodes(), ElementsAre(PointerEntered, FocusLost, FocusGained, PointerLeft, Commit));
  // This click both brings the focus, which activates the button by itself, and presses it. The
  // two must add up to a single commit.
  Screen.Click(Tab->GetElement());
  EXPECT_THAT(TakeCommits(), testing::SizeIs(1));

  auto* Link = Add<CButton>({{Y, 80}, {Width, 100}, {Height, 30}});
  Link->SetFocusable(false);
  // A button that cannot take the focus stays silent when activated, until NotifyUnfocusable is
  // set.
  Link->Activate();
  EXPECT_THAT(TakeCodes(), IsEmpty());
  Link->ApplyProperties({{{NotifyUnfocusable, true}}});
  // The button is gone when its owner returns, so Activate must not touch it after the report.
  Owner = [&](const WIDGET_EVENT&, ItemValue&, CWidget&) { DestroyPage(); };
  Link->Activate();
  EXPECT_THAT(TakeCodes(), ElementsAre(Commit));
}

TEST_F(Buttons, PlaceTheIconBesideOrAboveTheTitle) {
  int Top = 0;
  const auto Make = [&](IconPlacement Place, bool Fits) {
    // Each button is 80 below the last, so that the three stay apart in the screenshot.
    auto* Button = Add<CButton>({{Y, Top += 80},
                                 {Height, 40},
                                 {ButtonWidth, 120},
                                 {IconSize, 24},
                                 {IconPlace, Place},
                                 {AutoSizeTitle, Fits},
                                 {IconIdNormal, kImageFan},
                                 {TextColour, raster::kWhite},
                                 {BackgroundColour, 0xFF303840}});
    Feed(Button, ValueStyle::Text, ItemValue::Text(u"Fans"));
    const CElement* Icon = Button->GetInnerElement()->GetFirstChild();
    return std::tuple(Button->GetElement()->GetBounds(), Icon->GetBounds(),
                      Button->GetTitleLabel().GetElement()->GetBounds());
  };

  auto [Whole, Icon, Title] = Make(IconPlacement::Left, true);
  // The icon starts at 2 and is 24 wide, and a gap of 3 puts the title at 29. Another 4 after the
  // title make the width its own plus 33.
  EXPECT_EQ(std::tuple(Whole.Width(), Icon.Left, Title.Left), std::tuple(Title.Width() + 33, 2, 29));
  // Equal sums of top and bottom mean equal middles, without the rounding of a division.
  EXPECT_EQ(Icon.Top + Icon.Bottom, Title.Top + Title.Bottom);
  std::tie(Whole, Icon, Title) = Make(IconPlacement::Right, false);
  // The same margins mirrored: the title at 2, then the gap of 3, then the icon. Without
  // AutoSizeTitle the width stays at ButtonWidth.
  EXPECT_EQ(std::tuple(Whole.Width(), Title.Left, Icon.Left), std::tuple(120, 2, Title.Width() + 5));
  std::tie(Whole, Icon, Title) = Make(IconPlacement::Above, false);
  // The icon is centred at (120 - 24) / 2 = 48. The height follows the icon and the title and does
  // not keep to the 40 that was asked for.
  EXPECT_EQ(std::tuple(Whole.Height(), Icon.Left, Title.Top), std::tuple(24 + Title.Height(), 48, Icon.Bottom));
  Screen.Update();
  rig::SaveScreenshot("button_icons");
}

TEST_F(Buttons, ACheckBoxAsksForTheValueOnTheSideClicked) {
  auto* Box =
      Add<CCheckBox>({{Width, 100}, {Height, 28}, {CheckedFile, Swatch(kGreen)}, {UncheckedFile, Swatch(kRed)}});
  Focus(Box);
  for (const bool Checked : {false, true}) {
    Feed(Box, ValueStyle::OnOff, ItemValue::Number(Checked));
    for (const int Across : {10, 50, 60}) {
      Screen.Click(Across, 10);
      // Clicking the left end asks for on, and only while the box is off; the right side asks for
      // off, and only while it is on. The middle at 50 asks for nothing.
      const bool Asks = Across == (Checked ? 60 : 10);
      // Asks serves as the length: one element with the opposite value, or an empty vector.
      EXPECT_EQ(TakeNumbers(), std::vector<UINT64>(Asks, !Checked)) << Across;
    }
    Screen.Type(u"\r");
    EXPECT_THAT(TakeNumbers(), ElementsAre(!Checked));
    // The box has asked for the other value by now, but it still shows the one it was last fed.
    EXPECT_EQ(ColourAt(Box->GetElement(), 2, 2), Checked ? kGreen : kRed);
  }
}

TEST_F(Buttons, AToggledImageButtonShowsItsFocusInFront) {
  auto* Button = Add<CImageButton>({{Width, 40},
                                    {Height, 40},
                                    {ImageIdNormal, kImageSwitchOff},
                                    {ImageIdFocused, kImageSwitchOffActive},
                                    {ImageIdHover, kImageSwitchOn},
                                    {ImageIdHoverFocused, kImageSwitchOnActive}});
  const CElement* Back = Button->GetContentElement();
  const CElement* Front = Back->GetNextSibling();
  EXPECT_EQ(Back->GetBackgroundImage(), Image(kImageSwitchOff));
  // The button does not toggle itself; its owner does so at each event.
  Owner = [&](const WIDGET_EVENT&, ItemValue&, CWidget&) { Button->SetToggled(!Button->IsToggled()); };
  Screen.Click(Button->GetElement());
  EXPECT_EQ(Back->GetBackgroundImage(), Image(kImageSwitchOnActive));
  // Once toggled, the hover images become the button's ordinary look. The pair for pointer and
  // focus already shows the focus, so nothing is needed in front.
  EXPECT_FALSE(Front->GetShowBackgroundImage());
  Focus(Button);
  Screen.MoveTo(500, 500);
  EXPECT_EQ(Back->GetBackgroundImage(), Image(kImageSwitchOn));
  // Without the pointer the back shows the plain toggled image, and the front element has to add
  // the focus.
  EXPECT_TRUE(Front->GetShowBackgroundImage());
}

TEST_F(Buttons, ARowItemTakesTheFocusAndReportsItself) {
  auto* Row = Add<CListRowItem>({{FocusedBackground, kBlue}});
  Feed(Row, ValueStyle::Text, ItemValue::Text(u"Row"));
  Focus(Row);
  Screen.Type(u"\r");
  // No width was given, yet the row must reach as far as x = 900 and take the click there.
  Screen.Click(900, 5);
  EXPECT_THAT(TakeCodes(), ElementsAre(Commit, Commit));
  EXPECT_EQ(ColourAt(Row->GetElement(), 900, 5), kBlue);
}

}  // namespace
