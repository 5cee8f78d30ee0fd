// Naming the device of a form set that its driver publishes once for each of its devices, such as a network card.
#pragma once

#include <string>

#include "platform/uefi/hii.h"

// The network card, and the VLAN on it, that a driver's form set is for; empty for a form set of no such device.
std::u16string GetFormSetDeviceText(EFI_HII_HANDLE HiiHandle);

// The text followed by " (device)" when another package list publishes the same form set, so that rows and titles of
// the two read apart, or when the form set's own title names its device, so that its rows name it as its pages do.
// Unchanged for a form set of no device, or where the text names the device already.
std::u16string NameDevice(std::u16string Text, EFI_HII_HANDLE HiiHandle);

// Drivers write a MAC address in either case; setup shows each in upper case.
std::u16string UpperCaseMacAddresses(std::u16string Text);
