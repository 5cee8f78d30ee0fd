"""A click that closes a drop-down or a dialog is the last that it takes: the second click of a double click acts on
nothing that the closing uncovers, and a click once the moment has passed does."""

import time

import pytest
from rig.machine import DEFAULT_LOADER, built_application
from rig.screen import Box
from test_advanced_mode import PAGE, TABS, at_rest, click, enter_setup, wait_for_value
from test_update import ENTER_UTILITY, answer, update  # noqa: F401, the fixture

LOADER = {DEFAULT_LOADER: built_application("ReportingLoader")}
# What the firmware reports as a boot option is about to start, whichever it is.
BOOTED = "status: progress 03051001"
# Seconds that a person takes to read a question before answering it.
READING_TIME = 1


@pytest.mark.parametrize("graphics", ["ramfb", "VGA"])
def test_a_double_click_on_a_boot_slots_row_over_a_boot_override_boots_nothing(boot, graphics):
    machine = enter_setup(boot, sticks=[LOADER], graphics=graphics)
    boot_order = machine.variable("BootOrder")
    click(machine, "Boot", Box(0, 0, 844, 120))
    click(machine, "UEFI Shell", machine.screen().row_of(at_rest(machine, "Boot Option #2")))
    at_rest(machine, "Disabled")
    override = max(machine.screen().find_all("UEFI: USB drive (64MB)", PAGE), key=lambda box: box.top)
    disabled = machine.screen().find("Disabled", machine.screen().row_of(override))
    machine.double_click(disabled)
    wait_for_value(machine, "Boot Option #2", "Disabled")
    at_rest(machine, "Boot Override")
    machine.screen().save(machine.folder / "after-double-click.png")
    assert BOOTED not in machine.log
    assert machine.variable("BootOrder") == boot_order, "the change waits for a save"

    machine.click(disabled.centre)
    machine.wait_for_log(BOOTED)


@pytest.mark.parametrize("interval", [0.05, 0.1, 0.3])
def test_a_double_click_on_a_drop_down_row_opens_no_drop_down_beneath(boot, interval):
    machine = enter_setup(boot)
    click(machine, "Tool", TABS)
    title_picture = machine.screen().row_of(at_rest(machine, "Title Picture"))
    click(machine, "Enabled", machine.screen().row_of(at_rest(machine, "Setup Animation")))
    row = at_rest(machine, "Enabled", title_picture)
    machine.double_click(row, interval)
    machine.wait_for_text_gone("Enabled", title_picture)
    at_rest(machine, "Title Picture")
    assert not machine.screen().find("Hidden", PAGE)

    machine.click(row.centre)
    machine.wait_for_text("Hidden", PAGE)


def test_a_double_click_on_a_questions_button_over_a_boot_override_boots_nothing(boot):
    machine = enter_setup(boot, sticks=[LOADER], disks=[LOADER])
    click(machine, "Boot", TABS)
    machine.press("end")
    at_rest(machine, "Boot Override")
    machine.press("f5")
    cancel = at_rest(machine, "Cancel", None)
    time.sleep(READING_TIME)
    machine.double_click(cancel)
    machine.wait_for_text_gone("Load Optimized Defaults")
    at_rest(machine, "Boot Override")
    assert BOOTED not in machine.log

    machine.click(cancel.centre)
    machine.wait_for_log(BOOTED)


def test_a_double_click_beside_the_easy_pages_language_list_opens_nothing_beneath(boot):
    machine = enter_setup(boot)
    machine.press("f7")
    breeze_control = at_rest(machine, "Breeze Control", None)
    click(machine, "English", None)
    machine.wait_for_text("Deutsch")
    machine.double_click(breeze_control)
    machine.wait_for_text_gone("Deutsch")
    at_rest(machine, "Boot Priority", None)
    assert not machine.screen().find("Full Speed")

    machine.click(breeze_control.centre)
    machine.wait_for_text("Full Speed")


def test_a_double_click_on_the_files_yes_leaves_the_next_question_unanswered(boot, update):
    machine = boot(sticks=[{"good.cap": update}], variables=[ENTER_UTILITY])
    answer(machine, "Please select the BIOS update method.", "enter")
    before = machine.flash.read_bytes()
    click(machine, "good.cap", None)
    machine.wait_for_text("Do you want to read this file?")
    yes = at_rest(machine, "Yes", None)
    time.sleep(READING_TIME)
    machine.double_click(yes)
    machine.wait_for_text("Ver. 4024")
    at_rest(machine, "Ver. 4024", None)
    machine.screen().save(machine.folder / "question.png")
    assert machine.flash.read_bytes() == before
