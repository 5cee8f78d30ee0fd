#include "engine/support/print.h"

#include "engine/support/numbers.h"
#include "engine/support/strings.h"

namespace {

using KIND = FORMAT_ARGUMENT::KIND;

constexpr UINTN kUnlimited = ~UINTN{0};

struct CONVERSION {
  bool PadWithZeros = false;
  INT32 Width = 0;
  bool Is64Bit = false;
  CHAR16 Letter = 0;
};

// Without a buffer it only counts.
class Printer {
 public:
  Printer(CHAR16* Buffer, UINTN Capacity) : mBuffer(Buffer), mCapacity(Capacity) {}

  UINTN Length() const { return mLength; }

  void Print(const CHAR16* Format, FormatArguments Arguments) {
    while (*Format != 0) {
      if (*Format == u'%')
        Convert(ParseConversion(++Format, Arguments), Arguments);
      else
        Put(*Format++);
    }
  }

 private:
  // A format that asks for more arguments than there are gets zeros.
  static FORMAT_ARGUMENT Take(FormatArguments& Arguments) {
    if (Arguments.empty())
      return 0;
    return std::exchange(Arguments, Arguments.subspan(1)).front();
  }

  template <typename T>
  static const T* TakePointer(FormatArguments& Arguments, KIND Kind) {
    const FORMAT_ARGUMENT Argument = Take(Arguments);
    return Argument.Kind == Kind ? static_cast<const T*>(Argument.Pointer) : nullptr;
  }

  static CONVERSION ParseConversion(const CHAR16*& Format, FormatArguments& Arguments) {
    const auto Accept = [&Format](CHAR16 Character) { return *Format == Character && *Format++ != 0; };
    CONVERSION Conversion;
    Conversion.PadWithZeros = Accept(u'0');
    if (Accept(u'*'))
      Conversion.Width = static_cast<INT32>(Take(Arguments).Number);
    else if (IsDecimalDigit(*Format))
      Conversion.Width = TextToInt(Format, &Format);
    Conversion.Is64Bit = Accept(u'l');
    if (*Format != 0)
      Conversion.Letter = *Format++;
    return Conversion;
  }

  void Convert(const CONVERSION& Conversion, FormatArguments& Arguments) {
    switch (Conversion.Letter) {
      case 0: return;
      case u's': return PutText(TakePointer<CHAR16>(Arguments, KIND::Text));
      case u'S':
      case u'a': return PutText(TakePointer<CHAR8>(Arguments, KIND::AsciiText));
      case u'c': return Put(static_cast<CHAR16>(Take(Arguments).Number));
      case u'g':
      case u'G': return PutGuid(TakePointer<EFI_GUID>(Arguments, KIND::Pointer), Conversion.Letter == u'G');
      case u'r': return PutStatus(Take(Arguments).Number);
      case u'd':
      case u'i':
      case u'x':
      case u'X':
      case u'p': return PutNumber(Take(Arguments).Number, Conversion);
      default: return Put(Conversion.Letter);
    }
  }

  void PutNumber(UINT64 Argument, const CONVERSION& Conversion) {
    const bool Decimal = Conversion.Letter == u'd' || Conversion.Letter == u'i';
    auto Value = static_cast<INT64>(Argument);
    if (!Conversion.Is64Bit && Conversion.Letter != u'p')
      Value = Decimal ? INT64{static_cast<INT32>(Argument)} : INT64{static_cast<UINT32>(Argument)};

    CHAR8 Reversed[kNumberTextSize];
    INTN Left =
        NumberToText(Value, Reversed, Decimal ? NUMBER_BASE::Decimal : NUMBER_BASE::Hexadecimal, true) - Reversed + 1;
    INTN Padding = Conversion.Width - Left;
    if (Conversion.PadWithZeros && Reversed[Left - 1] == '-')
      Put(Reversed[--Left]);
    for (; Padding > 0; --Padding)
      Put(Conversion.PadWithZeros ? u'0' : u' ');
    while (Left-- > 0)
      Put(Conversion.Letter == u'x' ? Reversed[Left] : ToUpperAscii(Reversed[Left]));
  }

  void PutGuid(const EFI_GUID* Guid, bool UpperCase) {
    if (Guid == nullptr)
      return;
    const auto Field = [&](UINT32 Value, INT32 Digits, bool DashFollows) {
      PutNumber(Value, {.PadWithZeros = true, .Width = Digits, .Letter = UpperCase ? u'X' : u'x'});
      if (DashFollows)
        Put(u'-');
    };
    Field(Guid->Data1, 8, true);
    Field(Guid->Data2, 4, true);
    Field(Guid->Data3, 4, true);
    for (UINTN Index = 0; Index < sizeof(Guid->Data4); ++Index)
      Field(Guid->Data4[Index], 2, Index == 1);
  }

  void PutStatus(EFI_STATUS Status) {
    if (const CHAR8* Name = StatusToName(Status))
      return PutText(Name);
    PutText(u"Status Code(");
    PutNumber(Status, {.Letter = u'X'});
    Put(u')');
  }

  template <typename Character>
  void PutText(const Character* Text) {
    for (; Text != nullptr && *Text != 0; ++Text)
      Put(static_cast<std::make_unsigned_t<Character>>(*Text));
  }

  void Put(CHAR16 Character) {
    if (mLength == mCapacity)
      return;
    if (mBuffer != nullptr)
      mBuffer[mLength] = Character;
    ++mLength;
  }

  CHAR16* mBuffer;
  UINTN mCapacity;
  UINTN mLength = 0;
};

}  // namespace

INTN FormatUnicodeV(CHAR16* Buffer, UINTN Size, const CHAR16* Format, FormatArguments Arguments) {
  if (Buffer == nullptr || Format == nullptr)
    return -1;
  Printer Output(Buffer, Size == 0 ? kUnlimited : Size - 1);
  Output.Print(Format, Arguments);
  Buffer[Output.Length()] = 0;
  return static_cast<INTN>(Output.Length());
}

std::u16string FormatTextV(const CHAR16* Format, FormatArguments Arguments) {
  if (Format == nullptr)
    return {};
  Printer Counter(nullptr, kUnlimited);
  Counter.Print(Format, Arguments);
  std::u16string Text(Counter.Length(), u' ');
  Printer(Text.data(), Text.size()).Print(Format, Arguments);
  return Text;
}
