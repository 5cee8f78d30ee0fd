// Pages and panels. A page moves the focus among its children, offers the keys that it has no use for to its callback,
// ticks that callback from a timer, and slides in or fades out when pages are switched.
#pragma once

#include "toolkit/containers/container.h"
#include "toolkit/core/timer.h"

class CPageContainer : public CContainer {
 public:
  static constexpr CHAR16 kClassTag[] = u"CPageContainer";

  explicit CPageContainer(CElement* Parent);
  ~CPageContainer() override;

  // Each takes the place of a transition that is still running. The page slides in from the right, or fades out and
  // ends hidden at full alpha.
  void StartSlideAnimation() { StartTransition(Transition::SlideIn); }
  void StartFadeAnimation() { StartTransition(Transition::FadeOut); }
  // Ends a running transition at once.
  void FinishSlide();
  // A page that is fading out stays in view until the fade ends, and hides itself then.
  void SetState(WidgetState State) override;

  void ApplyProperties(PropertyList Properties) override;
  bool OnKey(KeyAction Action) override;
  void OnTimer(UINT32 Argument) override;
  void OnEvent(EventId Id) override;

 private:
  enum class Transition { SlideIn, FadeOut };
  struct POSITION {
    int X;
    int Y;
  };

  bool IsTopLevel() const;
  bool MoveInFocusList(KeyAction Action);
  void Navigate(EventId Id, Heading Direction);
  void StartTransition(Transition Kind);
  void OnSlideStep(double Progress);
  void OnSlideFinished();

  PageNavigation mNavigation = PageNavigation::WrapIfTopLevel;
  CTimer mTimer;
  CAnimation mTransitionClock;
  Transition mTransition = Transition::SlideIn;
  std::optional<POSITION> mRest;  // where the page stood at its first transition
};

// The frame of a popup. The focus never leaves it.
class CAnimatedPageContainer final : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  void OnEvent(EventId Id) override;
};

// The advanced mode's page: Left and Right drive its tab bar, and its callback learns which item has the focus.
class CQiroSetupPageContainer final : public CPageContainer {
 public:
  static constexpr CHAR16 kClassTag[] = u"CQiroSetupPageContainer";

  explicit CQiroSetupPageContainer(CElement* Parent);

  bool OnKey(KeyAction) override { return false; }
  void OnEvent(EventId Id) override;

 private:
  void DriveTabBar(KeyAction Action);
  void ReportFocusedItem();
};
