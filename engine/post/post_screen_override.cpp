#include "engine/post/post_screen_override.h"

#include "engine/engine_state.h"
#include "engine/post/bgrt.h"
#include "engine/support/hii_strings.h"
#include "engine/support/languages.h"
#include "engine/variables/edited_order.h"

POST_SCREEN_OVERRIDE_PROTOCOL* gPostScreenOverride;

POST_SCREEN_OVERRIDE_PROTOCOL* LocatePostScreenOverride() {
  if (gPostScreenOverride == nullptr)
    gPostScreenOverride = LocateProtocol<POST_SCREEN_OVERRIDE_PROTOCOL>();
  if (gPostScreenOverride == nullptr)
    return nullptr;

  const auto Register = [](ENGINE_DATA_ID Id, void* First, void* Second) {
    return gPostScreenOverride->RegisterEngineData(Id, true, First, Second);
  };
  Register(ENGINE_DATA_ID::HiiHandle, &gHiiHandle, nullptr);
  AddLanguageNameStrings();
  Register(ENGINE_DATA_ID::Languages, &gLanguageTable.Entries, &gLanguageTable.Count);
  Register(ENGINE_DATA_ID::GraphicsOutput, &gGraphicsOutput, nullptr);
  if (!gPostScreenFlags.OverrideOwnsPostPhase)
    Register(ENGINE_DATA_ID::PostPhase, nullptr, &gPostPhase);
  Register(ENGINE_DATA_ID::QuietBoot, nullptr, &gQuietBoot);
  Register(ENGINE_DATA_ID::Flags, nullptr, &gPostScreenFlags);
  Register(ENGINE_DATA_ID::BootOptionPlaceholder, nullptr, &gBootOptionPlaceholder);
  Register(ENGINE_DATA_ID::DriverOptionPlaceholder, nullptr, &gDriverOptionPlaceholder);
  Register(ENGINE_DATA_ID::BgrtTable, nullptr, &gBgrtTable);
  const EFI_STATUS Status = Register(ENGINE_DATA_ID::BgrtTableKey, nullptr, &gBgrtTableKey);
  gPostScreenOverride->Initialize(gImageHandle, gST);
  return EFI_ERROR(Status) ? nullptr : gPostScreenOverride;
}
