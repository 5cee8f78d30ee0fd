"""The fan tuning page, and the front page with its popups."""

import struct

import pytest

from rig.boot_variables import boot_descriptions
from rig.machine import DEFAULT_LOADER, built_application
from rig.screen import Box
from test_advanced_mode import OUT_OF_THE_WAY, click, enter_setup

FANS = Box(40, 128, 280, 260)
PRESETS = Box(300, 580, 984, 640)
FOOTER = Box(0, 690, 1024, 768)
TILES = Box(60, 440, 970, 520)
POPUP = Box(250, 134, 790, 634)
DIALOG = Box(400, 400, 900, 660)

WHITE = (255, 255, 255)
HANDLE_RADIUS = 6


def plot(degrees, percent):
    return 410 + round(4.95 * degrees), 460 - round(2.46 * percent)


def wait_for_handle(machine, point):
    x, y = point
    machine.move(OUT_OF_THE_WAY)
    machine.wait_for_screen(lambda screen: screen.pixel(x, y - HANDLE_RADIUS) == WHITE)


def save_and_exit(machine):
    machine.wait_for_text("Hardware Monitor")
    machine.press("f10")
    click(machine, "Ok", DIALOG)


def open_front_page(machine):
    machine.press("esc")
    click(machine, "Ok", DIALOG)
    machine.wait_for_text("Boot Override", TILES)


def test_fan_settings_turn_the_fans_at_once_and_are_stored_by_a_save(boot):
    machine = enter_setup(boot)
    before = machine.variable("Breeze")
    machine.press("f7", "f6")
    click(machine, "Full Speed", PRESETS)
    click(machine, "CHA1 FAN", FANS)
    click(machine, "Manual", PRESETS)
    wait_for_handle(machine, plot(30, 60))
    machine.drag(plot(30, 60), plot(30, 100))
    wait_for_handle(machine, plot(30, 100))
    click(machine, "Apply", FOOTER)
    click(machine, "Exit (ESC)", FOOTER)
    for top_speed in ["2400 RPM", "1500 RPM"]:
        machine.wait_for_text(top_speed)

    machine.press("f7", "f6")
    click(machine, "Manual", PRESETS)
    wait_for_handle(machine, plot(30, 40))

    machine.drag(plot(30, 40), plot(10, 25))
    wait_for_handle(machine, plot(10, 25))
    click(machine, "Undo", FOOTER)
    wait_for_handle(machine, plot(30, 40))

    machine.drag(plot(30, 40), plot(20, 30))
    wait_for_handle(machine, plot(20, 30))
    click(machine, "Apply", FOOTER)
    click(machine, "Exit (ESC)", FOOTER)
    assert machine.variable("Breeze") == before

    save_and_exit(machine)
    saved = machine.wait_until(lambda: (now := machine.variable("Breeze")) != before and now, "the fan settings")
    mode, profile, temperature, duty = saved[0], saved[1], saved[11], saved[13]
    assert (mode, profile, temperature, duty) == (3, 3, 20, 30)


def reorder_in_boot_priority(machine, dragged, onto, order):
    """On the front page, drags one option onto another in the boot priority popup and confirms the order."""
    click(machine, "Boot Priority", TILES)
    machine.drag(machine.wait_for_text(dragged, POPUP), machine.wait_for_text(onto, POPUP))
    click(machine, "Exit (ESC)", POPUP)
    click(machine, "Ok", DIALOG)
    machine.wait_until(lambda: boot_descriptions(machine) == order, "the new boot order")


def test_the_front_page_reorders_tiles_and_boot_options_and_starts_the_shell(boot):
    loader = built_application("ReportingLoader")
    machine = enter_setup(boot, sticks=[{DEFAULT_LOADER: loader}], disks=[{DEFAULT_LOADER: loader}])
    first, second, *rest = boot_descriptions(machine)
    open_front_page(machine)

    reorder_in_boot_priority(machine, second, first, [second, first, *rest])

    machine.drag(machine.wait_for_text("Shell", TILES), machine.wait_for_text("Setup", TILES))
    click(machine, "Setup", Box(240, 440, 420, 520))
    save_and_exit(machine)
    order = machine.wait_until(lambda: machine.variable("FPLayoutOrder"), "the tiles' order")
    assert struct.unpack("<5H", order) == (7, 5, 6, 8, 9)

    machine.power_cycle()
    machine.wait_for_post()
    machine.press("del")
    machine.wait_for_text("Hardware Monitor")
    open_front_page(machine)
    machine.press("enter")
    machine.wait_for_text("UEFI Interactive Shell")


@pytest.mark.parametrize("secure_boot", [False, True])
def test_the_shell_tile_starts_the_boards_shell_or_says_why_not(boot, secure_boot):
    machine = enter_setup(boot, secure_boot=secure_boot)
    open_front_page(machine)
    click(machine, "Shell", TILES)
    if secure_boot:
        machine.wait_for_text("The EFI shell was not found")
        click(machine, "Ok", DIALOG)
    else:
        machine.wait_for_text("Shell>")
        machine.type("exit\n")
    machine.wait_for_text("Boot Override", TILES)


def test_the_override_popup_boots_the_chosen_device(boot):
    loader = {DEFAULT_LOADER: built_application("ReportingLoader")}
    machine = enter_setup(boot, sticks=[loader], disks=[loader])
    open_front_page(machine)
    click(machine, "Boot Override", TILES)
    click(machine, boot_descriptions(machine)[1], POPUP)
    _, second = struct.unpack_from("<2H", machine.variable("BootOrder"))
    machine.wait_for_log(f"loader: option={second:04X}")
