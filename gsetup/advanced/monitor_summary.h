// The "Hardware Monitor" panel at the right of the advanced frame.
#pragma once

// Adds the read-outs to the frame's panel.
void BuildMonitorSummary();

// Renews one read-out, since a sensor may be slow, and shows them all once each has had its turn.
void TopBarInfoTick();
