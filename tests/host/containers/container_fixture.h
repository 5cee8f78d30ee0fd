// A dark page on an open screen, with plain rows to put into containers.
#pragma once

#include <gmock/gmock.h>

#include "tests/host/rig/screen.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/input/focus.h"
#include "toolkit/text/text_label.h"

using enum PropertyId;
using namespace std::chrono_literals;

// As the display shows them.
inline constexpr UINT32 kPageColour = 0x10161F;
inline constexpr UINT32 kRowColour = 0x2A3442;
inline constexpr UINT32 kFocusColour = 0x1C7CAE;

// Shows its name, and whether it has the focus.
class TestRow final : public CWidget {
 public:
  TestRow(CElement* Parent, int RowWidth, int RowHeight, const std::string& Name) : CWidget(Parent) {
    GetElement()->SetSize(RowWidth, RowHeight);
    GetElement()->SetBackgroundColour(raster::kBlack | kRowColour);
    auto* Label = new CTextLabel(mInner);
    Label->GetElement()->SetX(10);
    Label->GetElement()->SetSize(RowWidth - 10, RowHeight);
    Label->GetElement()->SetTextColour(raster::kWhite);
    Label->SetText(std::u16string(Name.begin(), Name.end()));
    SetItemId(this);
    SetFocusable(true);
    SetState(WidgetState::Normal);
    RegisterFocusable();
  }

  void OnFocusGained() override {
    GetElement()->SetBackgroundColour(raster::kBlack | kFocusColour);
    CWidget::OnFocusGained();
  }
  void OnFocusLost() override {
    GetElement()->SetBackgroundColour(raster::kBlack | kRowColour);
    CWidget::OnFocusLost();
  }
  bool OnKey(KeyAction Action) override {
    Activations += Action == KeyAction::Enter;
    return TakesKeys && CWidget::OnKey(Action);
  }

  bool TakesKeys = true;
  int Activations = 0;
};

struct REPORT {
  WidgetEventCode Code;
  ItemValue Value;
};
inline std::vector<REPORT> gReports;

inline void KeepReport(WidgetItemId, const WIDGET_EVENT& Event, ItemValue& Value, CWidget&) {
  gReports.push_back({Event.Code, Value});
}

class ContainerTest : public testing::Test {
 protected:
  ContainerTest() {
    gReports.clear();
    Page = Screen.Add<CPageContainer>(Screen.Layer(),
                                      {{Width, 1024}, {Height, 768}, {BackgroundColour, raster::kBlack | kPageColour}});
    SetDefaultKeyElement(Page->GetElement());
  }

  template <typename Container>
  Container* Add(CWidget* Parent, std::initializer_list<PROPERTY_ITEM> Properties) {
    return Screen.Add<Container>(Parent->GetContentElement(), Properties);
  }

  void AddRows(CWidget* Parent, int Count, int RowWidth, int RowHeight) {
    while (Count-- > 0)
      Rows.push_back(
          new TestRow(Parent->GetContentElement(), RowWidth, RowHeight, "Row " + std::to_string(Rows.size())));
  }

  CElement* Row(size_t Index) const { return Rows[Index]->GetElement(); }

  void Focus(size_t Index) {
    Screen.Update();
    SetFocusElement(Row(Index));
  }

  // The index of the focused row after the key has had all its effect, or -1.
  int Press(UINT16 ScanCode, CHAR16 Character = 0) {
    Screen.Press(ScanCode, Character);
    Screen.Settle();
    return Focused();
  }

  int Focused() const {
    for (size_t Index = 0; Index < Rows.size(); ++Index) {
      if (Rows[Index] && Row(Index) == FindFocusElement(FocusQuery::Current))
        return static_cast<int>(Index);
    }
    return -1;
  }

  rig::Screen Screen;
  CPageContainer* Page;
  std::vector<Weak<TestRow>> Rows;
};
