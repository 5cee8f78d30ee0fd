#include <algorithm>

#include "engine/engine_state.h"
#include "engine/password/password.h"
#include "engine/support/variables.h"
#include "engine/variables/variable_cache.h"

namespace {

constexpr EFI_GUID kSystemAccessGuid = "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid;

bool IsSet(ByteSpan Field) {
  return std::any_of(Field.begin(), Field.end(), [](UINT8 Byte) { return Byte != 0; });
}

}  // namespace

PoolBuffer ReadPasswordVariable() {
  PoolBuffer Cached = CopyCachedVariable(kEngineSettingsVariableIndex);
  return Cached.size() >= sizeof(ENGINE_SETTINGS) ? std::move(Cached)
                                                  : ReadVariableByIndex(kEngineSettingsVariableIndex);
}

PASSWORD_STATE GetPasswordState() {
  const SecretBuffer Variable(ReadPasswordVariable());
  const auto* Settings = Variable.As<ENGINE_SETTINGS>();
  if (Settings == nullptr)
    return {};
  return {IsSet(BytesOf(Settings->UserPassword)), IsSet(BytesOf(Settings->AdministratorPassword))};
}

EFI_STATUS SetAccessLevel(ACCESS_LEVEL Level) {
  gAccessLevel = Level;
  if (Level == ACCESS_LEVEL::None)
    return EFI_SUCCESS;
  const BOOLEAN IsRestricted = Level == ACCESS_LEVEL::User;
  return WriteVariable(u"SystemAccess", kSystemAccessGuid, kVolatileBootVariable, IsRestricted);
}
