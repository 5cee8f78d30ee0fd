// Receiving one HTTP response.
#pragma once

#include "update/net/http/http.h"

// Both are 0 except while a body arrives. Expected is 0 too while the length is not known.
struct RECEIVE_PROGRESS {
  UINTN Expected;
  UINTN Received;
};
inline RECEIVE_PROGRESS gReceiveProgress;

// Gives the whole decoded body of a response with status 200 and at most LargestBody bytes, or an error, the fault
// and nothing. EFI_NO_RESPONSE says that the server closed the connection before it sent any byte. The connection
// is closed after a failure, and after a response that the server ends with the connection.
EFI_STATUS HTTP_RecieveFile(HTTP_INSTANCE&, UINTN LargestBody, PoolBuffer& Body);
