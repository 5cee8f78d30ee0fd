#include "image_ids.h"
#include "tests/host/containers/container_fixture.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/containers/vertical_list_container.h"

namespace {

// A (A1 (A1a, A1b), A2 which is grayed, A3) and B (B1), behind a view of four rows.
class Tree : public ContainerTest {
 protected:
  Tree() {
    List = Add<CVerticalListContainer>(Page, {{Width, 300}, {Height, 92}});
    for (const std::string Name : {"A", "A1", "A1a", "A1b", "A2", "A3", "B", "B1"})
      AddNode(Name);
    Screen.Update();
    FocusFirstElement();
  }

  void AddNode(const std::string& Name) {
    CWidget* Parent = Name.size() == 1 ? static_cast<CWidget*>(List) : Nodes.at(Name.substr(0, Name.size() - 1));
    auto* Node = Add<CTreeNodeContainer>(Parent, {{Width, 300},
                                                  {AutoSizeHeight, true},
                                                  {FontSize, 16},
                                                  {HasChildren, Name == "A" || Name == "A1" || Name == "B"},
                                                  {CollapsedMarkerId, kImageGoto},
                                                  {ExpandedMarkerId, kImageDropArrow},
                                                  {RowButtonId, kImageFavourites},
                                                  {RowButtonHoverId, kImageFavouritesActive}});
    Node->SetItemId(Node);
    Node->SetCallback(KeepReport);
    Node->SetValueStyle(ValueStyle::Text);
    Node->SetText(ItemValue::Text(std::u16string(Name.begin(), Name.end())));
    Node->SetFocusable(true);
    Node->SetState(Name == "A2" ? WidgetState::Grayed : WidgetState::Normal);
    Node->RegisterFocusable();
    Nodes[Name] = Node;
  }

  // The rows that the keys visit.
  std::string Walk(std::initializer_list<UINT16> Keys) {
    std::string Path;
    for (const UINT16 Key : Keys) {
      Press(Key);
      for (const auto& [Name, Node] : Nodes) {
        if (Node->GetElement() == FindFocusElement(FocusQuery::Current))
          Path += (Path.empty() ? "" : " ") + Name;
      }
    }
    return Path;
  }

  int Top(const std::string& Name) const { return Nodes.at(Name)->GetElement()->GetAbsY(); }

  CVerticalListContainer* List;
  std::map<std::string, CTreeNodeContainer*> Nodes;
};

TEST_F(Tree, KeysExpandCollapseAndWalkTheRowsOnShow) {
  EXPECT_EQ(Top("B"), 23);
  EXPECT_EQ(Walk({SCAN_RIGHT, SCAN_DOWN, SCAN_RIGHT, SCAN_DOWN, SCAN_DOWN}), "A A1 A1 A1a A1b");
  EXPECT_EQ(Nodes["A1b"]->GetElement()->GetAbsX(), 40);
  Screen.MoveTo(270, 35);
  rig::SaveScreenshot("tree");
  EXPECT_EQ(Walk({SCAN_DOWN, SCAN_DOWN, SCAN_DOWN}), "A3 B B");
  EXPECT_EQ(Top("B"), 69);
  EXPECT_EQ(Walk({SCAN_UP, SCAN_UP, SCAN_UP, SCAN_UP, SCAN_LEFT, SCAN_DOWN}), "A3 A1b A1a A1 A1 A3");
  EXPECT_EQ(Top("A"), 0);
  EXPECT_TRUE(Screen.MatchesFullRepaint());
}

TEST_F(Tree, MarkerTogglesAndButtonOrEnterReports) {
  Screen.Click(21, 10);
  EXPECT_EQ(Top("B"), 23);
  Screen.Click(20, 10);
  EXPECT_EQ(Top("B"), 69);
  EXPECT_TRUE(gReports.empty());
  Screen.Click(270, 33);
  Screen.Type(u"\r");
  EXPECT_EQ(gReports.size(), 2u);
  Screen.Click(5, 10);
  EXPECT_EQ(Top("B"), 23);
  EXPECT_EQ(rig::Pixel(150, 60), kPageColour);
}

TEST_F(Tree, PageKeysStopAtTheEnds) {
  List->GetContentElement()->BroadcastEvent(EventId::ExpandAll);
  EXPECT_EQ(Walk({SCAN_PAGE_DOWN, SCAN_PAGE_DOWN, SCAN_PAGE_UP}), "B1 B1 A");

  // Content below the last row, which no step of the focus can bring into view.
  Screen.AddBox(List->GetContentElement(), {0, 0, 10, 500}, raster::kWhite);
  EXPECT_EQ(Walk({SCAN_PAGE_DOWN}), "B1");
  List->GetContentElement()->BroadcastEvent(EventId::CollapseAll);
  EXPECT_EQ(Walk({SCAN_DOWN}), "B");
}

}  // namespace
