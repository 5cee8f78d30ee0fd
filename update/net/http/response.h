// Receiving one HTTP response.
#pragma once

#include "update/net/http/http.h"

// Both are 0 except while a body arrives.
struct RECEIVE_PROGRESS {
  UINTN Expected;
  UINTN Received;
};
inline RECEIVE_PROGRESS gReceiveProgress;

// Gives the whole body of a response with status 200 and a length of at most LargestBody, or an error and nothing.
EFI_STATUS HTTP_RecieveFile(HTTP_INSTANCE&, UINTN LargestBody, PoolBuffer& Body);
