"""Saving, discarding and the defaults, through the firmware's own configuration routing and flash."""

import ipaddress
from uuid import UUID

import pytest
from rig.boot_variables import boot_descriptions
from rig.machine import DEFAULT_LOADER, built_application
from rig.screen import Box
from test_advanced_mode import PAGE, TABS, at_rest, click, enter_setup, wait_for_value
from test_fans_and_front_page import TILES, open_front_page, reorder_in_boot_priority
from test_forms import DHCP_POLICY, IP4_CONFIG, MAC_ADDRESS
from tools.flashimage.variables import Variable

SETUP_VENDOR = UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")
FAST_BOOT = 4
CHANGE = "Fast Boot [Disabled]->[Enabled]"
CHANGES = Box(256, 340, 768, 580)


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


# A fast typist's keys, each a moment after the last, and what one Enter does once the question has been read.
@pytest.mark.parametrize(
    "key, question",
    [("f10", "Save configuration and reset?"), ("f5", "Load Optimized Defaults?"), ("esc", "Quit without saving?")],
)
def test_keys_typed_ahead_leave_the_question_until_it_has_been_read(boot, key, question):
    machine = enter_setup(boot)
    enable_fast_boot(machine)
    stored = machine.variable("Setup", SETUP_VENDOR)
    machine.press_unread(key, "enter", "enter")
    machine.wait_for_text_shown(question, 1)
    machine.screen().save(machine.folder / "question.png")
    wait_for_value(machine, "Fast Boot", "Enabled")
    assert machine.variable("Setup", SETUP_VENDOR) == stored

    machine.press("enter")
    if key == "f10":
        machine.wait_for_post()
        assert machine.variable("Setup", SETUP_VENDOR)[FAST_BOOT] == 1
    elif key == "f5":
        machine.wait_for_text_gone(question)
        wait_for_value(machine, "Fast Boot", "Disabled")
    else:
        machine.wait_for_text_gone("Hardware Monitor")
        assert machine.variable("Setup", SETUP_VENDOR) == stored


def test_the_boards_driver_refuses_a_voltage_in_a_graphical_message_box(boot):
    machine = enter_setup(boot)
    click(machine, "Tweaker", TABS)
    at_rest(machine, "Overclock Tuner")
    machine.press("end", "up", "enter", "end")
    confirm(machine, "enter", "Voltage Too High")
    wait_for_value(machine, "DRAM Voltage", "Auto")


def switch_on(machine, prompt):
    click(machine, "On", machine.screen().row_of(at_rest(machine, prompt)))


def fill_in(machine, prompt, text):
    field = machine.screen().row_of(at_rest(machine, prompt))
    machine.click(field._replace(left=560))
    machine.type(text + "\n")
    machine.wait_for_text(text, field)


STATIC = {"Local IP Address": "192.168.1.5", "Local NetMask": "255.255.255.0", "Local Gateway": "192.168.1.1"}


def is_static(stored):
    return all(ipaddress.ip_address(STATIC[name]).packed in stored for name in ["Local IP Address", "Local NetMask"])


@pytest.mark.parametrize(
    "fields, is_stored",
    [(STATIC, is_static), ({"Enable DHCP": None}, lambda stored: stored.endswith(DHCP_POLICY))],
    ids=["static", "dhcp"],
)
def test_f10_lists_the_changes_in_the_platforms_network_form_that_ok_saves(boot, fields, is_stored):
    machine = enter_setup(boot)
    click(machine, "Advanced", TABS)
    machine.press("end")
    click(machine, "IPv4 Network Configuration")
    switch_on(machine, "Configured")
    machine.wait_for_text("Enable DHCP", PAGE)
    for prompt, text in fields.items():
        if text is None:
            switch_on(machine, prompt)
        else:
            fill_in(machine, prompt, text)

    machine.press("f10")
    machine.wait_for_text("Configured [Disabled]->[Enabled]")
    for prompt, text in fields.items():
        machine.wait_for_text(f"{prompt} [Disabled]->[Enabled]" if text is None else f"{prompt} []->[{text}]")
    machine.press("enter")
    machine.wait_for_post()
    assert is_stored(machine.variable(MAC_ADDRESS, IP4_CONFIG))


def switch(machine, prompt, value, keys):
    click(machine, prompt)
    machine.press("enter", *keys)
    wait_for_value(machine, prompt, value)


def open_page(machine, tab, page):
    click(machine, tab, TABS)
    if page:
        click(machine, page)


# Where it is, the question that hides another, the hidden one, how it is given another value, that value, and its row.
HIDDEN_AGAIN = [
    (("Advanced", "Power Management"), "Power On by Alarm", "Hour", lambda machine: machine.type("9\n"), "9",
     "Hour [7]->[9]"),
    (("Boot", None), "Fast Boot", "USB Support", lambda machine: machine.press("enter", "up", "enter"),
     "Full Initialization", "USB Support [Partial Initialization]->[Full Initialization]"),
]


# A save writes every value of the variable, so a value that is hidden again is listed too, marked as hidden.
@pytest.mark.parametrize("page, switch_prompt, prompt, change, value, row", HIDDEN_AGAIN, ids=["number", "choice"])
def test_a_value_changed_and_hidden_again_is_listed_and_the_flash_keeps_it(boot, page, switch_prompt, prompt, change,
                                                                           value, row):
    machine = enter_setup(boot)
    open_page(machine, *page)
    switch(machine, switch_prompt, "Enabled", ["down", "enter"])
    click(machine, prompt)
    change(machine)
    wait_for_value(machine, prompt, value)
    switch(machine, switch_prompt, "Disabled", ["up", "enter"])
    machine.wait_for_text_gone(prompt, PAGE)
    machine.press("f10")
    machine.wait_for_text(f"{row} (hidden)")
    machine.screen().save(machine.folder / "listed.png")
    machine.press("enter")

    machine.wait_for_post()
    machine.press("del")
    machine.wait_for_text("Hardware Monitor")
    open_page(machine, *page)
    switch(machine, switch_prompt, "Enabled", ["down", "enter"])
    wait_for_value(machine, prompt, value)


GRAPHICAL_SETUP_VENDOR = UUID("4034591C-48EA-4CDC-864F-E7CB61CFD0F2")
EARLIER_SAVE = "Boot Logo Display [Auto]->[Disabled]"


def wait_for_last_modified(machine, picture, *rows):
    click(machine, "Last Modified", None)
    for row in rows:
        machine.wait_for_text(row, CHANGES)
    assert not machine.screen().find(EARLIER_SAVE)
    machine.screen().save(machine.folder / picture)
    machine.press("esc")
    machine.wait_for_text_gone(rows[0])


# Last Modified shows the rows of the last save that wrote something, whichever way it saved.
def test_each_save_of_the_boot_order_shows_its_rows_in_last_modified(boot):
    earlier = f"[2026/12/01 10:00:00]\0{EARLIER_SAVE}\0".encode("utf-16-le")
    loader = built_application("ReportingLoader")
    machine = enter_setup(boot, variables=[Variable("BiosEventLog", earlier, GRAPHICAL_SETUP_VENDOR)],
                          sticks=[{DEFAULT_LOADER: loader}], disks=[{DEFAULT_LOADER: loader}])
    first, second, *rest = boot_descriptions(machine)
    click(machine, "Boot", TABS)
    click(machine, first)
    click(machine, second)
    wait_for_value(machine, "Boot Option #2", first)
    click(machine, "Exit", TABS)
    at_rest(machine, "Save as User Defaults")
    machine.click(machine.screen().find_all("Save Changes", PAGE)[-1])
    click(machine, "Ok")
    machine.wait_until(lambda: boot_descriptions(machine) == [second, first, *rest], "the first new boot order")
    # Setup adds the size to the names of the options.
    wait_for_last_modified(machine, "first-save.png", f"Boot Option #1 [{first}", f"Boot Option #2 [{second}")

    open_front_page(machine)
    reorder_in_boot_priority(machine, first, second, [first, second, *rest])
    click(machine, "Setup", TILES)
    machine.wait_for_text("Hardware Monitor")
    wait_for_last_modified(machine, "second-save.png", f"Boot Option #1 [{second}", f"Boot Option #2 [{first}")
