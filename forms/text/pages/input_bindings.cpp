#include "forms/text/pages/input_bindings.h"

#include <algorithm>

#include "forms/text/pages/application_object.h"

bool IsSetupHotKey(const KEY_RECORD& Key) {
  return std::any_of(gHotKeyTable.begin(), gHotKeyTable.end(),
                     [&](const HOT_KEY_ENTRY& Entry) { return IsKey(Key, Entry.Key, Entry.ShiftState); });
}

EFI_STATUS HotKeyObject::HandleAction(const ACTION& Action) {
  if (!Action.IsKey() || !IsKey(Action.Key, mEntry.Key, mEntry.ShiftState))
    return EFI_UNSUPPORTED;
  mEntry.Handler();
  return EFI_SUCCESS;
}

EFI_STATUS MouseRegionObject::HandleAction(const ACTION& Action) {
  if (!Action.IsClick() || !mRect.Contains(Action.Click))
    return EFI_UNSUPPORTED;
  (mApplication.*mOnClick)(Action);
  return EFI_SUCCESS;
}
