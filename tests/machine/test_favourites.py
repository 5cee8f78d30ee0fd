"""The favourites picker and the My Favorite page, across saves and resets."""

from rig.screen import Box
from test_advanced_mode import TABS, at_rest, click, enter_setup, wait_for_value
from test_save_and_exit import confirm

TREE = Box(165, 108, 579, 647)
FAVOURITES = Box(594, 108, 1009, 498)
QUESTION = "Asset Tag"


def save_and_enter_again(machine):
    machine.press("esc")
    machine.wait_for_text_gone("Setup Tree Map")
    confirm(machine, "f10", "Save & reset")
    machine.wait_for_post()
    machine.press("del")
    machine.wait_for_text("Hardware Monitor")


def test_a_favourite_is_kept_edited_jumped_to_and_deleted(boot):
    machine = enter_setup(boot)
    machine.press("f3")
    click(machine, "expand all", None)
    click(machine, QUESTION, TREE)
    machine.press("enter")
    machine.wait_for_text(QUESTION, FAVOURITES)
    save_and_enter_again(machine)
    assert len(machine.variable("MyFav")) == 17 * 6

    click(machine, "My Favorites", TABS)
    at_rest(machine, "Overclock Tuner")
    machine.press("end")
    at_rest(machine, QUESTION)
    machine.type("desk42\n")
    wait_for_value(machine, QUESTION, "desk42")

    machine.press("f3")
    click(machine, QUESTION, FAVOURITES)
    machine.press("f4")
    at_rest(machine, "System Name")
    wait_for_value(machine, QUESTION, "desk42")

    machine.press("f3")
    click(machine, "Delete All", None)
    machine.wait_for_text_gone("Overclock Tuner", FAVOURITES)
    save_and_enter_again(machine)
    machine.press("f3")
    machine.wait_for_text("Setup Tree Map")
    assert not machine.screen().find("Overclock Tuner", FAVOURITES)
    assert not machine.variable("MyFav")
