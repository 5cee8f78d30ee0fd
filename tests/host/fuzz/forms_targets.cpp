// Other drivers' forms and configuration strings, and the variables that an operating system can write.

#include <algorithm>

#include "engine/board_hooks/board_helper.h"
#include "engine/boot/boot_menu_entries.h"
#include "engine/boot/boot_options.h"
#include "engine/legacy/legacy_groups.h"
#include "engine/legacy/legacy_order.h"
#include "engine/password/password.h"
#include "engine/support/config_strings.h"
#include "engine/support/languages.h"
#include "engine/support/var_store_access.h"
#include "engine/variables/defaults.h"
#include "engine/variables/snapshot.h"
#include "engine/variables/variable_cache.h"
#include "engine/variables/variable_index.h"
#include "forms/actions/setup_actions.h"
#include "forms/browser/browsing_context.h"
#include "forms/browser/callbacks.h"
#include "forms/browser/form_browser.h"
#include "forms/expression/conditions.h"
#include "forms/loader/form_sets.h"
#include "forms/storage/options.h"
#include "forms/storage/question_value.h"
#include "forms/storage/special_controls.h"
#include "forms/tables/tables.h"
#include "gsetup/fans/fan_profiles.h"
#include "gsetup/favourites/favourites.h"
#include "gsetup/front/front_page.h"
#include "gsetup/save/change_list.h"
#include "gsetup/save/event_log.h"
#include "platform/protocols/post_screen.h"
#include "tests/host/fuzz/targets.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/form_driver.h"
#include "tests/host/rig/whole_setup.h"

using namespace rig::ifr;

namespace {

// What setup reads once the forms are loaded. A question for which `Reread` holds also has its storage read back on its
// own, as a page that opens reads it.
template <typename Predicate>
void ReadForms(Predicate Reread) {
  // The order matters: the cache is rebuilt on top of gStdDefaults, so the defaults have to be
  // loaded before it, and Retrieve then lets the drivers replace cached values. After that each
  // control is read the way a page would read it, on a copy, because ExpandControlOpcode changes
  // the record.
  RunCallbacksForAllPages(EngineAction::FormOpen);
  LoadSetupDefaults();
  RebuildVariableCache(&gStdDefaults);
  RunCallbacksForAllPages(EngineAction::Retrieve);
  ForEachControl([&](SETUP_CONTROL_RECORD Control) {
    EvaluateControlCondition(Control);
    EvaluateValueExpression(Control);
    ResolveConditionQuestion(Control);
    if (Reread(Control))
      LoadQuestionValue(Control);
    ExpandControlOpcode(Control, GetOptionList(Control).Options);
  });
}

void OpenAndReadForms() {
  LoadFormSets();
  ReadForms([](const SETUP_CONTROL_RECORD&) { return true; });
}

// One for all the inputs of a boot.
rig::FormDriver& Driver() {
  // A new boot starts with fresh firmware tables, so the browser, the screen and the driver of the
  // last boot are of no use in it and are set up again. PostScreen is static because the installed
  // protocol is reached by address. Instance is tested as well because Boot starts at zero, which
  // could equal the first boot's number.
  static rig::FormDriver* Instance = nullptr;
  static UINTN Boot;
  if (!Instance || Boot != rig::BootNumber()) {
    static POST_SCREEN_PROTOCOL PostScreen{.ShowMessageDialog = [](auto...) { return EFI_SUCCESS; }};
    rig::Install(&PostScreen);
    rig::StartFormsBrowser();
    delete Instance;
    Instance = new rig::FormDriver({u"Name", u"123", u"a,b,c"});
    Boot = rig::BootNumber();
  }
  // The driver notes every callback, and without this the list would grow from input to input.
  Instance->Calls.clear();
  return *Instance;
}

Ifr SampleForms() {
  // Operands come before their operator, as IFR expressions are evaluated on a stack. This one
  // holds when question 1 is 0 and rule 1 is true. Rule 1 compares the length of string 2,
  // \"Name\", with question 2, so it is true once that question is above 4.
  const Ifr Hidden = EqIdVal(1, 0) + Op(IfrOp::RuleRef, {{1}}) + Op(IfrOp::And);
  const Ifr Choice =
      OneOf({.Id = 1, .Flags = EFI_IFR_FLAG_CALLBACK}, SuppressIf(Hidden, Option(IfrType::Uint8, UINT8{1}, 0x30)));
  const Ifr Computed = Op(IfrOp::Read) + Scope(Op(IfrOp::This), Scope(Op(IfrOp::Map), Number(0) + Number(1)));
  return Form(1, Rule(1, StringRef(2) + Op(IfrOp::Length) + QuestionRef(2) + Op(IfrOp::LessThan)) +
                     Goto(2, Raw(UINT16{1}, Driver().Guid)) + SuppressIf(Hidden, Choice) +
                     Subtitle(GrayOutIf(QuestionRef(4), Checkbox({.Id = 4, .Offset = 9}))) +
                     Password({.Id = 5, .Offset = 10}, 8)) +
         Scope(Op(IfrOp::FormMap, Raw(UINT16{2}, UINT16{1}, kStandardFormGuid)),
               Numeric({.Id = 2}, 2, Computed + ComputedDefault(Number(1)) + Check(IfrOp::NoSubmitIf, 1, Hidden)) +
                   String({.Id = 3, .Offset = 2, .Store = kNameValueStore, .Flags = EFI_IFR_FLAG_CALLBACK}, 9));
}

// The input is the whole forms package, unchanged. The no-submit check and the return to defaults
// come last because they work on the questions and values that loading has set up.
void RunIfr(ByteSpan Input) {
  Driver().PublishPackage({{Input.begin(), Input.end()}});
  OpenAndReadForms();
  CheckNoSubmit();
  LoadDefaultValues(gStdDefaults);
}

void RunConfigString(ByteSpan Input) {
  // The sample forms are needed just once in a boot, since the strings below do not change the
  // forms. Without them there would be no questions 1 and 3 to look up.
  if (!Driver().Handle)
    RunIfr(Driver().Package(SampleForms()).Data);
  // Every input byte becomes one character, so the text holds character codes up to 255.
  std::u16string Text(Input.begin(), Input.end());
  EFI_HANDLE Handle;
  ConfigPathToHandle(Text, &Handle);
  StripConfigValues(Text);
  ConfigHexToBuffer(Text);
  ConfigHexToUnicode(Text);

  const CHAR16* Progress;
  gVarStoreConfigAccess.ExtractConfig(&gVarStoreConfigAccess, Text.c_str(), &Progress, PoolString().Receive());
  // Question 1 lives in the buffer store and question 3 in the name/value store, so the same text
  // is tried against both kinds. The context names the driver and variable on whose behalf the
  // browser is called, and it ends with each round.
  for (const UINT16 Question : {1, 3}) {
    const BROWSING_CONTEXT Calling(Driver().Handle, Driver().Question(Question).VariableIndex);
    // In bytes and with the terminator: three characters give (3 + 1) * 2 = 8. It is set anew for
    // each round because the call gets a pointer to it.
    UINTN Size = (Text.size() + 1) * sizeof(CHAR16);
    gFormBrowser.BrowserCallback(&gFormBrowser, &Size, Text.data(), false, nullptr, nullptr);
  }
}

std::vector<rig::Bytes> ConfigStringSeeds() {
  std::vector<rig::Bytes> Seeds;
  // One full request with its header, one with bare blocks and one for a name/value store. Names
  // are written as four digits per character, so 0044 0061 0074 0061 is Data. The last block has a
  // single digit where a width of 1 takes two.
  for (const std::string_view Text : {"GUID=61dfe48bca93d211aa0d00e098032b8c&NAME=0044006100740061&PATH="
                                      "01010600001f7fff0400&OFFSET=2&WIDTH=0002&VALUE=aB01",
                                      "&OFFSET=0&WIDTH=1&VALUE=01&OFFSET=9&WIDTH=1&VALUE=1", "Name=00610062"})
    Seeds.emplace_back(Text.begin(), Text.end());
  return Seeds;
}

// A machine with one boot option, started once in each boot, and every variable that it would let an operating system
// create or replace.
const std::vector<rig::VARIABLE>& WritableVariables() {
  // Kept for the whole boot, since starting the machine for each input would be slow. The boot
  // option has to exist before the machine starts, and the form sets have to be loaded before
  // gVariableTable is read for the list. Callers may keep pointers into the list until the next
  // boot.
  static std::vector<rig::VARIABLE> Writable;
  static std::optional<UINTN> Boot;
  if (Boot == rig::BootNumber())
    return Writable;
  Boot = rig::BootNumber();
  Writable = [] {
    rig::AddBootOption(1, u"Loader");
    const rig::WholeSetup Machine;
    LoadFormSets();
    std::vector<rig::VARIABLE> All;
    for (const CHAR16* Name : {u"Boot0001", u"Boot0002", u"Driver0001", u"Key0000", u"BootNext", u"PlatformLangCodes"})
      All.push_back({Name, EFI_GLOBAL_VARIABLE});
    for (const CHAR16* Name : {u"BiosEventLog", u"MyFav", u"CheckFavDelAll"})
      All.push_back({Name, kGraphicalSetupVariableGuid});
    for (const CHAR16* Name : {kStdDefaultsName, kMfgDefaultsName})
      All.push_back({Name, kDefaultStoreGuid});
    All.push_back({kDisabledDevicesName, kDisabledDevicesGuid});
    All.push_back({kDefaultBootOrderName, kDefaultBootOrderGuid});
    All.push_back({kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid});
    All.push_back({kTileOrderName, kTileOrderGuid});
    All.push_back({kFanCalibrateDataName, kFanCalibrateDataGuid});
    for (const CHAR16* Name : {kFanCalibrateFlagName, kMonitorFeaturesName})
      All.push_back({Name, kSetupVariableGuid});
    for (const SETUP_VARIABLE_RECORD& Variable : gVariableTable)
      All.push_back({Variable.Name, Variable.Guid});
    return All;
  }();
  return Writable;
}

// Each password the user could be asked for, against a wrong entry.
void CheckPasswords(const SETUP_CONTROL_RECORD& Control) {
  if (Control.Kind == CONTROL_KIND::Password && Control.VariableIndex != kDriveSecurityVariableIndex) {
    IsStringQuestionNonEmpty(Control);
    CheckOldPassword(Control, u"Wrong1");
  }
}

// The fan page's profiles, from the settings as cached and what the board has stored of its fans.
void BuildFanProfiles() {
  const auto* Settings = FindCachedVariable<BREEZE_VARIABLE>(kBreezeVariableName, kSetupVariableGuid);
  const auto* Curves = FindCachedVariable<BREEZE_CONFIG_VARIABLE>(kBreezeConfigVariableName, kSetupVariableGuid);
  // A variable missing from the cache counts as all zeros, so the profiles are built in that case
  // too. Both the PWM and the other profile are built for each kind of fan, whatever
  // UsesPwmProfile answers.
  const FAN_VARIABLES Variables =
      FAN_VARIABLES::With(Settings ? *Settings : BREEZE_VARIABLE{}, Curves ? *Curves : BREEZE_CONFIG_VARIABLE{});
  for (const FanKind Kind : {FanKind::Cpu, FanKind::Chassis}) {
    UsesPwmProfile(Variables, Kind);
    for (const bool Pwm : {false, true})
      BuildFanProfile(Variables, Kind, Pwm);
  }
}

// Each piece is the number of a variable, then its value. Setup reads every store whole, so only the questions of the
// stores that the input wrote are read back one by one: the others would answer as they did for the seeds.
void RunVariables(ByteSpan Input) {
  // Has to come before the copy on the next line: the first call in a boot starts the machine, and
  // the variables that this creates belong to the state that is restored at the end.
  const auto& Writable = WritableVariables();
  const std::vector<rig::VARIABLE> Before = rig::Variables();
  std::vector<const rig::VARIABLE*> Written;
  for (const ByteSpan Piece : SplitPieces(Input)) {
    if (Piece.size() > 1) {
      // The remainder makes every number valid: with 60 variables, 65 means the one at index 5. A
      // piece of one byte or none has no value to write and is passed over.
      Written.push_back(&Writable[Piece[0] % Writable.size()]);
      rig::PutVariable(Written.back()->Name, Written.back()->Vendor, Piece.subspan(1));
    }
  }
  const auto WasWritten = [&](const SETUP_CONTROL_RECORD& Control) {
    const SETUP_VARIABLE_RECORD* Store = GetVariableRecord(Control.VariableIndex);
    return Store && std::ranges::any_of(Written, [Store](const rig::VARIABLE* Variable) {
             return Variable->Vendor == Store->Guid && Variable->Name == Store->Name;
           });
  };

  // What the previous input left in the caches would otherwise hide the variables just written.
  // The boot options, hot keys and languages are then read before the forms, and passwords,
  // favourites, fans and the list of changes after them, because they work with loaded controls
  // and cached values.
  FreeVariableBaseCache();
  RebuildVariableCache();
  EnumerateBootVariables();
  EnumerateHotKeyOptions();
  PublishBootMenuCount();
  LoadLanguageTable();
  LoadFormSets();
  ReadForms(WasWritten);
  GetPasswordState();
  ForEachControl(CheckPasswords);
  BuildLegacyDeviceGroups();
  ReadEventLog();
  LoadFavorites();
  GetFavoriteControls();
  BuildFrontPage();
  BuildFanProfiles();
  RestoreVariableSnapshot();
  LoadDefaultValues(gStdDefaults);
  CollectChangeList();
  // Puts back the variables as they were, so that an input gives the same result whatever ran
  // before it. The install log is emptied because it would keep growing.
  rig::Variables() = Before;
  rig::InstallLog().clear();
}

std::vector<rig::Bytes> VariableSeeds() {
  std::vector<rig::Bytes> Seeds;
  for (const rig::VARIABLE& Variable : WritableVariables()) {
    // A variable that is not stored yet gets fourteen made-up bytes, since RunVariables ignores a
    // piece that has nothing behind its number.
    rig::Bytes Piece = rig::VariableData(Variable.Name, Variable.Vendor);
    if (Piece.empty())
      Piece = {1, 0, 0, 0, 4, 0, 'a', 0, 0, 0, 0x7F, 0xFF, 4, 0};
    // One seed is added per variable, so the number of seeds so far is also the variable's index
    // in the list, which is what RunVariables looks up.
    Piece.insert(Piece.begin(), UINT8(Seeds.size()));
    Seeds.push_back(JoinPieces({Piece}));
  }
  return Seeds;
}

}  // namespace

// The seeds come from a function, so the driver is created when they are asked for and not while
// the program's globals are still being initialised.
const FUZZ_TARGET kIfrTarget{"ifr", RunIfr, [] { return std::vector(1, Driver().Package(SampleForms()).Data); }};
const FUZZ_TARGET kConfigStringTarget{"config_string", RunConfigString, ConfigStringSeeds};
const FUZZ_TARGET kVariablesTarget{"variables", RunVariables, VariableSeeds};
