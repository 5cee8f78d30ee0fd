// What becomes of the choices and values that the controls report.
#pragma once

#include "forms/text/pages/controls/page_control.h"

void OnQuestionValueChanged(const SETUP_CONTROL_RECORD& Control, const CONTROL_CALLBACK_DATA& Data);
void OnPasswordValueChanged(const SETUP_CONTROL_RECORD& Control, const CONTROL_CALLBACK_DATA& Data);
void OnSubmenuSelected(const SETUP_CONTROL_RECORD& Control, const CONTROL_CALLBACK_DATA& Data);
void OnTabSelected(const SETUP_CONTROL_RECORD& Control, const CONTROL_CALLBACK_DATA& Data);
