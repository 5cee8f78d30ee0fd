// The Link Control Protocol (RFC 1661). It has no restart timer: requests go out only at the start and in answer.
#pragma once

#include "update/net/ppp/session.h"

void PPP_LCP_Interpret(PPP_SESSION&, const PPP_PACKET&);
EFI_STATUS LCP_Send_Config_Req(PPP_SESSION&);

// Payload begins with the protocol field.
EFI_STATUS LCP_Send_Protocol_Reject(PPP_SESSION&, ByteSpan Payload);
