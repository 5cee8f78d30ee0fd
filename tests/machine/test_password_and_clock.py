"""The graphical password dialog, and the date and time popup."""

import pytest
from rig.screen import Box
from rig.settings import encode_password
from test_advanced_mode import TABS, at_rest, click, enter_setup, wait_for_value
from test_fans_and_front_page import TILES, open_front_page
from test_save_and_exit import confirm

CLOCK = Box(0, 40, 200, 80)
# The list of changes names a password, but never shows it.
PASSWORD_CHANGE = "Administrator Password []->[]"
LOCKED = "This cannot be changed now: a boot option has run since the last restart."


def open_password_dialog(machine, prompt="Administrator Password"):
    click(machine, prompt)
    machine.wait_for_text("Create New Password")


def administrator_password(machine):
    return machine.variable("OXAQVTSetup")[40:80]


# Each is asked for at power-on, where it must be typed as it was set.
@pytest.mark.parametrize("prompt, stored_at", [("User Password", 0), ("Administrator Password", 40)],
                         ids=["user", "administrator"])
@pytest.mark.parametrize("password", ["Q !@#$%^&*()-=[];',.", "~ \\\"{}|:<>?/`_+ "], ids=["issue", "others"])
def test_a_password_set_in_the_dialog_opens_the_power_on_prompt(boot, prompt, stored_at, password):
    machine = enter_setup(boot)
    click(machine, "Security")
    open_password_dialog(machine, prompt)
    machine.type(f"{password}\n{password.lower()}\n\n")
    machine.wait_for_text_gone("Create New Password")
    confirm(machine, "f10", f"{prompt} []->[]")

    machine.wait_for_post()
    assert machine.variable("OXAQVTSetup")[stored_at:stored_at + 40] == encode_password(password.upper())
    machine.press("del")
    machine.wait_for_text("Enter Password")
    machine.type(password + "\n")
    if prompt == "User Password":
        # That prompt guards the boot, and the machine boots on unless it is asked again.
        machine.wait_for_text_gone("Enter Password")
        machine.press("del")
    machine.wait_for_text("Hardware Monitor")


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


def return_from_the_shell(machine):
    open_front_page(machine)
    click(machine, "Shell", TILES)
    machine.wait_for_text("Shell>")
    machine.type("exit\n")
    click(machine, "Setup", TILES)
    machine.wait_for_text("Hardware Monitor")


# Once a boot option has run, the board locks the passwords' variable until the next reset.
def test_after_the_shell_the_passwords_wait_for_a_restart_and_the_other_changes_are_saved(boot):
    machine = enter_setup(boot)
    stored = machine.variable("OXAQVTSetup")
    return_from_the_shell(machine)
    click(machine, "Security")
    click(machine, "Administrator Password")
    machine.wait_for_text(LOCKED)
    machine.screen().save(machine.folder / "locked.png")
    machine.press("enter")
    machine.wait_for_text_gone(LOCKED)
    assert not machine.screen().find("Create New Password")

    click(machine, "Boot", TABS)
    click(machine, "Boot Logo Display")
    machine.press("enter", "up", "up", "enter")
    machine.wait_for_text(LOCKED)
    machine.press("enter")
    wait_for_value(machine, "Boot Logo Display", "Auto")
    click(machine, "Setup Mode")
    machine.press("enter", "down", "enter")
    wait_for_value(machine, "Setup Mode", "VYX Mode")
    machine.press("f10")
    machine.wait_for_text("Setup Mode [Advanced Mode]->[VYX Mode]")
    assert not machine.screen().find("Boot Logo Display [")
    machine.press("enter")

    machine.wait_for_post()
    assert machine.variable("OXAQVTSetup") == stored
    machine.press("del")
    machine.wait_for_text("VYX System Tuning")


def change_boot_logo(machine):
    click(machine, "Boot", TABS)
    click(machine, "Boot Logo Display")
    machine.press("enter", "up", "up", "enter")
    wait_for_value(machine, "Boot Logo Display", "Disabled")
    return "Boot Logo Display [Auto]->[Disabled]", "Boot Logo Display."


def change_password(machine):
    click(machine, "Main", TABS)
    click(machine, "Security")
    open_password_dialog(machine)
    machine.type("abc\nabc\n\n")
    machine.wait_for_text_gone("Create New Password")
    return PASSWORD_CHANGE, "Administrator Password."


def run_the_shell_by_boot_override(machine):
    click(machine, "Boot", TABS)
    machine.press("end")
    at_rest(machine, "Boot Override")
    machine.click(machine.screen().find_all("UEFI Shell")[-1])
    machine.wait_for_text("Shell>")
    machine.type("exit\n")
    machine.wait_for_text("Hardware Monitor")


def run_the_shell_from_easy_modes_boot_menu(machine):
    machine.press("f7")
    at_rest(machine, "Boot Priority", None)
    click(machine, "Boot Menu(F8)", None)
    click(machine, "UEFI Shell", Box(200, 200, 824, 640))
    machine.wait_for_text("Shell>")
    machine.type("exit\n")
    machine.wait_for_text("Boot Priority")


# Changes made before a boot option ran, which the board's lock then keeps from the flash until the next reset.
@pytest.mark.parametrize("change, run_the_shell", [(change_boot_logo, run_the_shell_by_boot_override),
                                                   (change_password, run_the_shell_from_easy_modes_boot_menu)],
                         ids=["boot logo, boot override", "password, easy boot menu"])
def test_a_change_that_a_boot_option_locked_is_listed_with_the_reason_before_ok(boot, change, run_the_shell):
    machine = enter_setup(boot)
    stored = machine.variable("OXAQVTSetup")
    row, subject = change(machine)
    run_the_shell(machine)
    machine.press("f10")
    machine.wait_for_text(f"{row} (can be changed after a restart)")
    machine.screen().save(machine.folder / "listed.png")
    machine.press("enter")
    machine.wait_for_text("These could not be saved and are still changed:")
    machine.wait_for_text(subject)
    machine.screen().save(machine.folder / "not-saved.png")
    assert machine.variable("OXAQVTSetup") == stored
