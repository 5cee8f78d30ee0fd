// The Internal Forms Representation: the opcodes in which drivers describe their forms to a form browser.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/types.h"

enum class IfrOp : UINT8 {
  Form = 0x01,
  Subtitle = 0x02,
  Text = 0x03,
  Image = 0x04,
  OneOf = 0x05,
  Checkbox = 0x06,
  Numeric = 0x07,
  Password = 0x08,
  OneOfOption = 0x09,
  SuppressIf = 0x0A,
  Locked = 0x0B,
  Action = 0x0C,
  ResetButton = 0x0D,
  FormSet = 0x0E,
  Ref = 0x0F,
  NoSubmitIf = 0x10,
  InconsistentIf = 0x11,
  EqIdVal = 0x12,
  EqIdId = 0x13,
  EqIdValList = 0x14,
  And = 0x15,
  Or = 0x16,
  Not = 0x17,
  Rule = 0x18,
  GrayOutIf = 0x19,
  Date = 0x1A,
  Time = 0x1B,
  String = 0x1C,
  Refresh = 0x1D,
  DisableIf = 0x1E,
  Animation = 0x1F,
  ToLower = 0x20,
  ToUpper = 0x21,
  Map = 0x22,
  OrderedList = 0x23,
  VarStore = 0x24,
  VarStoreNameValue = 0x25,
  VarStoreEfi = 0x26,
  VarStoreDevice = 0x27,
  Version = 0x28,
  End = 0x29,
  Match = 0x2A,
  Get = 0x2B,
  Set = 0x2C,
  Read = 0x2D,
  Write = 0x2E,
  Equal = 0x2F,
  NotEqual = 0x30,
  GreaterThan = 0x31,
  GreaterEqual = 0x32,
  LessThan = 0x33,
  LessEqual = 0x34,
  BitwiseAnd = 0x35,
  BitwiseOr = 0x36,
  BitwiseNot = 0x37,
  ShiftLeft = 0x38,
  ShiftRight = 0x39,
  Add = 0x3A,
  Subtract = 0x3B,
  Multiply = 0x3C,
  Divide = 0x3D,
  Modulo = 0x3E,
  RuleRef = 0x3F,
  QuestionRef1 = 0x40,
  QuestionRef2 = 0x41,
  Uint8 = 0x42,
  Uint16 = 0x43,
  Uint32 = 0x44,
  Uint64 = 0x45,
  True = 0x46,
  False = 0x47,
  ToUint = 0x48,
  ToString = 0x49,
  ToBoolean = 0x4A,
  Mid = 0x4B,
  Find = 0x4C,
  Token = 0x4D,
  StringRef1 = 0x4E,
  StringRef2 = 0x4F,
  Conditional = 0x50,
  QuestionRef3 = 0x51,
  Zero = 0x52,
  One = 0x53,
  Ones = 0x54,
  Undefined = 0x55,
  Length = 0x56,
  Dup = 0x57,
  This = 0x58,
  Span = 0x59,
  Value = 0x5A,
  Default = 0x5B,
  DefaultStore = 0x5C,
  FormMap = 0x5D,
  Catenate = 0x5E,
  Guid = 0x5F,
  Security = 0x60,
  ModalTag = 0x61,
  RefreshId = 0x62,
  WarningIf = 0x63,
  Match2 = 0x64,
};

enum class IfrType : UINT8 {
  Uint8,
  Uint16,
  Uint32,
  Uint64,
  Boolean,
  Time,
  Date,
  String,
  Other,
  Undefined,
  Action,
  Buffer,
  Ref,
};

// EFI_IFR_QUESTION_HEADER::Flags
constexpr UINT8 EFI_IFR_FLAG_READ_ONLY = 0x01;
constexpr UINT8 EFI_IFR_FLAG_CALLBACK = 0x04;
constexpr UINT8 EFI_IFR_FLAG_RESET_REQUIRED = 0x10;

// EFI_IFR_NUMERIC::Flags
constexpr UINT8 EFI_IFR_NUMERIC_SIZE = 0x03;  // log2 of the width in bytes
constexpr UINT8 EFI_IFR_DISPLAY = 0x30;
constexpr UINT8 EFI_IFR_DISPLAY_INT_DEC = 0x00;
constexpr UINT8 EFI_IFR_DISPLAY_UINT_DEC = 0x10;
constexpr UINT8 EFI_IFR_DISPLAY_UINT_HEX = 0x20;

// EFI_IFR_CHECKBOX::Flags
constexpr UINT8 EFI_IFR_CHECKBOX_DEFAULT = 0x01;
constexpr UINT8 EFI_IFR_CHECKBOX_DEFAULT_MFG = 0x02;

// EFI_IFR_ONE_OF_OPTION::Flags
constexpr UINT8 EFI_IFR_OPTION_DEFAULT = 0x10;
constexpr UINT8 EFI_IFR_OPTION_DEFAULT_MFG = 0x20;

// EFI_IFR_DATE_TIME::Flags
constexpr UINT8 EFI_QF_STORAGE = 0x30;
constexpr UINT8 EFI_QF_STORAGE_NORMAL = 0x00;
constexpr UINT8 EFI_QF_STORAGE_TIME = 0x10;
constexpr UINT8 EFI_QF_STORAGE_WAKEUP = 0x20;

// EFI_IFR_GUID_CLASS::ExtendOpCode
constexpr UINT8 EFI_IFR_EXTEND_OP_CLASS = 3;
constexpr UINT8 EFI_IFR_EXTEND_OP_SUBCLASS = 4;

inline constexpr EFI_GUID kPlatformSetupFormSetGuid = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
inline constexpr EFI_GUID kDriverHealthFormSetGuid = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
inline constexpr EFI_GUID kStandardFormGuid = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;

#pragma pack(push, 1)

// A GUID inside an opcode, where it has no alignment.
struct IFR_GUID {
  UINT8 Bytes[sizeof(EFI_GUID)];

  operator EFI_GUID() const { return __builtin_bit_cast(EFI_GUID, *this); }
};

struct EFI_IFR_OP_HEADER {
  static constexpr UINT8 kScopeBit = 0x80;

  IfrOp OpCode;
  UINT8 LengthAndScope;

  constexpr UINTN Length() const { return LengthAndScope & (kScopeBit - 1); }
  constexpr bool HasScope() const { return (LengthAndScope & kScopeBit) != 0; }
};

// Also a SUBTITLE and the start of every question.
struct EFI_IFR_STATEMENT {
  EFI_IFR_OP_HEADER Header;
  EFI_STRING_ID Prompt;
  EFI_STRING_ID Help;
};

struct EFI_IFR_QUESTION_HEADER {
  EFI_IFR_OP_HEADER Header;
  EFI_STRING_ID Prompt;
  EFI_STRING_ID Help;
  UINT16 QuestionId;
  UINT16 VarStoreId;    // 0: the question has no storage
  UINT16 VarStoreInfo;  // a byte offset, or the string id of a name
  UINT8 Flags;
};

struct EFI_IFR_FORM_SET {
  EFI_IFR_OP_HEADER Header;
  IFR_GUID Guid;
  EFI_STRING_ID Title;
  EFI_STRING_ID Help;
  // Followed by a count byte and up to three class GUIDs.
};

struct EFI_IFR_CLASSED_FORM_SET {
  static constexpr UINT8 kClassCountMask = 0x03;

  EFI_IFR_FORM_SET FormSet;
  UINT8 Flags;
  IFR_GUID FirstClassGuid;
};

struct EFI_IFR_FORM {
  EFI_IFR_OP_HEADER Header;
  UINT16 FormId;
  EFI_STRING_ID Title;
};

struct EFI_IFR_FORM_MAP_METHOD {
  EFI_STRING_ID Title;
  IFR_GUID Identifier;
};

struct EFI_IFR_FORM_MAP {
  EFI_IFR_OP_HEADER Header;
  UINT16 FormId;
  // Followed by the methods.
};

struct EFI_IFR_TEXT {
  EFI_IFR_STATEMENT Statement;
  EFI_STRING_ID TextTwo;
};

// Also a ONE_OF.
struct EFI_IFR_NUMERIC {
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 Flags;
  // Followed by the minimum, the maximum and the step, each as wide as the value.
};

struct EFI_IFR_CHECKBOX {
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 Flags;
};

struct EFI_IFR_PASSWORD {
  EFI_IFR_QUESTION_HEADER Question;
  UINT16 MinSize;
  UINT16 MaxSize;
};

struct EFI_IFR_STRING {
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 MinSize;
  UINT8 MaxSize;
};

struct EFI_IFR_ORDERED_LIST {
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 MaxContainers;
};

struct EFI_IFR_DATE_TIME {
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 Flags;
};

// The long form; the short one is the bare question header.
struct EFI_IFR_ACTION {
  EFI_IFR_QUESTION_HEADER Question;
  EFI_STRING_ID QuestionConfig;
};

struct EFI_IFR_RESET_BUTTON {
  EFI_IFR_STATEMENT Statement;
  UINT16 DefaultId;
};

// Each form of REF extends the one before. The shortest, REF5, is the bare question header: its target is its value.
struct EFI_IFR_REF {
  EFI_IFR_QUESTION_HEADER Question;
  UINT16 FormId;
};

struct EFI_IFR_REF2 {
  EFI_IFR_REF Ref;
  UINT16 QuestionId;
};

struct EFI_IFR_REF3 {
  EFI_IFR_REF2 Ref2;
  IFR_GUID FormSetId;
};

struct EFI_IFR_REF4 {
  EFI_IFR_REF3 Ref3;
  EFI_STRING_ID DevicePath;
};

struct EFI_IFR_ONE_OF_OPTION {
  EFI_IFR_OP_HEADER Header;
  EFI_STRING_ID Option;
  UINT8 Flags;
  IfrType Type;
  // Followed by the value.
};

struct EFI_IFR_DEFAULT {
  EFI_IFR_OP_HEADER Header;
  UINT16 DefaultId;
  IfrType Type;
  // Followed by the value, unless a nested VALUE computes it.
};

struct EFI_IFR_VARSTORE {
  EFI_IFR_OP_HEADER Header;
  IFR_GUID Guid;
  UINT16 VarStoreId;
  UINT16 Size;
  // Followed by the ASCII name.
};

struct EFI_IFR_VARSTORE_NAME_VALUE {
  EFI_IFR_OP_HEADER Header;
  UINT16 VarStoreId;
  IFR_GUID Guid;
};

// The short form, whose questions name the variable, ends behind Attributes.
struct EFI_IFR_VARSTORE_EFI {
  EFI_IFR_OP_HEADER Header;
  UINT16 VarStoreId;
  IFR_GUID Guid;
  UINT32 Attributes;
  UINT16 Size;
  // Followed by the ASCII name.
};

// GUID and REFRESH_ID.
struct EFI_IFR_GUID {
  EFI_IFR_OP_HEADER Header;
  IFR_GUID Guid;
};

struct EFI_IFR_GUID_CLASS {
  EFI_IFR_GUID Guid;
  UINT8 ExtendOpCode;
  UINT16 Value;
};

// RULE and RULE_REF (the rule id), REFRESH (seconds), TO_STRING and FIND (the format), SPAN (the flags).
struct EFI_IFR_BYTE_OPERAND {
  EFI_IFR_OP_HEADER Header;
  UINT8 Operand;
};

// NO_SUBMIT_IF and INCONSISTENT_IF (the error text), VARSTORE_DEVICE, STRING_REF1, QUESTION_REF1.
struct EFI_IFR_ID_OPERAND {
  EFI_IFR_OP_HEADER Header;
  UINT16 Id;
};

// Also EQ_ID_ID, whose Value is the second question id, and EQ_ID_VAL_LIST, whose Value counts the words that follow.
struct EFI_IFR_EQ_ID_VAL {
  EFI_IFR_OP_HEADER Header;
  UINT16 QuestionId;
  UINT16 Value;
};

// The longest form; the shorter ones end behind Header and behind DevicePath.
struct EFI_IFR_QUESTION_REF3 {
  EFI_IFR_OP_HEADER Header;
  EFI_STRING_ID DevicePath;
  IFR_GUID Guid;
};

// Also a SET.
struct EFI_IFR_GET {
  EFI_IFR_OP_HEADER Header;
  UINT16 VarStoreId;
  UINT16 VarOffset;
  IfrType Type;
};

#pragma pack(pop)

static_assert(sizeof(EFI_IFR_QUESTION_HEADER) == 13 && sizeof(EFI_IFR_CLASSED_FORM_SET) == 39);
static_assert(sizeof(EFI_IFR_REF) == 15 && sizeof(EFI_IFR_REF3) == 33 && sizeof(EFI_IFR_REF4) == 35);
static_assert(sizeof(EFI_IFR_VARSTORE) == 22 && sizeof(EFI_IFR_VARSTORE_EFI) == 26);

// The opcode as a `Record`, or null when there is no opcode or it is too short for one.
template <typename Record>
const Record* IfrAs(const EFI_IFR_OP_HEADER* Opcode) {
  return Opcode && Opcode->Length() >= sizeof(Record) ? reinterpret_cast<const Record*>(Opcode) : nullptr;
}
