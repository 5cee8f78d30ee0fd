// One line of text that can be chosen: a row of a list box, or an item by itself.
#pragma once

#include "toolkit/widgets/static_text.h"

// Its list keeps the keyboard focus; the row only shows the list's mark.
class CListRow : public CStaticText {
 public:
  // As wide as its parent.
  explicit CListRow(CElement* Parent);

  void SetActionCallback(Delegate<> Action) { mAction = Action; }
  void SetMarked(bool On);

  void Activate() override { mAction(); }
  void ApplyProperties(PropertyList Properties) override;
  CElement* GetContentElement() override { return nullptr; }
  void OnClick(const POINTER_EVENT&) override { Activate(); }
  void OnFocusGained() override { SetMarked(true); }

 private:
  Delegate<> mAction;
};

// Takes the focus itself, and reports to its own item.
class CListRowItem : public CListRow {
 public:
  explicit CListRowItem(CElement* Parent);

  bool OnKey(KeyAction Action) override;
  void OnFocusGained() override { CStaticText::OnFocusGained(); }
};
