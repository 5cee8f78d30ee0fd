// Keeps the same legacy group selected while the boot option list or the cache is rebuilt.
#pragma once

#include <optional>

#include "platform/uefi/types.h"

class KeptLegacySelection {
 public:
  KeptLegacySelection();

  // Selects the option of the remembered number again and publishes its member count.
  void Restore() const;

 private:
  std::optional<UINT16> mNumber;
};
