// Around a call into another driver that may put a text screen of its own on the display.
#pragma once

// Just before the driver's first text goes to the console.
void GiveTheDisplayToTheConsole();
// When the call has ended.
void GiveTheDisplayBackToSetup();
