// How setup names the network card that a device path leads to: by its address, and the VLAN on it.
#pragma once

#include <string>

#include "platform/uefi/device_path.h"

// "52:54:00:12:34:56", in upper case, or with the VLAN on it; empty for a path through no card.
std::u16string DescribeNetworkCard(const EFI_DEVICE_PATH_PROTOCOL* Path);
