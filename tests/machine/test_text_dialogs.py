"""The text-mode dialogs that other drivers use, and the password prompt at power-on."""

import struct

import pytest
from rig.boot_variables import WAIT_FOR_EVER, timeout
from rig.machine import DEFAULT_LOADER, built_application
from rig.settings import language, passwords
from tools.flashimage.variables import Variable

LOADER_STICK = {DEFAULT_LOADER: built_application("ReportingLoader")}
PROMPT = "Please press DEL or F2"
SETUP_ENTERED = "^status: progress 03050007"
SETUP_REQUEST = Variable("OsIndications", struct.pack("<Q", 1))


def test_another_driver_gets_every_dialog_and_the_logo_screen_comes_back(boot):
    machine = boot(add=["DialogProbe"], variables=[timeout(WAIT_FOR_EVER)])
    machine.wait_for_text("Erase everything?")
    machine.press("right")
    machine.press("ret")
    machine.wait_for_log("^probe: choice 1")

    machine.wait_for_text("Choice 18")
    machine.press("up")
    machine.wait_for_text("Choice 38")
    machine.press("ret")
    machine.wait_for_log("^probe: menu EFI_SUCCESS 38")

    machine.wait_for_text("60%")
    assert not machine.screen().find("Choice")
    machine.press("esc")

    machine.wait_for_text("Port")
    machine.type("x")
    machine.type("8")
    machine.wait_for_text("808")
    machine.press("ret")
    machine.wait_for_log("^probe: fields EFI_SUCCESS 808")

    # The console's font has the arrow, but not the Chinese character before it.
    machine.wait_for_text("Done ?")
    assert not machine.screen().find("Done ? ?")
    machine.wait_for_text(PROMPT)
    assert not machine.screen().find("Done ?")


@pytest.fixture
def locked(boot):
    """Boots with both passwords stored, up to the prompt."""

    def start(*variables, prompt="Enter Password"):
        stored = passwords(user="USER1", administrator="ADMIN")
        machine = boot(sticks=[LOADER_STICK], variables=[stored, timeout(0), *variables])
        machine.wait_for_text(prompt)
        return machine

    return start


def test_the_user_password_boots_despite_a_setup_request(locked):
    machine = locked(SETUP_REQUEST)
    machine.type("uSer1")
    machine.wait_for_text("*****")
    machine.press("ret")
    machine.wait_for_log("^loader:")


def test_the_administrator_password_lets_the_request_reach_setup(locked):
    machine = locked(SETUP_REQUEST)
    machine.type("admin")
    machine.press("ret")
    machine.wait_for_log(SETUP_ENTERED)
    machine.wait_for_text("Advanced")


# The console's font has no Japanese, so that language's texts show in English.
@pytest.mark.parametrize(
    "code, prompt, refusal, halted",
    [
        ("ja-JP", "Enter Password", "Invalid Password", "The system has halted."),
        ("fr-FR", "Saisissez le mot de passe", "Mot de passe incorrect", "Le système est arrêté."),
    ],
)
def test_three_wrong_entries_halt_the_machine_and_say_so(locked, code, prompt, refusal, halted):
    machine = locked(language(code), prompt=prompt)
    machine.press("esc", "esc", "esc")
    for tries_left in (2, 1, 0):
        assert "error 03051001" not in machine.log
        machine.type("wrong")
        machine.press("ret")
        machine.wait_for_text(refusal)
        if tries_left:
            machine.press("ret")
            machine.wait_for_text_gone(refusal)
    machine.wait_for_log("^status: error 03051001")
    machine.wait_for_text(halted)

    machine.press("ret")
    machine.type("admin")
    machine.press("ret")
    screen = machine.screen()
    assert screen.find(refusal) and screen.find(halted) and not screen.find("*****")
    assert "loader:" not in machine.log


def test_a_booted_system_can_neither_read_nor_write_the_password_variable(boot):
    machine = boot(sticks=[{DEFAULT_LOADER: built_application("PryingLoader")}], variables=[timeout(0)])
    for outcome in ("exit succeeded", "read failed", "write failed", "delete failed"):
        machine.wait_for_log(f"^os: {outcome}")
    assert len(machine.variable("OXAQVTSetup")) == 81


# Each command, and what the shell says when the variable is locked; a variable beside the passwords shows that the
# command itself works.
SHELL_WRITES = {
    "delete": ("dmpstore -d {} -guid c811fa38-42c8-4579-a9bb-60e94eddfb34", "Write Protected", lambda data: data is None),
    "overwrite": (
        "setvar {} -guid c811fa38-42c8-4579-a9bb-60e94eddfb34 -bs -nv =" + "00" * 81,
        "Unable to set",
        lambda data: data == bytes(81),
    ),
}


@pytest.mark.parametrize("command", SHELL_WRITES)
@pytest.mark.parametrize("stored", [{"user": "USER1"}, {"administrator": "ADMIN"}], ids=["user only", "administrator only"])
def test_the_shell_can_neither_delete_nor_overwrite_the_passwords(boot, command, stored):
    stored_passwords = passwords(**stored)
    neighbour = Variable("Unlocked", b"kept", stored_passwords.vendor, stored_passwords.attributes)
    machine = boot(variables=[stored_passwords, neighbour, timeout(0)])
    if "user" in stored:
        machine.wait_for_text("Enter Password")
        machine.type("user1\n")
    machine.wait_for_text("Shell>")
    template, refusal, done = SHELL_WRITES[command]
    machine.type(template.format("OXAQVTSetup") + "\n")
    machine.wait_for_text(refusal)
    machine.type(template.format("Unlocked") + "\n")
    machine.wait_until(lambda: done(machine.variable("Unlocked")), "the shell's write beside the passwords")

    machine.power_off()
    assert machine.variable("OXAQVTSetup") == stored_passwords.data
    machine.set_variables(timeout(WAIT_FOR_EVER))
    machine.power_on()
    if "administrator" in stored:
        machine.wait_for_post()
        machine.press("del")
    machine.wait_for_text("Enter Password")


# Variables that the shell may write and that lead to the update utility after a reset, and what the utility shows
# first: the recovery and flash-update boot modes, and the request that setup's own menu makes.
UTILITY_REQUESTS = [
    ("setvar NextBootMode -guid ec87d643-eba4-4bb5-a1e5-3f3e36b20da9 -bs -nv =20", "Storage Device(s)"),
    ("setvar NextBootMode -guid ec87d643-eba4-4bb5-a1e5-3f3e36b20da9 -bs -nv =12", "Update failed!"),
    ("setvar EnterVyxUpdate -guid 96569704-fcf8-4d11-9972-95c0e1ff65b7 -bs -nv =01", "Please select the BIOS update"),
]


def test_from_the_shell_no_variable_opens_the_update_utility_without_the_setup_password(boot):
    machine = boot(variables=[passwords(administrator="ADMIN"), timeout(0)])
    for request, utility in UTILITY_REQUESTS:
        machine.wait_for_text("Shell>")
        machine.type(request + "\n")
        machine.type("reset\n")
        machine.wait_for_text("Enter Password")
        assert not machine.screen().find(utility), request
        machine.type("admin\n")
        machine.wait_for_text(utility)
        machine.power_cycle()
