// The IP Control Protocol (RFC 1332, with the DNS options of RFC 1877): it gives the link its address and resolver.
#pragma once

#include "update/net/ppp/session.h"

void PPP_NCP_IP_Interpret(PPP_SESSION&, const PPP_PACKET&);
EFI_STATUS NCP_IP_Send_Config_Req(PPP_SESSION&);
