"""The graphical setup's advanced mode, on the board's forms and on OVMF's own."""

import struct
from uuid import UUID

from rig.boot_variables import WAIT_FOR_EVER, boot_descriptions, timeout
from rig.machine import DEFAULT_LOADER, built_application
from rig.screen import Box

TABS = Box(0, 80, 844, 110)
PAGE = Box(0, 110, 844, 584)
OUT_OF_THE_WAY = (600, 20)

OVMF_PLATFORM = "OVMF Platform Configuration"
OVMF_PLATFORM_VENDOR = UUID("7235C51C-0C80-4CAB-87AC-3B084A6304B1")


def enter_setup(boot, variables=(), **options):
    machine = boot(variables=[timeout(WAIT_FOR_EVER), *variables], **options)
    machine.wait_for_post()
    machine.press("del")
    machine.wait_for_text("Hardware Monitor")
    machine.move(OUT_OF_THE_WAY)
    return machine


def at_rest(machine, text, within=PAGE):
    """The Box of a text once its page has stopped sliding and scrolling."""
    places = []

    def look():
        places.append(machine.screen().find(text, within))
        return len(places) > 1 and places[-1] == places[-2] and places[-1]

    return machine.wait_until(look, f"the text {text!r} to come to rest")


def click(machine, text, within=PAGE):
    machine.click(at_rest(machine, text, within))
    machine.move(OUT_OF_THE_WAY)


def wait_for_value(machine, prompt, value):
    machine.wait_for_text(value, within=machine.screen().row_of(at_rest(machine, prompt)))


def test_del_opens_the_frame_and_the_keyboard_edits_a_question(boot):
    machine = enter_setup(boot)
    screen = machine.screen()
    assert screen.image.size == (1024, 768)
    for text in ["My Favorites", "Exit", "Hot Keys", "Last Modified", "Copyright", "ORBIS K100M-Q"]:
        assert screen.find(text), text

    machine.press("right")
    at_rest(machine, "Overclock Tuner")
    assert not machine.screen().find("Base Clock", PAGE)
    machine.press("enter", "down", "enter")
    machine.wait_for_text("Base Clock", PAGE)
    machine.press("down")
    machine.type("104\n")
    wait_for_value(machine, "Base Clock", "104")


def test_the_pointer_reorders_the_boot_options_and_boots_one(boot):
    loader = {DEFAULT_LOADER: built_application("ReportingLoader")}
    machine = enter_setup(boot, sticks=[loader], disks=[loader])
    first, second = boot_descriptions(machine)[:2]
    click(machine, "Boot", TABS)
    click(machine, first)
    click(machine, second)
    wait_for_value(machine, "Boot Option #2", first)

    machine.press("end")
    at_rest(machine, "Boot Override")
    override = machine.screen().find_all(first, PAGE)[-1]
    assert override.left < 100
    machine.click(override)
    machine.wait_for_log("loader: option=")


def test_ovmfs_form_sets_are_listed_once_and_its_resolution_survives_a_reset(boot):
    machine = enter_setup(boot)
    click(machine, "Advanced", TABS)
    machine.press("end")
    at_rest(machine, OVMF_PLATFORM)
    for title in [OVMF_PLATFORM, "RAM Disk Configuration", "iSCSI Configuration"]:
        assert len(machine.screen().find_all(title, PAGE)) == 1, title

    click(machine, OVMF_PLATFORM)
    wait_for_value(machine, "Preferred Resolution at Next Boot", "1024x768")
    machine.press("down", "enter")
    click(machine, "800x600")
    click(machine, "Commit Changes and Exit")
    machine.wait_for_text_gone("Commit Changes and Exit", PAGE)
    machine.power_cycle()
    machine.wait_for_post()
    assert machine.variable("PlatformConfig", OVMF_PLATFORM_VENDOR) == struct.pack("<II", 800, 600)


def test_a_form_set_that_arrives_while_setup_runs_appears(boot):
    machine = enter_setup(boot, add=["LateForms"])
    click(machine, "Advanced", TABS)
    machine.press("end")
    at_rest(machine, "RAM Disk Configuration")
    assert not machine.screen().find(OVMF_PLATFORM, PAGE)
    machine.press("f11", "end")
    click(machine, OVMF_PLATFORM)
    machine.wait_for_text("Commit Changes and Exit", PAGE)


def test_send_form_shows_another_drivers_forms_twice_in_a_row(boot):
    machine = boot(add=["FormSender"])
    for call in (1, 2):
        machine.wait_for_text("Commit Changes and Exit", PAGE)
        assert not machine.screen().find("Tweaker", TABS)
        machine.press("esc")
        machine.click("Ok")
        machine.click("Continue")
        machine.wait_for_log(f"SendForm {call}: EFI_SUCCESS")


def test_the_layout_scales_to_a_display_of_another_shape(boot):
    machine = enter_setup(boot, graphics="VGA")
    assert machine.screen().image.size == (1024, 600)
    assert 570 < machine.wait_for_text("Copyright").top < 590



def test_the_language_question_speaks_each_language_that_it_switches_to(boot):
    machine = enter_setup(boot)
    shown = "English"
    for language, prompt, help_text in [
        ("Deutsch", "Systemsprache", "Die Sprache des Setups"),
        ("Français", "Langue du système", "La langue de la configuration"),
    ]:
        click(machine, shown)
        click(machine, language, None)
        at_rest(machine, prompt)
        machine.wait_for_text(help_text)
        shown = language
