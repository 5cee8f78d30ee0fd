// Boot options with names as long as an operating system may write them, in the lists that show them.
#include "gsetup/save/event_log.h"
#include "tests/host/actions/setup_fixture.h"

namespace {

using namespace testing;

// The name is 100 characters long, and kSecondName is 107 with its prefix. Two such names in one
// row of the change list cannot both be shown in full.
const std::string kLongName =
    "Linux wrote this Linux wrote this Linux wrote this Linux wrote this Linux wrote this Linux wrote thi";
const std::string kSecondName = "Second " + kLongName;

// Widens byte by byte, which is right only for characters below 0x80.
std::u16string Ascii(const std::string& Text) {
  return {Text.begin(), Text.end()};
}

class LongNames : public InSetup {
 protected:
  void SetUp() override {
    // Options 3 and 4 are added before the base class adds 1 and 2, so they lead the order. Slots
    // 1 to 4 hold the long name, the second long name, First disk and Second disk.
    rig::AddBootOption(3, Ascii(kLongName));
    rig::AddBootOption(4, Ascii(kSecondName));
    InSetup::SetUp();
  }

  // The rows of the change list.
  std::vector<std::string> Changes() const {
    std::vector<std::string> Rows;
    for (const std::string& Text : Texts()) {
      if (Text.starts_with("Boot Option #"))
        Rows.push_back(Text);
    }
    return Rows;
  }
};

TEST_F(LongNames, EveryChangeRowShowsItsArrowAndItsNewValue) {
  Open({"Boot"});
  // Choosing an option trades its slot with the chosen one. After the first choice slots 1 and 2
  // hold the second and the first long name; after the next one slot 2 holds First disk and slot 3
  // the first long name. Slot 4 is unchanged and gets no row.
  Choose("Boot Option #1", kSecondName);
  Choose("Boot Option #2", "First disk");
  Press(SCAN_F10);
  rig::SaveScreenshot("change_list_long_names");
  const std::vector<std::string> Rows = Changes();
  ASSERT_THAT(Rows, SizeIs(3));
  const struct {
    const char* Prompt;
    const char* Old;
    const char* New;
  } Expected[] = {
      {"Boot Option #1 [", "Linux wrote", "]->[Second Linux wrote"},
      {"Boot Option #2 [", "Second Linux wrote", "]->[First disk]"},
      {"Boot Option #3 [", "First disk", "]->[Linux wrote"},
  };
  for (size_t Index = 0; Index < Rows.size(); ++Index) {
    SCOPED_TRACE(Rows[Index]);
    const std::string& Row = Rows[Index];
    EXPECT_LE(Row.size(), kMaxChangeLineLength);
    EXPECT_THAT(Row, StartsWith(std::string(Expected[Index].Prompt) + Expected[Index].Old));
    EXPECT_THAT(Row, HasSubstr(Expected[Index].New));
    EXPECT_THAT(Row, EndsWith("]"));
  }
  EXPECT_THAT(Rows[0], HasSubstr("...]->[Second Linux wrote")) << "a shortened name says so";
  EXPECT_THAT(Rows[1], EndsWith("...]->[First disk]")) << "a short name keeps the room it needs";
}

}  // namespace
