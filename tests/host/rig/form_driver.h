// A driver that publishes a form set, and the least of the engine that the forms browser needs to load it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/tables/records.h"
#include "platform/uefi/status.h"
#include "tests/host/rig/ifr.h"
#include "tests/host/rig/protocols.h"

namespace rig {

// The setup data, the driver's strings and the language table; no screen and no board.
void StartFormsBrowser();

// Its form set and its two stores, the buffer "Data" and a name/value store, share one GUID.
class FormDriver : EFI_HII_CONFIG_ACCESS_PROTOCOL {
 public:
  static constexpr UINT16 kStoreSize = 64;

  struct CALL {
    EFI_BROWSER_ACTION Action;
    UINT16 QuestionId;
    IfrType Type;
    UINT64 Value;

    bool operator==(const CALL&) const = default;
  };

  // `Texts` get the string ids from 2 on. The driver's device is on a PCI path of its own, which `Below` continues.
  // Drivers given one `FormSet` publish the same form set and stores, as one driver does for each of its devices.
  explicit FormDriver(std::vector<std::u16string> Texts = {}, const DevicePath& Below = {},
                      std::optional<EFI_GUID> FormSet = {});
  FormDriver(const FormDriver&) = delete;
  // Unloads as a driver does: its package list and its configuration access go.
  ~FormDriver();

  // The first call adds the package list, later ones update it.
  void Publish(const ifr::Ifr& Forms) { PublishPackage(Package(Forms)); }
  void PublishPackage(const ifr::Ifr& Opcodes);
  void Withdraw();

  // The form set around the stores and `Forms`.
  ifr::Ifr Package(const ifr::Ifr& Forms) const;

  // Once loaded. Both end the test when there is no such thing.
  SETUP_PAGE_RECORD& Page(UINT16 FormId = 1) const;
  SETUP_CONTROL_RECORD& Question(UINT16 QuestionId) const;

  const EFI_GUID Guid;
  EFI_HII_HANDLE Handle = nullptr;
  Bytes Data = Bytes(kStoreSize);
  std::map<std::u16string, std::u16string> NamedValues;  // as hexadecimal text
  EFI_STATUS ExtractStatus = EFI_SUCCESS;
  // When set, the blocks of the buffer store that every request is answered with, as some drivers do.
  std::u16string FixedAnswer;
  EFI_STATUS RouteStatus = EFI_SUCCESS;
  int Writes = 0;
  int Reads = 0;  // of the stores, whatever the answer
  std::vector<CALL> Calls;
  std::function<EFI_STATUS(const CALL&, EFI_IFR_TYPE_VALUE&)> OnCallback;
  // Runs inside each read and write of the stores, before the answer.
  std::function<void()> WhileAnswering;

 private:
  static FormDriver& Of(Self* Access);
  EFI_STATUS Extract(std::u16string_view Request, const CHAR16** Progress, CHAR16** Results);
  EFI_STATUS Route(std::u16string_view Configuration, const CHAR16** Progress);

  std::vector<std::u16string> mTexts;
  EFI_HANDLE mDevice;
};

}  // namespace rig
