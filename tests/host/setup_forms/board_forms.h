// The engine with the demo board's forms loaded, and no screen.
#pragma once

#include <gtest/gtest.h>

#include "board/setup_forms/setup_forms.h"
#include "engine/engine_entry.h"
#include "engine/variables/defaults.h"
#include "engine/variables/variable_cache.h"
#include "form_set_ids.h"
#include "forms/tables/tables.h"
#include "tests/host/rig/firmware.h"
#include "tests/host/rig/setup_forms.h"

class BoardForms : public testing::Test {
 protected:
  // The forms are started before the engine, and a failed assertion here keeps the test body from
  // running. Defaults are not loaded; a test that needs them calls Load.
  void SetUp() override {
    rig::AddSetupData();
    ASSERT_EQ(board::StartSetupForms(), EFI_SUCCESS);
    ASSERT_EQ(SetupEngineEntry(gImageHandle, gST), EFI_SUCCESS);
  }

  static void Load() { ASSERT_EQ(LoadDefaultsSequence(), EFI_SUCCESS); }

  // Passes over records without an opcode, and the last match wins. Id must belong to a loaded
  // control, as there is no result for a missing one.
  static const SETUP_CONTROL_RECORD& Question(UINT16 Id) {
    const SETUP_CONTROL_RECORD* Found = nullptr;
    ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
      if (Control.QuestionId == Id && Control.Opcode)
        Found = &Control;
    });
    return *Found;
  }
};
