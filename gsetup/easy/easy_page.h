// The easy mode: a one-screen dashboard of the board.
#pragma once

// Builds the page, once per run.
void FillEasyPageInfo();

void EnterEasyMode();
