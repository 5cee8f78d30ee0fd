#include "engine/board_hooks/key_databases.h"

#include <algorithm>
#include <array>
#include <vector>

#include "build_settings.h"
#include "engine/board_hooks/board_hooks.h"
#include "engine/support/print.h"
#include "engine/support/var_store_access.h"
#include "engine/support/variables.h"
#include "forms/browser/browsing_context.h"
#include "platform/byte_reader.h"
#include "platform/protocols/platform_hooks.h"
#include "platform/protocols/secure_boot_state.h"
#include "platform/uefi/signature_list.h"

namespace {

constexpr UINTN kMaxDatabaseSize = 0x20000;
constexpr UINTN kMinListSize = sizeof(EFI_SIGNATURE_LIST) + sizeof(EFI_GUID) + 1;
constexpr UINTN kSha256Size = 32;

constexpr EFI_GUID kSignatureTypes[] = {
    EFI_CERT_X509_SHA256_GUID,    EFI_CERT_X509_SHA384_GUID,  EFI_CERT_X509_SHA512_GUID,
    EFI_CERT_SHA256_GUID,         EFI_CERT_X509_GUID,         EFI_CERT_RSA2048_GUID,
    EFI_CERT_RSA2048_SHA256_GUID, EFI_CERT_RSA2048_SHA1_GUID, EFI_CERT_EXTERNAL_MANAGEMENT_GUID,
};

struct KEY_DATABASE {
  const CHAR16* Name;
  EFI_GUID Vendor;
};

constexpr KEY_DATABASE kKeyDatabases[] = {
    {u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"dbt", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"dbr", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"db", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"KEK", EFI_GLOBAL_VARIABLE},
    {u"PK", EFI_GLOBAL_VARIABLE},
};

struct SIGNATURE_LIST {
  EFI_SIGNATURE_LIST Header;
  UINTN Offset;
  ByteSpan Signatures;
};

// The lists that lie wholly inside the database. Nothing when one of them is malformed.
std::optional<std::vector<SIGNATURE_LIST>> ReadSignatureLists(ByteSpan Database) {
  if (Database.size() > kMaxDatabaseSize)
    return std::nullopt;
  std::vector<SIGNATURE_LIST> Lists;
  for (ByteReader Reader(Database); !Reader.AtEnd();) {
    const UINTN Offset = Reader.Offset();
    const auto Header = Reader.Read<EFI_SIGNATURE_LIST>();
    if (!Reader.Ok() || Header.SignatureListSize > Database.size() - Offset)
      break;
    if (std::count(std::begin(kSignatureTypes), std::end(kSignatureTypes), Header.SignatureType) == 0 ||
        Header.SignatureListSize < kMinListSize || Header.SignatureHeaderSize != 0 || Header.SignatureSize == 0)
      return std::nullopt;
    Lists.push_back({Header, Offset, Reader.Bytes(Header.SignatureListSize - sizeof(Header))});
  }
  return Lists.empty() ? std::nullopt : std::optional(std::move(Lists));
}

bool BeginsWithKnownCertificate(const SIGNATURE_LIST& List) {
  if (List.Header.SignatureType != EFI_CERT_X509_GUID && List.Header.SignatureType != EFI_CERT_RSA2048_GUID)
    return false;
  ByteReader Signature(ByteReader(List.Signatures).Bytes(List.Header.SignatureSize));
  Signature.Skip(sizeof(EFI_GUID));
  const ByteSpan Certificate = Signature.Rest();
  const UINT8* Data = Certificate.data();
  const UINTN Size = Certificate.size();

  auto* Hasher = LocateProtocol<HASH_PROTOCOL>();
  UINT8 Digest[kSha256Size] = {};
  if (Size == 0 || Hasher == nullptr ||
      EFI_ERROR(Hasher->Hash(Hasher, &HASH_PROTOCOL::kSha256, 1, &Data, &Size, Digest)))
    return false;
  std::u16string Text;
  for (const UINT8 Byte : Digest)
    Text += FormatText(u"%02X", Byte);
  return Text == kFirstKnownCertificate || Text == kSecondKnownCertificate;
}

// Nothing for a malformed database.
std::optional<KEY_DATABASE_STATE> JudgeDatabase(const KEY_DATABASE& Database) {
  const PoolBuffer Value = ReadVariableAlloc(Database.Name, Database.Vendor);
  if (Value.empty())
    return KEY_DATABASE_STATE::Absent;
  const std::optional<std::vector<SIGNATURE_LIST>> Lists = ReadSignatureLists(Value);
  if (!Lists)
    return std::nullopt;
  if (std::any_of(Lists->begin(), Lists->end(), BeginsWithKnownCertificate))
    return KEY_DATABASE_STATE::KnownCertificate;

  const PoolBuffer Default = ReadVariableAlloc(FormatText(u"%sDefault", Database.Name).c_str(), EFI_GLOBAL_VARIABLE);
  const auto DefaultBeginsAt = [&](const SIGNATURE_LIST& List) {
    return Default.size() <= Value.size() - List.Offset &&
           std::equal(Default.begin(), Default.end(), Value.begin() + List.Offset);
  };
  if (Default.empty() || std::none_of(Lists->begin(), Lists->end(), DefaultBeginsAt))
    return KEY_DATABASE_STATE::Custom;
  return Value.size() > Default.size() ? KEY_DATABASE_STATE::DefaultAndMore : KEY_DATABASE_STATE::Default;
}

void ShowInOpenPages(const CHAR16* Name, const EFI_GUID& Vendor) {
  if (const PoolBuffer Value = ReadVariableAlloc(Name, Vendor))
    SetBrowserVarStoreData(Value, Vendor, Name);
}

void ReadSecureBootState() {
  const bool WasRunning = std::exchange(gBrowserActionRunning, true);
  ShowInOpenPages(kSecureVarPresentName, kSecureBootSetupGuid);
  for (const CHAR16* Name : {u"SetupMode", u"SecureBoot", u"VendorKeys", u"AuditMode", u"DeployedMode"})
    ShowInOpenPages(Name, EFI_GLOBAL_VARIABLE);
  gBrowserActionRunning = WasRunning;
}

}  // namespace

EFI_STATUS ValidateSignatureList(ByteSpan Database, UINTN* Count) {
  const std::optional<std::vector<SIGNATURE_LIST>> Lists = ReadSignatureLists(Database);
  if (!Lists)
    return EFI_SECURITY_VIOLATION;
  UINTN Total = 0;
  for (const SIGNATURE_LIST& List : *Lists)
    Total += (List.Signatures.size() + List.Header.SignatureSize - 1) / List.Header.SignatureSize;
  if (Count != nullptr)
    *Count = Total;
  return EFI_SUCCESS;
}

void UpdateSecureVarPresent() {
  std::array<KEY_DATABASE_STATE, std::size(kKeyDatabases)> States;
  for (UINTN Index = 0; Index < States.size(); ++Index) {
    const std::optional<KEY_DATABASE_STATE> State = JudgeDatabase(kKeyDatabases[Index]);
    if (!State)
      return;
    States[Index] = *State;
  }
  WriteVariable(kSecureVarPresentName, kSecureBootSetupGuid, kVolatileBootVariable, States);
  ReadSecureBootState();
}
