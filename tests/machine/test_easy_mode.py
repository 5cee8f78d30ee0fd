"""The easy mode's dashboard and the advanced mode's hardware monitor."""

import struct
from uuid import UUID

from rig.boot_variables import END_OF_PATH, WAIT_FOR_EVER, boot_option, boot_order, path_node, timeout, utf16
from rig.screen import Box
from test_advanced_mode import OUT_OF_THE_WAY, at_rest, click, enter_setup
from test_save_and_exit import SETUP_VENDOR, confirm

OVERCLOCK_VENDOR = UUID("C05FBA7D-7A92-49E0-BCEE-233B14DCA803")
TUNING_MODE = 441
ACTIVE_AND_HIDDEN = 0x09

MONITOR = Box(844, 80, 1024, 688)
READOUTS = Box(12, 90, 712, 466)
TEMPERATURE = Box(320, 122, 450, 155)
HISTORY = Box(500, 156, 542, 234)
CPU_FAN = Box(26, 514, 340, 566)
CHASSIS_FAN = Box(26, 572, 340, 624)
RIGHT_COLUMN = Box(720, 90, 1012, 680)


def wait_for_change(machine, area):
    before = machine.screen().image.crop(area)
    machine.wait_for_screen(lambda screen: screen.image.crop(area) != before)


def is_shown_in_red(machine, text):
    """Waits for that temperature."""
    screens = []

    def look():
        screens[:] = [machine.screen()]
        return screens[0].find(text, TEMPERATURE)

    box = machine.wait_until(look, text)
    pixels = screens[0].pixels[box.top : box.bottom, box.left : box.right]
    return bool(((pixels[..., 0] > 200) & (pixels[..., 1] < 60)).any())


def test_the_dashboard_is_live_and_saves_the_tuning_mode_and_a_dragged_order(boot):
    path = path_node(4, 4, utf16("\\none.efi")) + END_OF_PATH
    attributes = {0x102: 0, 0x104: ACTIVE_AND_HIDDEN}
    numbers = range(0x101, 0x10D)
    options = [boot_option(each, f"System {each:X}", path, active=attributes.get(each, 1)) for each in numbers]
    machine = boot(variables=[timeout(WAIT_FOR_EVER), boot_order(*numbers), *options])
    machine.wait_for_post()
    machine.press("del")
    machine.wait_for_text("3700 MHz", MONITOR)
    machine.move(OUT_OF_THE_WAY)
    wait_for_change(machine, MONITOR)

    machine.press("f7")
    for text in ["ORBIS K100M-Q", "BIOS Ver.", "Processor", "Memory: 512 MB (DDR4 2133MHz)", "Orbis 256MB", "K.M.P."]:
        machine.wait_for_text(text, READOUTS)
    machine.wait_for_text("RPM", CPU_FAN)
    wait_for_change(machine, CPU_FAN._replace(right=80))
    wait_for_change(machine, HISTORY)

    def stored_order():
        return [number for (number,) in struct.iter_unpack("<H", machine.variable("BootOrder"))]

    expected = stored_order()
    expected.remove(0x101)
    expected.insert(expected.index(0x105) + 1, 0x101)
    click(machine, "Normal", RIGHT_COLUMN)
    machine.wait_for_text("QIRO Optimal", RIGHT_COLUMN)
    first, third = (at_rest(machine, name, RIGHT_COLUMN) for name in ["System 101", "System 105"])
    machine.drag(first, third)
    machine.move(OUT_OF_THE_WAY)
    machine.wait_for_text("System 103", RIGHT_COLUMN._replace(bottom=first.bottom + 10))
    confirm(machine, "f10", "Save configuration and reset?")

    machine.wait_for_post()
    assert stored_order() == expected
    assert machine.variable("Setup", SETUP_VENDOR)[TUNING_MODE] == 2
    store = machine.variable("VARSTORE_OCMR_SETTINGS_NAME", OVERCLOCK_VENDOR)
    assert (store[8], store[13]) == (1, 0)
    machine.press("del")
    machine.wait_for_text("39.5x", MONITOR)


def test_heat_and_a_stopped_fan_show(boot):
    machine = enter_setup(boot, add=["HotSensors"])
    machine.press("f7")
    machine.wait_for_text("1380 RPM", CPU_FAN)
    machine.wait_for_text("N/A", CHASSIS_FAN)
    assert is_shown_in_red(machine, "85°C")
    assert not is_shown_in_red(machine, "84°C")
    machine.press("f7")
    machine.wait_for_text("Hardware Monitor", MONITOR)


def test_the_focus_shows_on_the_easy_page_and_comes_back_to_the_mode_button(boot):
    machine = enter_setup(boot)
    click(machine, "VyxMode(F7)", None)
    at_rest(machine, "Boot Priority", None)
    accent = (0x1C, 0xEC, 0xFE)
    under_the_clock = machine.screen().pixels[74, 18:170]
    assert (under_the_clock == accent).all(axis=-1).mean() > 0.9, "the clock, which has the focus, is underlined"

    click(machine, "Advanced Mode(F7)", None)
    at_rest(machine, "Hardware Monitor", None)
    machine.press("enter")  # on the button that was clicked, which goes back again
    at_rest(machine, "Boot Priority", None)
