// Saves a picture of the screen to a USB drive.
#pragma once

void OnScreenCaptureKey();
