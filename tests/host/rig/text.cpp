/*
 * Provides the collation and path-to-text protocols, along with the conversions that tests use.
 * The two sides share code: ToUpper runs the collation's own case change, while the collation
 * compares and matches through ToUpper and ToUtf8.
 */
#include "tests/host/rig/text.h"

#include <fnmatch.h>

#include <cstdio>

#include "platform/uefi/hii.h"
#include "tests/host/rig/internal.h"
#include "tests/host/rig/protocols.h"

namespace rig {
namespace {

using Collation = EFI_UNICODE_COLLATION_PROTOCOL;

// Shifts the 26 letters that start at From and leaves everything else alone, so only ASCII letters
// change. From a to A, 0x63 becomes 0x43.
template <CHAR16 From, CHAR16 To>
void ChangeCase(Collation*, CHAR16* Text) {
  for (; *Text; ++Text) {
    if (*Text >= From && *Text < From + 26)
      *Text = *Text - From + To;
  }
}

std::u16string NodeText(const EFI_DEVICE_PATH_PROTOCOL* Node) {
  char Text[32];
  // A file name can be longer than the buffer, so it is returned directly. It begins right after
  // the node's header and brings its own terminator.
  if (Node->Is(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP))
    return reinterpret_cast<const CHAR16*>(Node + 1);
  if (const auto* Root = Node->As<ACPI_HID_DEVICE_PATH>())
    std::snprintf(Text, sizeof(Text), "PciRoot(0x%X)", Root->UID);
  else if (const auto* Pci = Node->As<PCI_DEVICE_PATH>())
    std::snprintf(Text, sizeof(Text), "Pci(0x%X,0x%X)", Pci->Device, Pci->Function);
  else if (const auto* Usb = Node->As<USB_DEVICE_PATH>())
    std::snprintf(Text, sizeof(Text), "USB(0x%X,0x%X)", Usb->ParentPortNumber, Usb->InterfaceNumber);
  else if (const auto* Sata = Node->As<SATA_DEVICE_PATH>())
    std::snprintf(Text, sizeof(Text), "Sata(0x%X,0x%X,0x%X)", Sata->HBAPortNumber, Sata->PortMultiplierPortNumber,
                  Sata->Lun);
  else
    std::snprintf(Text, sizeof(Text), "Path(%d,%d)", Node->Type, Node->SubType);
  return Widen(Text);
}

// Joins the nodes with slashes, as in PciRoot(0x0)/Pci(0x1F,0x2). A null path gives null, an empty
// one an empty string.
CHAR16* PathText(const EFI_DEVICE_PATH_PROTOCOL* Node, BOOLEAN, BOOLEAN) {
  std::u16string Text;
  for (; Node && !Node->IsEnd(); Node = Node->Next())
    Text += (Text.empty() ? u"" : u"/") + NodeText(Node);
  return Node ? PoolCopy(Text) : nullptr;
}

constinit Collation gCollation{
    .StriColl = [](Collation*, const CHAR16* First, const CHAR16* Second) -> INTN {
      return ToUpper(First).compare(ToUpper(Second));
    },
    .MetaiMatch = [](Collation*, const CHAR16* Text, const CHAR16* Pattern) -> BOOLEAN {
      // Backslashes in a pattern stand for themselves, as file paths need them to.
      return fnmatch(ToUtf8(Pattern).c_str(), ToUtf8(Text).c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
    },
    .StrLwr = ChangeCase<u'A', u'a'>,
    .StrUpr = ChangeCase<u'a', u'A'>,
    .SupportedLanguages = "en",
};

constinit EFI_DEVICE_PATH_TO_TEXT_PROTOCOL gPathToText{
    [](const EFI_DEVICE_PATH_PROTOCOL* Node, BOOLEAN, BOOLEAN) { return PoolCopy(NodeText(Node)); }, PathText};

}  // namespace

void InstallTextServices() {
  // The inner call makes the handle, and both protocols end up on it.
  Install(&gPathToText, Install(&gCollation));
}

// Each code unit becomes one, two or three bytes: 0xE9 turns into C3 A9, and 0x20AC into E2 82 AC.
std::string ToUtf8(std::u16string_view Text) {
  std::string Result;
  for (const CHAR16 Code : Text) {
    if (Code < 0x80)
      Result += char(Code);
    else if (Code < 0x800)
      Result += {char(0xC0 | Code >> 6), char(0x80 | (Code & 0x3F))};
    else
      Result += {char(0xE0 | Code >> 12), char(0x80 | (Code >> 6 & 0x3F)), char(0x80 | (Code & 0x3F))};
  }
  return Result;
}

// Every char becomes one code unit without decoding, which is right for ASCII only.
std::u16string Widen(std::string_view Ascii) {
  return {Ascii.begin(), Ascii.end()};
}

std::u16string ToUpper(std::u16string Text) {
  gCollation.StrUpr(nullptr, Text.data());
  return Text;
}

}  // namespace rig
