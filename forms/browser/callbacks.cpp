#include "forms/browser/callbacks.h"

#include <algorithm>

#include "engine/hooks/hooks.h"
#include "engine/support/hii_strings.h"
#include "engine/support/strings.h"
#include "engine/variables/variable_cache.h"
#include "forms/browser/browsing_context.h"
#include "forms/ifr/opcodes.h"
#include "forms/setup_view.h"
#include "forms/storage/browser_strings.h"
#include "forms/storage/form_set_driver.h"
#include "forms/storage/options.h"
#include "forms/storage/question_value.h"
#include "forms/tables/tables.h"

bool gDiscardRequested = false;
UINT16 gOrderedListItemCount = 0;

namespace {

SecretBuffer gCallbackOldValue;
SecretBuffer gCallbackNewString;

EFI_STATUS InvokeDriver(EFI_HII_HANDLE HiiHandle, UINTN VariableIndex, EFI_BROWSER_ACTION Action, UINT16 QuestionId,
                        IfrType Type, EFI_IFR_TYPE_VALUE& Value, EFI_BROWSER_ACTION_REQUEST& Request) {
  const EFI_HII_CONFIG_ACCESS_PROTOCOL* Access = GetConfigAccess(HiiHandle);
  if (!Access || !Access->Callback)
    return EFI_UNSUPPORTED;
  const BROWSING_CONTEXT Context(HiiHandle, VariableIndex);
  const DRIVER_CALL_SCOPE Call;
  return Access->Callback(Access, Action, QuestionId, static_cast<UINT8>(Type), &Value, &Request);
}

std::optional<EFI_BROWSER_ACTION> ToBrowserAction(EngineAction Action) {
  switch (Action) {
    case EngineAction::Changing: return EFI_BROWSER_ACTION_CHANGING;
    case EngineAction::Retrieve: return EFI_BROWSER_ACTION_RETRIEVE;
    case EngineAction::FormOpen: return EFI_BROWSER_ACTION_FORM_OPEN;
    case EngineAction::FormClose: return EFI_BROWSER_ACTION_FORM_CLOSE;
    case EngineAction::DefaultStandard: return EFI_BROWSER_ACTION_DEFAULT_STANDARD;
    case EngineAction::DefaultManufacturing: return EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING;
  }
  return std::nullopt;
}

IfrType GetValueType(const EFI_IFR_OP_HEADER* Question) {
  switch (Question->OpCode) {
    case IfrOp::Checkbox: return IfrType::Boolean;
    case IfrOp::Password:
    case IfrOp::String: return IfrType::String;
    case IfrOp::Action: return IfrType::Other;
    case IfrOp::Ref: return IfrType::Ref;
    case IfrOp::Date: return IfrType::Date;
    case IfrOp::Time: return IfrType::Time;
    case IfrOp::OrderedList: return IfrType::Buffer;
    default: return static_cast<IfrType>(IfrAs<EFI_IFR_NUMERIC>(Question)->Flags & EFI_IFR_NUMERIC_SIZE);
  }
}

UINTN GetEditedWidth(const SETUP_CONTROL_RECORD& Control) {
  const UINTN Width = GetQuestionWidth(Control);
  if (Control.Kind != CONTROL_KIND::OrderedList || gOrderedListItemCount == 0)
    return Width;
  return std::min(Width, GetFirstOptionWidth(Control) * gOrderedListItemCount);
}

// `Width` bytes that begin with `Start`, and `Spare` zero bytes more.
SecretBuffer PaddedCopy(ByteSpan Start, UINTN Width, UINTN Spare = 0) {
  SecretBuffer Copy(Width + Spare);
  if (Copy)
    std::copy_n(Start.begin(), std::min(Start.size(), Width), Copy.begin());
  return Copy;
}

// A question's value on its way to the driver and back.
class CallbackValue {
 public:
  explicit CallbackValue(const SETUP_CONTROL_RECORD& Control)
      : mControl(Control), mType(GetValueType(Control.Opcode)), mWidth(GetEditedWidth(Control)) {}

  ~CallbackValue() {
    if (IsPassword() && mStringId != kInvalidStringId)
      SetStringAllLanguages(mControl.HiiHandle, mStringId, u"");
  }

  IfrType Type() const { return mType; }
  EFI_IFR_TYPE_VALUE& Typed() const { return *mTyped.As<EFI_IFR_TYPE_VALUE>(); }

  // From the password that was typed, if there is one, else from the cache.
  EFI_STATUS Load(const SecretBuffer& TypedPassword) {
    mIsTyped = IsPassword() && TypedPassword;
    mBytes = PaddedCopy(mIsTyped ? TypedPassword.Span() : ByteSpan(), mWidth, sizeof(CHAR16));
    if (!mBytes)
      return EFI_OUT_OF_RESOURCES;
    if (mWidth != 0 && !mIsTyped) {
      const EFI_STATUS Status = GetCachedValue(mControl.VariableIndex, mControl.VariableOffset, mWidth, mBytes.data());
      if (EFI_ERROR(Status))
        return Status;
    }
    // An ordered list may be longer than the standard value.
    const bool IsPlain = mType != IfrType::String;
    mTyped = PaddedCopy(IsPlain ? mBytes.Span() : ByteSpan(), std::max(mWidth, sizeof(EFI_IFR_TYPE_VALUE)));
    if (!mTyped)
      return EFI_OUT_OF_RESOURCES;
    if (const auto* Action = IfrAs<EFI_IFR_ACTION>(mControl.Opcode); Action && mType == IfrType::Other)
      Typed().string = Action->QuestionConfig;
    if (IsPlain)
      return EFI_SUCCESS;
    // A password gets a string of its own, which is emptied afterwards; other texts share one with the same text.
    Typed().string = mStringId = IsPassword() ? AddHiiStringAllLanguages(mControl.HiiHandle, mBytes.Text())
                                              : HiiStringWithText(mControl.HiiHandle, mBytes.Text());
    return mStringId == kInvalidStringId ? EFI_OUT_OF_RESOURCES : EFI_SUCCESS;
  }

  // Outside an edit only a value that the driver changed is written: it may have set its store in the meantime.
  void WriteBack(bool IsEdit) const {
    if (mWidth == 0)
      return;
    const SecretBuffer Returned = mType == IfrType::String ? ReadReturnedText() : PaddedCopy(mTyped.Span(), mWidth);
    const bool IsNew = Returned && !HoldsLoadedValue(Returned);
    if (!IsNew && !IsEdit)
      return;
    const SecretBuffer& Value = IsNew ? Returned : mBytes;
    // What came from the cache is encoded already, and no password is stored as all zeros.
    if (IsPassword() && (IsNew || mIsTyped) && Value.Text()[0] != 0 && IsEncodedPasswordQuestion(mControl))
      RunEncodePasswordHook(Value.Text(), mWidth);
    SetCachedValue(mControl.VariableIndex, mControl.VariableOffset, mWidth, Value.data());
  }

 private:
  bool IsPassword() const { return mControl.Opcode && mControl.Opcode->OpCode == IfrOp::Password; }

  bool HoldsLoadedValue(const SecretBuffer& Value) const {
    if (mType == IfrType::String)
      return TextInBuffer(Value.Span()) == TextInBuffer(mBytes.Span());
    return std::equal(Value.begin(), Value.end(), mBytes.begin());
  }

  SecretBuffer ReadReturnedText() const {
    const PoolString Text = GetHiiString(mControl.HiiHandle, Typed().string);
    if (!Text)
      return {};
    const ByteSpan Bytes = BytesOfElements(TextView(Text.get()));
    SecretBuffer Copy = PaddedCopy(Bytes, mWidth, sizeof(CHAR16));
    WipeBytes(Text.get(), Bytes.size());
    return Copy;
  }

  const SETUP_CONTROL_RECORD& mControl;
  const IfrType mType;
  const UINTN mWidth;
  SecretBuffer mBytes;  // as stored, with room for a terminator
  SecretBuffer mTyped;  // as the driver sees it
  EFI_STRING_ID mStringId = kInvalidStringId;
  bool mIsTyped = false;
};

}  // namespace

EFI_STATUS CallConfigAccess(const SETUP_CONTROL_RECORD& Control, IfrType Type, EFI_IFR_TYPE_VALUE& Value,
                            EFI_BROWSER_ACTION Action) {
  EFI_BROWSER_ACTION_REQUEST Request = EFI_BROWSER_ACTION_REQUEST_NONE;
  const EFI_STATUS Status =
      InvokeDriver(Control.HiiHandle, Control.VariableIndex, Action, Control.QuestionId, Type, Value, Request);
  if (EFI_ERROR(Status))
    return Status;
  return Request != EFI_BROWSER_ACTION_REQUEST_NONE ? DispatchPageAction(Request) : EFI_SUCCESS;
}

EFI_STATUS CallConfigAccessChanged(EFI_HII_HANDLE HiiHandle, UINT16 QuestionId, UINT64 Value) {
  EFI_IFR_TYPE_VALUE Typed = {};
  Typed.u64 = Value;
  EFI_BROWSER_ACTION_REQUEST Ignored = EFI_BROWSER_ACTION_REQUEST_NONE;
  return InvokeDriver(HiiHandle, 0, EFI_BROWSER_ACTION_CHANGED, QuestionId, IfrType::Uint64, Typed, Ignored);
}

EFI_STATUS RunQuestionCallback(const SETUP_CONTROL_RECORD& Control, EngineAction Action) {
  // Taken at once, since the driver may cause further callbacks.
  const SecretBuffer OldValue = std::exchange(gCallbackOldValue, {});
  const SecretBuffer TypedPassword = std::exchange(gCallbackNewString, {});
  const std::optional<EFI_BROWSER_ACTION> BrowserAction = ToBrowserAction(Action);
  if (!BrowserAction)
    return EFI_UNSUPPORTED;
  if (Control.HiiHandle == kOwnHiiHandle || !IsQuestionOpcode(Control.Opcode))
    return EFI_SUCCESS;
  if (Action == EngineAction::FormOpen) {
    EFI_IFR_TYPE_VALUE Nothing = {};
    return CallConfigAccess(Control, IfrType::Undefined, Nothing, *BrowserAction);
  }

  CallbackValue Value(Control);
  EFI_STATUS Status = Value.Load(TypedPassword);
  if (!OldValue.empty() && OldValue.size() == GetEditedWidth(Control))
    SetCachedValue(Control.VariableIndex, Control.VariableOffset, OldValue.size(), OldValue.data());
  if (EFI_ERROR(Status))
    return Status;

  const bool IsEdit = Action == EngineAction::Changing;
  gDiscardRequested = false;
  Status = CallConfigAccess(Control, Value.Type(), Value.Typed(), *BrowserAction);
  // This only says that the driver does not look at values before they change.
  if (IsEdit && Status == EFI_UNSUPPORTED)
    Status = EFI_SUCCESS;
  if ((!EFI_ERROR(Status) || Status == EFI_NOT_FOUND) && !gDiscardRequested)
    Value.WriteBack(IsEdit);
  if (IsEdit && !EFI_ERROR(Status) && Value.Type() != IfrType::Ref)
    CallConfigAccess(Control, Value.Type(), Value.Typed(), EFI_BROWSER_ACTION_CHANGED);
  return Status;
}

EFI_STATUS RunStringQuestionCallback(const SETUP_CONTROL_RECORD& Control) {
  EFI_IFR_TYPE_VALUE Prompt = {};
  Prompt.string = Control.Prompt;
  return CallConfigAccess(Control, IfrType::Other, Prompt, EFI_BROWSER_ACTION_CHANGING);
}

void SaveCallbackOldValue(const SETUP_CONTROL_RECORD* Control) {
  gCallbackOldValue.reset();
  if (!Control || !Control->IsInteractive() || GetEditedWidth(*Control) == 0)
    return;
  SecretBuffer Value(GetEditedWidth(*Control));
  if (Value && !EFI_ERROR(GetCachedValue(Control->VariableIndex, Control->VariableOffset, Value.size(), Value.data())))
    gCallbackOldValue = std::move(Value);
}

void SaveCallbackOldString(const SETUP_CONTROL_RECORD& Control, const CHAR16* Text) {
  gCallbackNewString.reset();
  const UINTN Width = GetQuestionWidth(Control);
  if (Control.IsInteractive() && Text && Width != 0)
    gCallbackNewString = PaddedCopy(BytesOfElements(TextView(Text)), Width);
}

void RunCallbacksForAllPages(EngineAction Action) {
  const bool WasRunning = std::exchange(gBrowserActionRunning, true);
  ForEachControl([Action](const SETUP_CONTROL_RECORD& Control) {
    if (Control.IsInteractive()) {
      SaveCallbackOldValue(nullptr);
      RunQuestionCallback(Control, Action);
    }
  });
  gBrowserActionRunning = WasRunning;
}
