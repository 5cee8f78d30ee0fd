#include "engine/support/hii_strings.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/support/languages.h"
#include "engine/support/strings.h"
#include "platform/bytes.h"

EFI_HII_HANDLE gHiiHandle;
EFI_HII_FONT_PROTOCOL* gHiiFont;
EFI_HII_DATABASE_PROTOCOL* gHiiDatabase;
EFI_HII_STRING_PROTOCOL* gHiiString;
EFI_HII_CONFIG_ROUTING_PROTOCOL* gHiiConfigRouting;

namespace {

// Most strings and language lists fit, which saves asking for the size first.
constexpr UINTN kUsualLength = 128;

struct READ_STRING {
  EFI_HII_HANDLE Handle;
  EFI_STRING_ID Id;
  std::string Language;
  std::optional<std::u16string> Text;  // none: no language has the string
};

struct READ_LANGUAGES {
  EFI_HII_HANDLE Handle;
  std::string Languages;
};

UINTN gReadScopeDepth;
std::vector<READ_STRING> gReadStrings;
std::vector<READ_LANGUAGES> gReadLanguages;

bool HaveStringProtocol() {
  return gHiiString != nullptr || !EFI_ERROR(LocateHiiProtocols());
}

EFI_HII_HANDLE ResolveHandle(EFI_HII_HANDLE Handle) {
  return Handle == kOwnHiiHandle ? gHiiHandle : Handle;
}

std::string ReadSupportedLanguages(EFI_HII_HANDLE Handle) {
  std::string Languages;
  UINTN Size = kUsualLength;
  EFI_STATUS Status = EFI_BUFFER_TOO_SMALL;
  while (Status == EFI_BUFFER_TOO_SMALL && Size > Languages.size()) {
    Languages.assign(Size, '\0');
    Status = gHiiString->GetLanguages(gHiiString, Handle, Languages.data(), &Size);
  }
  return EFI_ERROR(Status) ? "" : Languages.c_str();
}

std::string NarrowLanguage(std::u16string_view Code) {
  return {Code.begin(), Code.end()};
}

std::string CurrentLanguage() {
  if (gCurrentLanguage[0] == '\0')
    SetCurrentLanguage(GetPlatformLanguage(true));
  const std::string_view Code(gCurrentLanguage, kLanguageCodeSize);
  return std::string(Code.substr(0, Code.find('\0')));
}

// Read has the contract of GetString.
template <typename Reader>
PoolString ReadWholeString(Reader Read) {
  CHAR16 Usual[kUsualLength];
  UINTN Size = sizeof(Usual);
  const EFI_STATUS Status = Read(&Size, Usual);
  if (Status != EFI_BUFFER_TOO_SMALL)
    return EFI_ERROR(Status) ? nullptr : DuplicateString(Usual);

  PoolString Text = PoolString::Allocate(Size / sizeof(CHAR16) + 1);
  if (!Text || EFI_ERROR(Read(&Size, Text.get())))
    return nullptr;
  return Text;
}

// The first supported code that begins with the wanted one, which is shortened a subtag at a time.
std::string LookUpLanguage(std::string_view Supported, std::string_view Wanted) {
  while (!Wanted.empty()) {
    for (std::string_view Rest = Supported; !Rest.empty();) {
      if (const std::string_view Code = TakeLanguage(Rest); Code.starts_with(Wanted))
        return std::string(Code);
    }
    const UINTN Dash = Wanted.rfind('-');
    Wanted = Wanted.substr(0, Dash == std::string_view::npos ? 0 : Dash);
  }
  return {};
}

// Exactly in that language, with no fallback to another.
bool HoldsText(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const std::string& Language, std::u16string_view Text) {
  std::u16string Held(Text.size() + 1, u'\0');
  UINTN Size = Held.size() * sizeof(CHAR16);
  const bool Same =
      !EFI_ERROR(gHiiString->GetString(gHiiString, Language.c_str(), Handle, Id, Held.data(), &Size, nullptr)) &&
      TextView(Held.c_str()) == Text;
  WipeBytes(Held.data(), Held.size() * sizeof(CHAR16));  // it may be a password on its way to a driver
  return Same;
}

EFI_STRING_ID WriteString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const std::string& Language, const CHAR16* Text) {
  if (Language.empty() || Text == nullptr)
    return kInvalidStringId;
  // The database rewrites the whole string package for every change, which costs several times a look.
  if (Id != 0 && HoldsText(Handle, Id, Language, TextView(Text)))
    return Id;
  ForgetHiiReads();
  const EFI_STATUS Status =
      Id != 0 ? gHiiString->SetString(gHiiString, Handle, Id, Language.c_str(), Text, nullptr)
              : gHiiString->NewString(gHiiString, Handle, &Id, Language.c_str(), nullptr, Text, nullptr);
  return EFI_ERROR(Status) ? kInvalidStringId : Id;
}

// The package's language that a read in Language finds.
std::string BestLanguageOf(const std::string& Supported, std::string_view Language) {
  return std::string(MatchBestLanguage(Supported, {Language, GetPlatformLanguage(), kDefaultLanguage, Supported}));
}

std::vector<std::string> TableLanguagesOfPackage(EFI_HII_HANDLE Handle) {
  const std::string Supported = GetSupportedLanguages(Handle);
  std::vector<std::string> Languages;
  for (const LANGUAGE_ENTRY& Entry : gLanguageTable) {
    if (std::string Code = LookUpLanguage(Supported, Entry.Code); !Code.empty())
      Languages.push_back(std::move(Code));
  }
  return Languages;
}

PoolString ReadHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const std::string& Wanted) {
  PoolString Text = ReadWholeString(
      [&](UINTN* Size, CHAR16* Buffer) { return GetHiiStringInLanguage(Handle, Id, Wanted, Size, Buffer); });
  if (Text && Text[0] != 0)
    return Text;

  // A database may call a string that only the language lacks "not found", or pad the language with an empty one.
  PoolString English = ReadWholeString(
      [&](UINTN* Size, CHAR16* Buffer) { return GetStringInLanguages(kDefaultLanguage, Handle, Id, Size, Buffer); });
  return std::move(English ? English : Text);
}

}  // namespace

EFI_STATUS LocateHiiProtocols() {
  gHiiFont = LocateProtocol<EFI_HII_FONT_PROTOCOL>();
  gHiiDatabase = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  gHiiString = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  gHiiConfigRouting = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  return gHiiFont && gHiiDatabase && gHiiString && gHiiConfigRouting ? EFI_SUCCESS : EFI_NOT_FOUND;
}

HII_READ_SCOPE::HII_READ_SCOPE() {
  ++gReadScopeDepth;
}

HII_READ_SCOPE::~HII_READ_SCOPE() {
  if (--gReadScopeDepth == 0)
    ForgetHiiReads();
}

void ForgetHiiReads() {
  for (READ_STRING& Read : gReadStrings) {
    if (Read.Text)
      WipeBytes(Read.Text->data(), Read.Text->size() * sizeof(CHAR16));  // a driver may pass a password as a string
  }
  gReadStrings.clear();
  gReadLanguages.clear();
}

PoolString GetHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Language) {
  if (!HaveStringProtocol())
    return nullptr;
  const std::string Wanted = Language != nullptr ? NarrowLanguage(Language) : CurrentLanguage();
  if (gReadScopeDepth == 0)
    return ReadHiiString(Handle, Id, Wanted);

  Handle = ResolveHandle(Handle);
  for (const READ_STRING& Read : gReadStrings) {
    if (Read.Handle == Handle && Read.Id == Id && Read.Language == Wanted)
      return Read.Text ? DuplicateString(*Read.Text) : nullptr;
  }
  PoolString Text = ReadHiiString(Handle, Id, Wanted);
  gReadStrings.push_back(
      {Handle, Id, Wanted, Text ? std::optional(std::u16string(TextView(Text.get()))) : std::nullopt});
  return Text;
}

std::u16string GetHiiText(EFI_HII_HANDLE Handle, EFI_STRING_ID Id) {
  return std::u16string(TextView(GetHiiString(Handle, Id).get()));
}

EFI_STATUS GetHiiStringInLanguage(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, std::string_view Language, UINTN* Size,
                                  CHAR16* Buffer) {
  const std::string Supported = GetSupportedLanguages(Handle);
  const std::string Best = BestLanguageOf(Supported, Language);
  if (Best.empty())
    return EFI_NOT_FOUND;
  const EFI_STATUS Status = GetStringInLanguages(Best, Handle, Id, Size, Buffer);
  return Status == EFI_INVALID_LANGUAGE ? GetStringInLanguages(Supported, Handle, Id, Size, Buffer) : Status;
}

EFI_STATUS GetHiiStringWithFallback(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, UINTN* Size, CHAR16* Buffer) {
  return GetHiiStringInLanguage(Handle, Id, GetPlatformLanguage(true), Size, Buffer);
}

EFI_STATUS GetStringInLanguages(std::string_view Languages, EFI_HII_HANDLE Handle, EFI_STRING_ID Id, UINTN* Size,
                                CHAR16* Buffer) {
  if (!HaveStringProtocol())
    return EFI_NOT_FOUND;
  EFI_STATUS Status = EFI_INVALID_LANGUAGE;
  while (Status == EFI_INVALID_LANGUAGE && !Languages.empty()) {
    const std::string Language(TakeLanguage(Languages));
    Status = gHiiString->GetString(gHiiString, Language.c_str(), ResolveHandle(Handle), Id, Buffer, Size, nullptr);
  }
  return Status;
}

std::string GetSupportedLanguages(EFI_HII_HANDLE Handle) {
  if (!HaveStringProtocol())
    return {};
  Handle = ResolveHandle(Handle);
  if (gReadScopeDepth != 0) {
    for (const READ_LANGUAGES& Read : gReadLanguages) {
      if (Read.Handle == Handle)
        return Read.Languages;
    }
  }
  std::string Languages = ReadSupportedLanguages(Handle);
  if (gReadScopeDepth != 0)
    gReadLanguages.push_back({Handle, Languages});
  return Languages;
}

EFI_STRING_ID SetHiiString(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Language, const CHAR16* Text) {
  const std::string Code = LookUpLanguage(GetSupportedLanguages(Handle), NarrowLanguage(TextView(Language)));
  return WriteString(ResolveHandle(Handle), Id, Code, Text);
}

EFI_STRING_ID SetHiiStringInPackageLanguages(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const CHAR16* Text) {
  const std::string Languages = GetSupportedLanguages(Handle);
  if (Languages.empty())
    return kInvalidStringId;
  Handle = ResolveHandle(Handle);
  for (std::string_view Rest = Languages; !Rest.empty() && Id != kInvalidStringId;)
    Id = WriteString(Handle, Id, std::string(TakeLanguage(Rest)), Text);
  return Id;
}

EFI_STRING_ID AddHiiStringAllLanguages(EFI_HII_HANDLE Handle, const CHAR16* Text) {
  return AddHiiStringAllLanguages(Handle, Text, nullptr, 0);
}

EFI_STRING_ID AddHiiStringAllLanguages(EFI_HII_HANDLE Handle, const CHAR16* Text, EFI_HII_HANDLE From,
                                       EFI_STRING_ID FromId) {
  Handle = ResolveHandle(Handle);
  const std::vector<std::string> Languages = TableLanguagesOfPackage(Handle);
  std::vector<PoolString> Texts;
  for (const std::string& Language : Languages) {
    const std::u16string Code(Language.begin(), Language.end());
    Texts.push_back(From ? GetHiiString(From, FromId, Code.c_str()) : PoolString());
  }
  const auto TextAt = [&](UINTN Index) { return Texts[Index] ? Texts[Index].get() : Text; };

  // A database may count ids per language, so the id that one language hands out need not exist in the others.
  EFI_STRING_ID Id = kInvalidStringId;
  for (UINTN Maker = 0; Maker < Languages.size(); ++Maker) {
    const EFI_STRING_ID NewId = WriteString(Handle, 0, Languages[Maker], TextAt(Maker));
    if (NewId == kInvalidStringId)
      continue;
    bool SetEverywhere = true;
    for (UINTN Other = 0; Other < Languages.size(); ++Other) {
      if (Other != Maker && WriteString(Handle, NewId, Languages[Other], TextAt(Other)) == kInvalidStringId)
        SetEverywhere = false;
    }
    if (SetEverywhere)
      return NewId;
    if (Id == kInvalidStringId)
      Id = NewId;
  }
  return Id;
}

namespace {

// Strings that hold only the current language's text so far.
struct LATER_LANGUAGES {
  EFI_HII_HANDLE Handle;
  EFI_STRING_ID Id;
  std::u16string Text;
  EFI_HII_HANDLE From;
  EFI_STRING_ID FromId;
};

std::vector<LATER_LANGUAGES> gLaterLanguages;

void WriteTranslations(EFI_HII_HANDLE Handle, EFI_STRING_ID Id, const std::u16string& Text, EFI_HII_HANDLE From,
                       EFI_STRING_ID FromId) {
  for (const std::string& Language : TableLanguagesOfPackage(Handle)) {
    const std::u16string Code(Language.begin(), Language.end());
    const PoolString Translation = GetHiiString(From, FromId, Code.c_str());
    WriteString(Handle, Id, Language, Translation ? Translation.get() : Text.c_str());
  }
}

// Where the database gave the new id no string in another language, it cannot take that language's text later.
bool HasEveryLanguage(EFI_HII_HANDLE Handle, EFI_STRING_ID Id) {
  for (const std::string& Language : TableLanguagesOfPackage(Handle)) {
    UINTN Size = 0;
    if (gHiiString->GetString(gHiiString, Language.c_str(), Handle, Id, nullptr, &Size, nullptr) !=
        EFI_BUFFER_TOO_SMALL)
      return false;
  }
  return true;
}

EFI_STRING_ID AddInCurrentLanguage(EFI_HII_HANDLE Handle, const std::u16string& Text, EFI_HII_HANDLE From,
                                   EFI_STRING_ID FromId) {
  Handle = ResolveHandle(Handle);
  const std::string Now = BestLanguageOf(GetSupportedLanguages(Handle), CurrentLanguage());
  const EFI_STRING_ID Id = Now.empty() ? kInvalidStringId : WriteString(Handle, 0, Now, Text.c_str());
  if (Id == kInvalidStringId || !HasEveryLanguage(Handle, Id))
    return AddHiiStringAllLanguages(Handle, Text.c_str(), From, FromId);
  gLaterLanguages.push_back({Handle, Id, Text, From, FromId});
  return Id;
}

EFI_STRING_ID FindOrAddString(EFI_HII_HANDLE Handle, const std::u16string& Text, EFI_HII_HANDLE From,
                              EFI_STRING_ID FromId, bool Later) {
  struct ADDED_STRING {
    EFI_HII_HANDLE Handle;
    std::u16string Text;
    EFI_STRING_ID Id;
    // Where its other languages were taken from.
    EFI_HII_HANDLE From;
    EFI_STRING_ID FromId;
  };
  static std::vector<ADDED_STRING> Added;

  // The database is asked too: a driver may have changed the string, and a removed package list may have passed its
  // handle on.
  for (ADDED_STRING& String : Added) {
    if (String.Handle != Handle || String.Text != Text)
      continue;
    if (const PoolString Held = GetHiiString(Handle, String.Id); !Held || TextView(Held.get()) != Text)
      continue;
    if (From && (String.From != From || String.FromId != FromId)) {
      std::erase_if(gLaterLanguages, [&](const LATER_LANGUAGES& Waiting) {
        return Waiting.Handle == ResolveHandle(Handle) && Waiting.Id == String.Id;
      });
      for (const LANGUAGE_ENTRY& Language : gLanguageTable) {
        const PoolString Translation = GetHiiString(From, FromId, Language.WideCode);
        SetHiiString(Handle, String.Id, Language.WideCode, Translation ? Translation.get() : Text.c_str());
      }
      String.From = From;
      String.FromId = FromId;
    }
    return String.Id;
  }
  const EFI_STRING_ID Id = Later && From ? AddInCurrentLanguage(Handle, Text, From, FromId)
                                         : AddHiiStringAllLanguages(Handle, Text.c_str(), From, FromId);
  if (Id != kInvalidStringId)
    Added.push_back({Handle, Text, Id, From, FromId});
  return Id;
}

}  // namespace

EFI_STRING_ID HiiStringWithText(EFI_HII_HANDLE Handle, const std::u16string& Text, EFI_HII_HANDLE From,
                                EFI_STRING_ID FromId) {
  return FindOrAddString(Handle, Text, From, FromId, false);
}

EFI_STRING_ID HiiStringWithTextLater(EFI_HII_HANDLE Handle, const std::u16string& Text, EFI_HII_HANDLE From,
                                     EFI_STRING_ID FromId) {
  return FindOrAddString(Handle, Text, From, FromId, true);
}

void WriteLaterLanguages() {
  for (const LATER_LANGUAGES& Waiting : std::exchange(gLaterLanguages, {}))
    WriteTranslations(Waiting.Handle, Waiting.Id, Waiting.Text, Waiting.From, Waiting.FromId);
}
