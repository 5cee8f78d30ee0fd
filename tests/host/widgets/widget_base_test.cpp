#include "image_ids.h"
#include "tests/host/widgets/fixture.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/overlay/cursor_sprite.h"

namespace {

using WidgetBase = WidgetTest;

// Stands above the widgets under test and keeps what reaches it.
class CListener final : public CWidget {
 public:
  using CWidget::CWidget;
  void OnEvent(EventId Id) override { Heard.push_back(Id); }
  std::vector<EventId> Heard;
};

class CProbe final : public CWidget {
 public:
  using CWidget::CWidget;
  using CWidget::RefreshColours;
  raster::Argb Border() const { return mBorderColour; }
  raster::Argb Fill() const { return mFillColour; }
};

TEST_F(WidgetBase, PostsFocusHoverAndNavigationToTheNearestController) {
  auto* Listener = Add<CListener>({{Width, 300}, {Height, 300}});
  auto* Near = Add<CWidget>({{Width, 100}, {Height, 100}}, Listener->GetInnerElement());
  auto* Middle = Add<CWidget>({{Y, 100}, {Width, 200}, {Height, 200}}, Listener->GetInnerElement());
  auto* Far = Add<CWidget>({{Width, 100}, {Height, 100}}, Middle->GetInnerElement());

  using enum EventId;
  Screen.MoveTo(10, 10);
  Screen.MoveTo(20, 20);
  Screen.MoveTo(500, 500);
  EXPECT_THAT(Listener->Heard, ElementsAre(HoverEnter, HoverLeave));
  const struct {
    KeyAction Action;
    std::optional<EventId> Posted;
  } Keys[] = {{KeyAction::Left, KeyLeft}, {KeyAction::Right, KeyRight},   {KeyAction::Up, KeyUp},
              {KeyAction::Down, KeyDown}, {KeyAction::PageUp, KeyPageUp}, {KeyAction::PageDown, KeyPageDown},
              {KeyAction::Tab, KeyTab},   {KeyAction::Home, KeyHome},     {KeyAction::End, KeyEnd},
              {KeyAction::ShiftTab, {}},  {KeyAction::Enter, {}},         {KeyAction::Escape, {}}};
  for (const auto& Key : Keys) {
    Listener->Heard.clear();
    EXPECT_EQ(Near->OnKey(Key.Action), Key.Posted.has_value());
    EXPECT_EQ(Listener->Heard, Key.Posted ? std::vector{*Key.Posted} : std::vector<EventId>{});
  }

  // A widget between passes on the focus, and nothing else that its child posts.
  Listener->Heard.clear();
  Screen.MoveTo(10, 110);
  Far->OnKey(KeyAction::Down);
  Focus(Far);
  Screen.MoveTo(500, 500);
  Far->GetElement()->PostEventToAncestor(ScrollFocusIntoView);
  EXPECT_THAT(Listener->Heard, ElementsAre(FocusGained, ScrollFocusIntoView));
}

TEST_F(WidgetBase, ALookColourOfNoneKeepsTheOneShowing) {
  auto* Widget = Add<CProbe>({{Width, 100}, {Height, 100}, {BorderHover, kRed}, {FillHover, kGreen}});
  Screen.MoveTo(10, 10);
  Widget->RefreshColours();
  Focus(Widget);
  Widget->RefreshColours();
  EXPECT_EQ(Widget->CurrentLook(), Look::HoverFocused);
  EXPECT_EQ(std::pair(Widget->Border(), Widget->Fill()), std::pair(kRed, kGreen));

  SetState(Widget, WidgetState::Grayed);
  EXPECT_EQ(Widget->CurrentLook(), Look::Grayed);
  SetState(Widget, WidgetState::Hidden);
  EXPECT_FALSE(Widget->GetElement()->GetVisible());
  EXPECT_FALSE(Widget->GetElement()->GetNormalState());
}

TEST_F(WidgetBase, OnlyAWidgetThatReportsChangesTheCursor) {
  const auto Cursor = [] { return GetScreenController().GetCursor()->GetElement()->GetBackgroundImage(); };
  const raster::Bitmap* Arrow = Cursor();
  auto* Silent = Add<CWidget>({{Width, 100}, {Height, 100}});
  Silent->SetCallback(nullptr);
  auto* Unfocusable = Add<CWidget>({{X, 200}, {Width, 100}, {Height, 100}});
  Unfocusable->SetFocusable(false);
  Screen.MoveTo(10, 10);
  Screen.MoveTo(210, 10);
  EXPECT_EQ(Cursor(), Arrow);
  Add<CWidget>({{X, 400}, {Width, 100}, {Height, 100}});
  Screen.MoveTo(410, 10);
  EXPECT_EQ(Cursor(), GetImageByReference(kSetupImagePackageGuid, kImageCursorHand));
}

TEST_F(WidgetBase, APackageImageShowsOnceItHasAnId) {
  const EFI_GUID Package = kSetupImagePackageGuid;
  auto* Early = Add<CWidget>({{ImageGuidNormal, Package}});
  EXPECT_EQ(Early->GetElement()->GetBackgroundImage(), nullptr);
  Early->ApplyProperties({{{ImageGuidNormal, Package}, {ImageIdNormal, kImageFan}}});
  EXPECT_EQ(Early->GetElement()->GetBackgroundImage(), GetImageByReference(Package, kImageFan));
}

TEST_F(WidgetBase, AMarginMovesTheInnerElementButNotItsWidth) {
  auto* Widget = Add<CWidget>({{Width, 100}, {Height, 50}, {HMargin, 10}, {VMargin, 5}});
  const CElement* Inner = Widget->GetInnerElement();
  EXPECT_EQ(std::tuple(Inner->GetX(), Inner->GetY(), Inner->GetWidth(), Inner->GetHeight()),
            std::tuple(10, 5, 100, 50));
}

}  // namespace
