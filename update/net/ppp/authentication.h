// Logging in with PAP (RFC 1334) or CHAP (RFC 1994), whichever the peer asked for.
#pragma once

#include "update/net/ppp/session.h"

EFI_STATUS PAP_Send_Authentication(PPP_SESSION&);
void PPP_PAP_Interpret(PPP_SESSION&, const PPP_PACKET&);
void PPP_CHAP_Interpret(PPP_SESSION&, const PPP_PACKET&);
