// What the browser and the engine ask of the text-mode application while one runs.
#pragma once

#include "platform/uefi/types.h"

class TextApplication {
 public:
  virtual UINTN CurrentPageIndex() const = 0;
  virtual void RequestFullRedraw() = 0;
  // Abandons the edit in the focused control of the current page.
  virtual void CancelEdit() = 0;
  virtual void SetExitRequest(bool Requested) = 0;
  // Ends the application and clears gTextApplication.
  virtual void Destroy() = 0;

 protected:
  ~TextApplication() = default;
};

// Null unless the text-mode application exists.
inline TextApplication* gTextApplication = nullptr;

// Selects the console mode, and the frames and columns of the text-mode pages that suit it.
void SetUpEngineScreenMetrics();
