// A clickable picture that changes with a transition: the new one grows, or slides in while the old one fades.
#pragma once

#include "toolkit/widgets/item_widget.h"

enum class ModeTransition { Slide, Grow };

class CModeSelector : public CItemWidget {
 public:
  explicit CModeSelector(CElement* Parent);

  // Ids in the package of the normal look's image. An id of 0 leaves the picture as it is.
  void SetIcon(UINT16 ImageId);
  void SetFadeIcon(UINT16 ImageId);
  // A transition that is still running jumps to its end first.
  void StartAnimation();

  void ApplyProperties(PropertyList Properties) override;
  void RefreshColours() override;
  CElement* GetContentElement() override { return GetElement(); }
  void OnClick(const POINTER_EVENT& Event) override;

  ModeTransition Transition = ModeTransition::Slide;

 private:
  void OnAnimationStep(double Progress);
  void OnAnimationFinished();

  CElement* const mIconElement;
  CElement* const mFadeElement;
  CAnimation mAnimation;
};
