// Undoes the content coding that a server may apply to a body, since the request offers gzip and deflate.
#pragma once

#include "platform/memory.h"
#include "update/net/http/response_head.h"

// EFI_BAD_BUFFER_SIZE when the decoded body passes Largest, EFI_VOLUME_CORRUPTED when it cannot be decoded.
EFI_STATUS DecodeContent(CONTENT_CODING, PoolBuffer& Body, UINTN Largest);
