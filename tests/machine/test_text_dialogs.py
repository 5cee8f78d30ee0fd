"""The text-mode dialogs that other drivers use, and the password prompt at power-on."""

import struct
import subprocess
from uuid import UUID

import numpy
import pytest
from rig.boot_variables import WAIT_FOR_EVER, timeout
from rig.machine import DEFAULT_LOADER, MEMTEST86, SYSTEMD_BOOT, built_application
from rig.settings import language, passwords
from test_advanced_mode import OVMF_PLATFORM_VENDOR
from tools.flashimage.variables import BOOT_SERVICE_ACCESS, NON_VOLATILE, Variable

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


def test_enter_tapped_through_the_power_on_box_spends_no_try(boot):
    machine = boot(sticks=[LOADER_STICK], variables=[passwords(user="USER1"), timeout(0)])
    taps_after_the_box = 0
    while taps_after_the_box < 24:  # six seconds once it shows
        machine.press_unread("ret", interval=0.25)
        if taps_after_the_box or machine.screen().find("Enter Password"):
            taps_after_the_box += 1
    screen = machine.screen()
    assert screen.find("Enter Password") and not screen.find("Invalid Password")
    assert "error 03051001" not in machine.log
    machine.type("user1\n")
    machine.wait_for_log("^loader:")


def test_a_password_typed_as_the_box_appears_is_kept_whole(locked):
    machine = locked()
    machine.press_unread(*"user1")
    machine.wait_for_text("*****")
    machine.press("ret")
    machine.wait_for_log("^loader:")


def test_the_administrator_password_lets_the_request_reach_setup(locked):
    machine = locked(SETUP_REQUEST)
    machine.type("admin")
    machine.press("ret")
    machine.wait_for_log(SETUP_ENTERED)
    machine.wait_for_text("Advanced")


NEEDS_ADMINISTRATOR = "Setup and the boot menu need the administrator password."
# The box breaks its lines there.
SHELL_REFUSED = "UEFI Shell could not start: Secure Boot"


@pytest.mark.parametrize("password, loader", [("user1", SYSTEMD_BOOT), ("admin", MEMTEST86)],
                         ids=["user, systemd-boot", "administrator, memtest86+"])
def test_under_secure_boot_with_nothing_admitted_the_failures_are_told(boot, password, loader):
    """The stick's unsigned loader is refused as it loads, and the built-in shell as it starts."""
    stick = {DEFAULT_LOADER: loader}
    machine = boot(sticks=[stick], variables=[passwords(user="USER1", administrator="ADMIN"), timeout(0)],
                   secure_boot=True)
    machine.wait_for_text("Enter Password")
    machine.type(password + "\n")
    machine.wait_for_text("Secure Boot Violation")
    machine.press("enter")
    machine.wait_for_text(SHELL_REFUSED)
    machine.wait_for_text("UEFI: USB drive (64MB) could not start:")
    machine.screen().save(machine.folder / "failed.png")
    # Nothing is tried again while the box waits.
    assert machine.log.count("error 03051003") == 1
    if password == "admin":
        machine.press("enter")
        machine.wait_for_text("Hardware Monitor")
    else:
        assert machine.screen().find("Setup and the boot menu need the")
        machine.press("enter")
        machine.wait_for_text_gone(SHELL_REFUSED)
        machine.wait_for_text("Secure Boot Violation")
        machine.press("enter")
        machine.wait_for_text(SHELL_REFUSED)
        assert machine.log.count("error 03051003") == 2


@pytest.mark.parametrize("key", ["del", "f2", "f8"])
def test_the_user_password_opens_neither_setup_nor_the_boot_menu_and_says_so(boot, key):
    machine = boot(variables=[passwords(user="USER1", administrator="ADMIN"), timeout(WAIT_FOR_EVER)])
    machine.wait_for_text("Enter Password")
    machine.type("user1\n")
    machine.wait_for_text(PROMPT)
    assert not machine.screen().find(NEEDS_ADMINISTRATOR)
    machine.press(key)
    machine.wait_for_text(NEEDS_ADMINISTRATOR)
    machine.screen().save(machine.folder / "refused.png")
    assert "progress 03050007" not in machine.log and "progress 03051001" not in machine.log


def lit_centre(screen):
    """The middle of what is not black."""
    rows, columns = numpy.nonzero(screen.pixels.any(axis=2))
    return (columns.min() + columns.max()) / 2, (rows.min() + rows.max()) / 2


# The console lays its grid out for the resolution that OVMF started with, and setup prefers another.
@pytest.mark.parametrize("preferred", [struct.pack("<II", 800, 600), b""], ids=["800x600 saved", "never saved"])
def test_the_setup_password_box_is_centred_on_the_screen(boot, preferred):
    resolution = Variable("PlatformConfig", preferred, OVMF_PLATFORM_VENDOR, NON_VOLATILE | BOOT_SERVICE_ACCESS)
    machine = boot(variables=[resolution, passwords(administrator="ADMIN"), timeout(WAIT_FOR_EVER)])
    machine.wait_for_post()
    machine.press("del")
    screen = machine.wait_for_screen(lambda screen: screen.find("Enter Password") and screen, "the password box")
    screen.save(machine.folder / "password.png")
    x, y = lit_centre(screen)
    # Within a cell or two of the console's 8 x 19 pixels.
    assert abs(x - screen.width / 2) <= 16 and abs(y - screen.height / 2) <= 38, (x, y, screen.width, screen.height)
    machine.type("admin\n")
    machine.wait_for_text("Hardware Monitor")
    assert machine.screen().width == 1024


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


# The variables of the lock, with their attributes as setvar writes them, and a value of their size; the last one holds
# the lock.
LOCKED = [
    ("OXAQVTSetup", "c811fa38-42c8-4579-a9bb-60e94eddfb34", "-bs -nv", 81),
    ("CheckUserPSW", "ef08280a-bc68-491b-ab3b-592562dae583", "-bs -nv", 1),
    ("PasswordsLocked", "2b7e4c19-d3a6-4f85-9e02-6c81a5f4d37b", "-bs", 1),
]
# Each command, and what the shell says when the variable is locked.
SHELL_WRITES = {
    "delete": ("dmpstore -d {name} -guid {guid}", "Write Protected"),
    "write zeros": ("setvar {name} -guid {guid} {attributes} ={zeros}", "Unable to set"),
    "write with other attributes": ("setvar {name} -guid {guid} {attributes} -rt ={zeros}", "Unable to set"),
}


def shell_command(command, name, guid, attributes, size):
    return SHELL_WRITES[command][0].format(name=name, guid=guid, attributes=attributes, zeros="00" * size) + "\n"


def refused(machine, line, refusal):
    machine.type(line)
    machine.wait_for_text(refusal)
    machine.type("cls\n")
    machine.wait_for_text_gone(refusal)


@pytest.mark.parametrize("stored", [{"user": "USER1"}, {"administrator": "ADMIN"}], ids=["user only", "administrator only"])
def test_the_shell_can_neither_delete_nor_overwrite_the_passwords_and_their_lock(boot, stored):
    stored_passwords = passwords(**stored)
    neighbour = Variable("Unlocked", b"kept", stored_passwords.vendor, stored_passwords.attributes)
    machine = boot(variables=[stored_passwords, neighbour, timeout(0)])
    if "user" in stored:
        machine.wait_for_text("Enter Password")
        machine.type("user1\n")
    machine.wait_for_text("Shell>")
    for name, guid, attributes, size in LOCKED:
        for command, (_, refusal) in SHELL_WRITES.items():
            refused(machine, shell_command(command, name, guid, attributes, size), refusal)
    # The lock held through every write to it, and a variable beside the passwords shows that the commands work.
    refused(machine, shell_command("delete", *LOCKED[0]), "Write Protected")
    machine.type(shell_command("write zeros", "Unlocked", LOCKED[0][1], "-bs -nv", 4))
    machine.wait_until(lambda: machine.variable("Unlocked") == bytes(4), "the shell's write beside the passwords")
    machine.type(shell_command("delete", "Unlocked", LOCKED[0][1], "", 0))
    machine.wait_until(lambda: machine.variable("Unlocked") is None, "the shell's delete beside the passwords")

    machine.power_off()
    assert machine.variable("OXAQVTSetup") == stored_passwords.data
    assert machine.variable("CheckUserPSW") == b"\1"
    machine.set_variables(timeout(WAIT_FOR_EVER))
    machine.power_on()
    if "administrator" in stored:
        machine.wait_for_post()
        machine.press("del")
    machine.wait_for_text("Enter Password")


# Variables that the shell may write and that lead to the update utility after a reset, and what the utility shows
# first: the recovery and flash-update boot modes, and the request that setup's own menu makes.
UTILITY_REQUESTS = [
    ("setvar NextBootMode -guid ec87d643-eba4-4bb5-a1e5-3f3e36b20da9 -bs -nv =20", "The last BIOS update did not finish."),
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


SPOILER_VENDOR = UUID("1D6C2B8E-4F37-4A90-8E15-B2C7D9A03F64")
LOCK = UUID(LOCKED[-1][1])
PKCS7_CERTIFICATE = UUID("4AAFD29D-68DF-49EE-8AA9-347D375665A7")
WIN_CERT_REVISION, WIN_CERT_TYPE_EFI_GUID = 0x0200, 0x0EF1
TIME_BASED_AUTHENTICATED_WRITE = 0x20


def without_content_info(der):
    """The SignedData inside a PKCS #7 ContentInfo, which the variable store wants bare."""

    def skip_header(offset):
        length = der[offset + 1]
        if length & 0x80:
            count = length & 0x7F
            return offset + 2 + count, int.from_bytes(der[offset + 2 : offset + 2 + count], "big")
        return offset + 2, length

    body, _ = skip_header(0)
    oid, oid_length = skip_header(body)
    signed_data, _ = skip_header(oid + oid_length)
    return der[signed_data:]


def signed_lock_write(folder):
    """PasswordsLocked = 0 as a time-based authenticated write, signed with a key of its own, which the variable store
    takes from anyone for a variable that does not exist yet."""
    time_stamp = struct.pack("<HBBBBBBIhBB", 2026, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0)
    value = b"\0"
    attributes = BOOT_SERVICE_ACCESS | TIME_BASED_AUTHENTICATED_WRITE
    content = folder / "content.bin"
    content.write_bytes("PasswordsLocked".encode("utf-16-le") + LOCK.bytes_le + struct.pack("<I", attributes)
                        + time_stamp + value)
    key, certificate, signature = folder / "key.pem", folder / "certificate.pem", folder / "signature.der"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Spoiler", "-days", "1",
                    "-keyout", key, "-out", certificate], check=True, capture_output=True)
    subprocess.run(["openssl", "smime", "-sign", "-binary", "-noattr", "-md", "sha256", "-outform", "DER",
                    "-signer", certificate, "-inkey", key, "-in", content, "-out", signature], check=True)
    signed_data = without_content_info(signature.read_bytes())
    header = struct.pack("<IHH", 24 + len(signed_data), WIN_CERT_REVISION, WIN_CERT_TYPE_EFI_GUID)
    write = time_stamp + header + PKCS7_CERTIFICATE.bytes_le + signed_data + value
    return Variable("SignedWrite", write, SPOILER_VENDOR)


def test_a_driver_option_cannot_take_the_lock_over_before_the_machine_is_handed_over(boot, tmp_path):
    machine = boot(sticks=[{"spoiler.efi": built_application("LockSpoiler")}],
                   variables=[passwords(administrator="ADMIN"), signed_lock_write(tmp_path), timeout(0)])
    machine.wait_for_text("Shell>")
    machine.type("bcfg driver add 0 fs0:\\spoiler.efi Spoiler\n")
    machine.wait_until(lambda: machine.variable("Driver0000") and machine.variable("DriverOrder"),
                       "the driver option and its order in the flash")
    machine.power_cycle()
    assert machine.wait_for_log("^spoiler: (.*)").group(1) != "EFI_SUCCESS"
    machine.wait_for_text("Shell>")
    refused(machine, shell_command("delete", *LOCKED[0]), "Write Protected")
    assert "could not be locked" not in machine.log
