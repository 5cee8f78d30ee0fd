// A controller that writes down what reaches it, and can be told to react.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/input/focus.h"

using Journal = std::vector<std::string>;

// Records each notice as its name and a word, then lets a test look inside or interfere: Reaction
// runs within the handler, Painter draws, and TakesKeys decides whether a key goes further. The
// journal is held by reference and must outlive the probe.
class Probe final : public CController {
 public:
  Probe(CElement* Parent, const raster::IntRect& Place, std::string Name, Journal& Log)
      : CController(Parent), mName(std::move(Name)), mLog(Log) {
    CElement& Element = *GetElement();
    Element.SetPosition(Place.Left, Place.Top);
    Element.SetSize(Place.Width(), Place.Height());
    Element.SetHasContent(true);
    Element.SetHitTestable(true);
    Element.SetFocusable(true);
    Element.SetNormalState(true);
    // Probes join the focus list as they are built, so the order of construction is the order that
    // focus tests see.
    AddFocusElement(&Element, true);
  }

  void Draw(raster::Canvas& Canvas) override {
    // Without a painter nothing is drawn, even though the element claims to have content.
    if (Painter)
      Painter(Canvas);
  }
  void OnPointerDown(const POINTER_EVENT& Event) override {
    // Stored before the note, because Reaction may read it or destroy the tree. Other pointer
    // notices leave it as it was.
    LastEvent = Event;
    Note("down");
  }
  void OnPointerUp(const POINTER_EVENT&) override { Note("up"); }
  void OnPressElsewhere(const POINTER_EVENT&) override { Note("elsewhere"); }
  void OnClick(const POINTER_EVENT&) override { Note("click"); }
  void OnOtherButton(const POINTER_EVENT&) override { Note("other"); }
  void OnDrag(const POINTER_EVENT&) override { Note("drag"); }
  void OnHover(const POINTER_EVENT&) override { Note("hover"); }
  void OnPointerLeave(const POINTER_EVENT&) override { Note("leave"); }
  void OnFocusGained() override { Note("focus"); }
  void OnFocusLost() override { Note("blur"); }
  void OnTimer(UINT32) override { Note("timer"); }
  void OnEvent(EventId) override { Note("event"); }
  bool OnKey(KeyAction Action) override {
    // Reactions tell Escape from other keys by this, so it has to be set first.
    LastKey = Action;
    Note("key");
    // False lets the key climb on to the parent.
    return TakesKeys;
  }

  std::function<void(const std::string& Notice)> Reaction;
  std::function<void(raster::Canvas&)> Painter;
  bool TakesKeys = false;
  KeyAction LastKey = KeyAction::None;
  POINTER_EVENT LastEvent;

 private:
  // Writing after the reaction shows up a controller that was freed under its own handler.
  void Note(const std::string& Notice) {
    if (Reaction)
      Reaction(Notice);
    mLog.push_back(mName + " " + Notice);
  }

  std::string mName;
  Journal& mLog;
};
