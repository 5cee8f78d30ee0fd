// Finding the platform's post-screen override.
#pragma once

#include "platform/protocols/post_screen_override.h"

// Null until it has been located.
extern POST_SCREEN_OVERRIDE_PROTOCOL* gPostScreenOverride;

// Hands the override the engine's state and initialises it. Null when it is absent or refuses.
POST_SCREEN_OVERRIDE_PROTOCOL* LocatePostScreenOverride();
