// The handlers that tailor the engine to the board. The hook list says where each of them runs.
#pragma once

// The power-on screen.
void InstallBoardPostProtocol();
void ResetIfPending();
void BoardPostScreenSetup();
void RegisterConsoleEvent();
bool CheckUserPasswordAtPost();
bool RegisterDrivePasswordNotify();
void CallPlatformKeyHook(void* Event, void* Context);

// Setup.
void RenameDriveBootOptions();
void CallPlatformSetupHook();
void InstallBoardControlHandlers();
void HandleVgaNotFound();
void InstallBoardHelperProtocol();
void IncrementUpdateCount();
void UpdateSecureVarPresent();
void UpdatePcrBitmap();
void ClearCmosFlagBeforeReset();
void RestoreDriveLockBeforeReset();

// Booting.
void ShowBbsPopupFromHook();
void SetBootDisplayMode();
void SetLegacyRegionForBoot();
void DeleteLastBootVariable();
void CallLegacyBootCurrentHook();
void CopyTablesToLegacyRegion();
void CallPlatformBootHookStart();
void CheckOsLoaderFile();
void CallPlatformBootHookEnd();
