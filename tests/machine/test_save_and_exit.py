"""Saving, discarding and the defaults, through the firmware's own configuration routing and flash."""

from uuid import UUID

from test_advanced_mode import TABS, at_rest, click, enter_setup, wait_for_value

SETUP_VENDOR = UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")
FAST_BOOT = 4
CHANGE = "Fast Boot [Disabled]->[Enabled]"


def enable_fast_boot(machine):
    click(machine, "Boot", TABS)
    click(machine, "Fast Boot")
    machine.press("enter", "down", "enter")
    wait_for_value(machine, "Fast Boot", "Enabled")


def confirm(machine, key, question):
    machine.press(key)
    machine.wait_for_text(question)
    machine.press("enter")
    machine.wait_for_text_gone(question)


def test_f10_saves_and_resets_and_the_change_is_remembered(boot):
    machine = enter_setup(boot)
    machine.press("f10")
    machine.wait_for_text("You have not made any changes to the BIOS settings.")
    machine.press("esc")
    machine.wait_for_text_gone("Save & reset")
    enable_fast_boot(machine)
    confirm(machine, "f10", CHANGE)

    machine.wait_for_post()
    assert machine.variable("Setup", SETUP_VENDOR)[FAST_BOOT] == 1
    machine.press("del")
    click(machine, "Last Modified", None)
    machine.wait_for_text(CHANGE)
    machine.press("esc")
    machine.wait_for_text_gone(CHANGE)

    click(machine, "Boot", TABS)
    at_rest(machine, "Fast Boot")
    confirm(machine, "f5", "Load Optimized Defaults?")
    wait_for_value(machine, "Fast Boot", "Disabled")
    confirm(machine, "f2", "Load Previous Values?")
    wait_for_value(machine, "Fast Boot", "Enabled")


def test_the_boards_driver_refuses_a_voltage_in_a_graphical_message_box(boot):
    machine = enter_setup(boot)
    click(machine, "Tweaker", TABS)
    at_rest(machine, "Overclock Tuner")
    machine.press("end", "up", "enter", "end")
    confirm(machine, "enter", "Voltage Too High")
    wait_for_value(machine, "DRAM Voltage", "Auto")
