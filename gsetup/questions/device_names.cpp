#include "gsetup/questions/device_names.h"

#include <algorithm>

#include "engine/support/hii_strings.h"
#include "engine/support/network_cards.h"
#include "engine/support/print.h"
#include "forms/loader/form_sets.h"
#include "forms/storage/form_set_driver.h"
#include "forms/tables/tables.h"

namespace {

constexpr UINTN kMacGroups = 6;
constexpr UINTN kMacLength = kMacGroups * 3 - 1;

bool IsHexDigit(CHAR16 Character) {
  return (Character >= u'0' && Character <= u'9') || (Character >= u'a' && Character <= u'f') ||
         (Character >= u'A' && Character <= u'F');
}

CHAR16 UpperCase(CHAR16 Character) {
  return Character >= u'a' && Character <= u'z' ? Character - u'a' + u'A' : Character;
}

// Six pairs of hexadecimal digits with a colon between each two.
bool IsMacAddressAt(std::u16string_view Text, UINTN Start) {
  if (Start + kMacLength > Text.size())
    return false;
  for (UINTN Index = 0; Index < kMacLength; ++Index) {
    const CHAR16 Character = Text[Start + Index];
    if (Index % 3 == 2 ? Character != u':' : !IsHexDigit(Character))
      return false;
  }
  return true;
}

bool ContainsIgnoringCase(std::u16string Text, std::u16string Part) {
  std::transform(Text.begin(), Text.end(), Text.begin(), UpperCase);
  std::transform(Part.begin(), Part.end(), Part.begin(), UpperCase);
  return Text.find(Part) != std::u16string::npos;
}

const SETUP_PAGE_RECORD* FindFirstPage(EFI_HII_HANDLE HiiHandle) {
  const auto Found = std::find_if(gPageTable.begin(), gPageTable.end(), [&](const SETUP_PAGE_RECORD* Page) {
    return Page->IsPresent() && Page->HiiHandle == HiiHandle;
  });
  return Found == gPageTable.end() ? nullptr : *Found;
}

bool IsPublishedForSeveralDevices(EFI_HII_HANDLE HiiHandle) {
  const SETUP_PAGE_RECORD* Own = FindFirstPage(HiiHandle);
  if (!Own)
    return false;
  const EFI_GUID& FormSet = GetPageFormSetGuid(*Own);
  return std::any_of(gPageTable.begin(), gPageTable.end(), [&](const SETUP_PAGE_RECORD* Page) {
    return Page->IsPresent() && Page->HiiHandle != HiiHandle && GetPageFormSetGuid(*Page) == FormSet;
  });
}

// A driver that makes a form set of its own for each device, with a title that names the device.
bool IsNamedInOwnTitle(EFI_HII_HANDLE HiiHandle, const std::u16string& Device) {
  EFI_STRING_ID Title = 0;
  EFI_STRING_ID Help = 0;
  return !EFI_ERROR(GetFormSetTitleAndHelp(HiiHandle, Title, Help)) && Title != 0 &&
         ContainsIgnoringCase(GetHiiText(HiiHandle, Title), Device);
}

}  // namespace

std::u16string GetFormSetDeviceText(EFI_HII_HANDLE HiiHandle) {
  return DescribeNetworkCard(GetHandleDevicePath(HiiHandle));
}

std::u16string NameDevice(std::u16string Text, EFI_HII_HANDLE HiiHandle) {
  const std::u16string Device = GetFormSetDeviceText(HiiHandle);
  if (Device.empty() || ContainsIgnoringCase(Text, Device) ||
      !(IsPublishedForSeveralDevices(HiiHandle) || IsNamedInOwnTitle(HiiHandle, Device)))
    return Text;
  return FormatText(u"%s (%s)", Text.c_str(), Device.c_str());
}

std::u16string UpperCaseMacAddresses(std::u16string Text) {
  for (UINTN Start = 0; Start < Text.size(); ++Start) {
    if (!IsMacAddressAt(Text, Start))
      continue;
    std::transform(Text.begin() + Start, Text.begin() + Start + kMacLength, Text.begin() + Start, UpperCase);
    Start += kMacLength - 1;
  }
  return Text;
}
