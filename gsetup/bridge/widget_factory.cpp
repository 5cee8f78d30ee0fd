#include "gsetup/bridge/widget_factory.h"

#include "toolkit/containers/animated_list_container.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/layout_container.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/containers/reorder_list_container.h"
#include "toolkit/containers/setting_row_container.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/widgets/animated_picture.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/check_box.h"
#include "toolkit/widgets/clock.h"
#include "toolkit/widgets/date_time_editor.h"
#include "toolkit/widgets/edit_box.h"
#include "toolkit/widgets/fan_curve_chart.h"
#include "toolkit/widgets/gauge.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/image_button.h"
#include "toolkit/widgets/list_box.h"
#include "toolkit/widgets/list_row.h"
#include "toolkit/widgets/mode_selector.h"
#include "toolkit/widgets/multi_line_editor.h"
#include "toolkit/widgets/picture.h"
#include "toolkit/widgets/popup_select.h"
#include "toolkit/widgets/progress_bar.h"
#include "toolkit/widgets/separator.h"
#include "toolkit/widgets/static_text.h"
#include "toolkit/widgets/text_field.h"

CWidget* CreateWidgetForNode(ITEM_WIDGET_KIND Kind, CElement* Parent) {
  using enum ITEM_WIDGET_KIND;
  switch (Kind) {
    case StaticText: return new CStaticText(Parent);
    case Button: return new CButton(Parent);
    case CheckBox: return new CCheckBox(Parent);
    case ListBox: return new CListBox(Parent);
    case Picture: return new CPicture(Parent);
    case EditBox: return new CEditBox(Parent);
    case PopupSelect: return new CPopupSelect(Parent);
    case Gauge: return new CGauge(Parent);
    case DateEditor: return new CDateEditor(Parent);
    case TimeEditor: return new CTimeEditor(Parent);
    case ProgressBar: return new CProgressBar(Parent);
    case ListRowItem: return new CListRowItem(Parent);
    case MultiLineEditor: return new CMultiLineEditor(Parent);
    case Clock: return new CClock(Parent);
    case Graph: return new CGraph(Parent);
    case TitledPicture: return new CTitledPicture(Parent);
    case Separator: return new CSeparator(Parent);
    case AnimatedPicture: return new CAnimatedPicture(Parent);
    case ModeSelector: return new CModeSelector(Parent);
    case ImageButton: return new CImageButton(Parent);
    case TextField: return new CTextField(Parent);
    case Page: return new CPageContainer(Parent);
    case VerticalList: return new CVerticalListContainer(Parent);
    case HorizontalList: return new CHorizontalListContainer(Parent);
    case SettingRow: return new CSettingRowContainer(Parent);
    case AnimatedList: return new CAnimatedListContainer(Parent);
    case TileLayout: return new CLayoutContainer(Parent);
    case ReorderList: return new CReorderListContainer(Parent);
    case TreeNode: return new CTreeNodeContainer(Parent);
    case FanCurveChart: return new CFanCurveChart(Parent);
    case AnimatedPage: return new CAnimatedPageContainer(Parent);
    case SetupPage: return new CQiroSetupPageContainer(Parent);
    case NoWidget:
    case BareElement: break;
  }
  return nullptr;
}
