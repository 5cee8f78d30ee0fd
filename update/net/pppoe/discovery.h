// Finding an access concentrator and opening a session with it: PADI, PADO, PADR and PADS, and PADT to end it.
#pragma once

#include "update/net/pppoe/service.h"

void BeginDiscovery(PPPOE_SERVICE&);
void OnDiscoveryFrame(PPPOE_SERVICE&, const PPPOE_FRAME&);

// Repeats the PADI or PADR that is unanswered, or gives up after the sixth.
void ResendDiscoveryFrame(PPPOE_SERVICE&);

void PPPOETerminate(PPPOE_SERVICE&);
