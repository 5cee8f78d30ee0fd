// From an image in memory to the reset: the checks, the question and the writing, as the user sees them. Each of these
// returns only when the firmware was not updated.
#pragma once

#include <string_view>

#include "platform/bytes.h"

// A note, if there is one, heads the question.
void OfferImageForFlashing(ByteSpan File, std::u16string_view Note = {});

// The flash-update boot mode's road, which asks nothing.
void RunFlashFromCapsule();
