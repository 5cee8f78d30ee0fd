"""The graphical password dialog, and the date and time popup."""

from rig.screen import Box
from rig.settings import encode_password
from test_advanced_mode import at_rest, click, enter_setup
from test_save_and_exit import confirm

CLOCK = Box(0, 40, 200, 80)
# The list of changes names a password, but never shows it.
PASSWORD_CHANGE = "Administrator Password []->[]"


def open_password_dialog(machine):
    click(machine, "Administrator Password")
    machine.wait_for_text("Create New Password")


def administrator_password(machine):
    return machine.variable("OXAQVTSetup")[40:80]


def test_a_password_is_set_asked_for_changed_and_cleared(boot):
    machine = enter_setup(boot)
    click(machine, "Security")
    open_password_dialog(machine)
    machine.type("abc\nabc\n\n")
    machine.wait_for_text_gone("Create New Password")
    confirm(machine, "f10", PASSWORD_CHANGE)

    machine.wait_for_post()
    assert administrator_password(machine) == encode_password("ABC")
    machine.press("del")
    machine.wait_for_text("Enter Password")
    machine.type("ABC\n")
    click(machine, "Security")
    open_password_dialog(machine)
    machine.type("abd\nnew\nnew\n\n")
    machine.wait_for_text("Invalid Current Password. Retry?")
    machine.press("enter")
    machine.wait_for_text("Enter Current Password")
    machine.type("abc\nnew\nnew\n\n")
    machine.wait_for_text_gone("Enter Current Password")

    open_password_dialog(machine)
    machine.type("new\n\n\n")
    confirm(machine, "enter", "Clear Old Password. Continue?")
    confirm(machine, "f10", PASSWORD_CHANGE)
    machine.wait_for_post()
    assert administrator_password(machine) == encode_password("")


def test_the_clock_opens_a_popup_that_sets_it(boot):
    machine = enter_setup(boot, qemu_arguments=["-rtc", "base=2027-03-31T10:00:00"])
    machine.click(at_rest(machine, "03/31/2027", CLOCK))
    machine.wait_for_text("System Date & Time setting")
    machine.type("2\n")
    click(machine, "Save")
    machine.wait_for_text("02/28/2027", CLOCK)
