#include "forms/text/pages/controls/special_control_screen.h"
#include "gsetup/questions/goto_actions.h"
#include "tests/host/forms/forms_fixture.h"

namespace {

constexpr EFI_GUID kCallbackLabelsGuid = "0E9A47D3-51BC-4E26-8F10-7A3D62C5B984"_guid;
constexpr UINT16 kLabelsStore = 3;
constexpr UINT16 kLabelQuestion = 10;
constexpr UINT16 kEntry = 4;

class SpecialActions : public FormsTest {
 protected:
  // A driver's row that stands for one of its callback labels, with the question whose value names the label.
  SETUP_CONTROL_RECORD OpenLabelRow() {
    Open(VarStore(kCallbackLabelsGuid, "CallbackLabels", sizeof(UINT16), kLabelsStore) +
         Form(1, Numeric({.Id = kLabelQuestion, .Store = kLabelsStore}, sizeof(UINT16)) +
                     SuppressIf(EqIdVal(kLabelQuestion, kEntry), Goto(2))) +
         Form(2, Text()));
    for (const SETUP_CONTROL_RECORD* Control : Driver.Page(1).Controls) {
      if (Control->IsSubmenu())
        return *Control;
    }
    ADD_FAILURE() << "no goto";
    return {};
  }
};

// Whichever screen shows it, choosing the row tells the driver of the change to that label's question, and then
// the row's page opens as for any goto.
TEST_F(SpecialActions, ADriverCallbackRowReportsItsLabelAsChanged) {
  using Runner = bool (*)(SETUP_CONTROL_RECORD&);
  const SETUP_CONTROL_RECORD Original = OpenLabelRow();
  for (const Runner Run : {Runner{RunTextModeSpecialControl}, Runner{RunGotoAction}}) {
    SETUP_CONTROL_RECORD Row = Original;
    Driver.Calls.clear();
    EXPECT_FALSE(Run(Row));
    EXPECT_THAT(Driver.Calls, ElementsAre(rig::FormDriver::CALL{EFI_BROWSER_ACTION_CHANGED, kLabelQuestion,
                                                                IfrType::Uint64, kEntry}));
  }
}

}  // namespace
