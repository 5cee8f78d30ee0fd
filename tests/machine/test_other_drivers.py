"""The graphical setup beside other drivers: OVMF's own, which draw on the console, and iPXE's option ROM."""

import struct

import numpy
import pytest

from rig.boot_variables import WAIT_FOR_EVER, timeout
from rig.settings import ENGINE_SETTINGS
from test_advanced_mode import OUT_OF_THE_WAY, OVMF_PLATFORM_VENDOR, PAGE, TABS, at_rest, click, enter_setup, wait_for_value
from test_forms import IP4_CONFIG
from test_outside_drivers import add_ipxe_driver_option, driver_of_rom, open_other_drivers
from tools.flashimage.variables import Variable

# Below the clock and left of the sensors, which change by themselves.
STILL_PART = (slice(TABS.top, None), slice(0, TABS.right))

IPXE_MAC = "52:54:00:12:34:57"
IPXE_CARDS = [("e1000", "efi-e1000.rom"), ("rtl8139", "efi-rtl8139.rom")]
# The byte of the boot logo's setting in the variable of the passwords, and its value for Disabled.
QUIET_BOOT, OFF = 80, 0


def ipxe_card(device, rom, mac=IPXE_MAC, network=None):
    """A second network card that carries iPXE's option ROM."""
    network = network or device
    return ["-netdev", f"user,id={network},restrict=on",
            "-device", f"{device},romfile=/usr/lib/ipxe/qemu/{rom},netdev={network},mac={mac}"]


# On the help panel, where the pointer changes nothing but its own place.
RESTING = (500, 650)


def pointer_away(screen, plain):
    """Whether the place where the pointer rests looks as it does without the pointer."""
    x, y = RESTING
    near = (slice(y, y + 16), slice(x, x + 10))
    return numpy.array_equal(screen.pixels[near], plain.pixels[near])


def looks_as_before(machine, before, what, parts=(STILL_PART,)):
    machine.wait_for_screen(
        lambda screen: all(numpy.array_equal(screen.pixels[part], before.pixels[part]) for part in parts), what)


# The form set, the keys that reach the row, its help, what the other driver draws, where the user clicks meanwhile, and
# the keys that close it. The clicks fall on tabs of the frame that lie under the other driver's screen.
DRAWN_OVER = [
    ("RAM Disk Configuration", ["down"] * 3, "Create a RAM disk from a given file.", "File Explorer", [(658, 94)],
     ["esc"]),
    ("RAM Disk Configuration", ["down"] * 3, "Create a RAM disk from a given file.", "File Explorer",
     [(200, 90), (400, 300)], ["esc"]),
    ("Secure Boot Configuration", ["end"], "Enroll keys with data from default variables", "INFO", [(658, 94)],
     ["right", "enter"]),
]


@pytest.mark.parametrize("form_set, keys, help_text, drawn, clicks, closing", DRAWN_OVER,
                         ids=["file explorer, exit tab", "file explorer, main tab", "popup"])
def test_the_screen_is_whole_again_after_another_driver_draws_on_it(boot, form_set, keys, help_text, drawn, clicks,
                                                                    closing):
    machine = enter_setup(boot, sticks=[{"disk.img": bytes(4096)}])
    click(machine, "Advanced", TABS)
    machine.press("end")
    click(machine, form_set)
    machine.press(*keys)
    machine.wait_for_text(help_text)
    plain = machine.screen()
    machine.move(RESTING)
    before = machine.wait_for_screen(lambda screen: not pointer_away(screen, plain) and screen, "the pointer on the help")
    machine.move(OUT_OF_THE_WAY)
    machine.wait_for_screen(lambda screen: pointer_away(screen, plain), "the pointer out of the way")

    machine.press("enter")
    machine.wait_for_text(drawn)
    for place in clicks:
        machine.click(place)
    # The clicks go, but the pointer is drawn where it was left.
    machine.move(RESTING)
    machine.wait_for_text(drawn)
    machine.press(*closing)
    looks_as_before(machine, before, f"the page as it was before {drawn}, with the pointer on the help")


def focus_create_from_file(machine):
    """Focuses the RAM disk row that opens OVMF's File Explorer, and returns the screen at rest."""
    click(machine, "Advanced", TABS)
    machine.press("end")
    click(machine, "RAM Disk Configuration")
    machine.press("down", "down", "down")
    machine.wait_for_text("Create a RAM disk from a given file.")
    return machine.screen()


# Without a saved resolution OVMF starts its console at 800x600.
@pytest.mark.parametrize("saved, width, height", [(True, 800, 600), (True, 640, 480), (False, 800, 600)],
                         ids=["800x600", "640x480", "never saved"])
def test_ovmfs_file_explorer_fills_the_screen_when_ovmf_prefers_another_resolution(boot, saved, width, height):
    stored = struct.pack("<II", width, height) if saved else b""
    preferred = Variable("PlatformConfig", stored, OVMF_PLATFORM_VENDOR, 3)
    machine = enter_setup(boot, variables=[preferred], sticks=[{"disk.img": bytes(4096)}])
    before = focus_create_from_file(machine)
    assert (before.width, before.height) == (1024, 768)

    machine.press("enter")
    explorer = machine.wait_for_screen(lambda screen: screen.find("File Explorer") and screen, "the File Explorer")
    explorer.save(machine.folder / "explorer.png")
    assert (explorer.width, explorer.height) == (width, height)
    assert not explorer.find("Hardware Monitor")
    machine.press("esc")
    looks_as_before(machine, before, "the page as it was before the File Explorer")


def test_the_frame_is_whole_again_after_a_file_is_chosen_in_ovmfs_file_explorer(boot):
    machine = enter_setup(boot, sticks=[{"disk.img": bytes(4096)}])
    before = focus_create_from_file(machine)

    machine.press("enter")
    machine.wait_for_text("File Explorer")
    machine.press("enter")
    machine.wait_for_text("disk.img")
    # Below the entries that make a file or a folder, and a blank line.
    machine.press("down", "down", "down", "enter")
    machine.wait_for_text("RAM Disk 0:", PAGE)
    # The new disk's row moves the rows below it down.
    above_the_list = (slice(TABS.top, PAGE.top + 160), slice(0, TABS.right))
    below_the_page = (slice(PAGE.bottom, None), slice(0, TABS.right))
    looks_as_before(machine, before, "the frame as it was before the File Explorer", [above_the_list, below_the_page])


def ipxe_cards(*cards):
    """iPXE's cards beside the platform's own, with the addresses that follow its 52:54:00:12:34:56."""
    return [argument for number, (device, rom) in enumerate(cards)
            for argument in ipxe_card(device, rom, f"52:54:00:12:34:{0x57 + number:02x}", f"card{number}")]


def fill_in_dns_domain(machine, form_set, text):
    click(machine, "Advanced", TABS)
    machine.press("end")
    click(machine, form_set)
    machine.click(machine.screen().row_of(at_rest(machine, "DNS domain")))
    machine.type(text)
    machine.press("enter", "esc")
    at_rest(machine, form_set)


def quiet_boot_mode(machine):
    return machine.variable("OXAQVTSetup", ENGINE_SETTINGS)[QUIET_BOOT]


# iPXE keeps no settings of its own and refuses every save of them.
@pytest.mark.parametrize("cards", [IPXE_CARDS[:1], IPXE_CARDS], ids=["one card", "two models"])
def test_a_save_that_ipxe_refuses_names_each_card_and_writes_and_drops_the_rest(boot, cards):
    machine = enter_setup(boot, qemu_arguments=ipxe_cards(*cards))
    form_sets = [f"iPXE (52:54:00:12:34:{0x57 + number:02X})" for number in range(len(cards))]
    for form_set in form_sets:
        fill_in_dns_domain(machine, form_set, "x.example")
    click(machine, "Boot", TABS)
    click(machine, "Boot Logo Display")
    machine.press("enter", "up", "up", "enter")
    wait_for_value(machine, "Boot Logo Display", "Disabled")

    machine.press("f10")
    machine.wait_for_text("Boot Logo Display [Auto]->[Disabled]")
    machine.press("enter")
    machine.wait_for_text("These could not be saved and are still changed:")
    # One message names every card, though the lines may break inside a name.
    for form_set in form_sets:
        machine.wait_for_text(form_set[6:-1])
    machine.wait_for_text("Your other changes")
    machine.screen().save(machine.folder / "not-saved.png")
    assert quiet_boot_mode(machine) == OFF
    machine.press("enter")
    machine.wait_for_text_gone("could not be saved")

    machine.press("f10")
    for form_set in form_sets:
        machine.wait_for_text(f"DNS domain ({form_set[6:-1]}) []->[x.example]")
    assert not machine.screen().find("Boot Logo Display [Auto]")
    machine.screen().save(machine.folder / "still-changed.png")
    machine.press("esc")
    machine.wait_for_text_gone("Save & reset")
    click(machine, "Exit", TABS)
    click(machine, "Discard Changes & Reset")
    machine.click(machine.wait_for_text("Ok"))
    machine.wait_for_post()
    machine.press("del")
    machine.wait_for_text("Hardware Monitor")
    machine.press("f10")
    machine.wait_for_text("You have not made any changes to the BIOS settings.")
    assert quiet_boot_mode(machine) == OFF


# The user defaults are the board's settings; iPXE's cards keep none of their own.
@pytest.mark.parametrize("cards", [IPXE_CARDS[:1], IPXE_CARDS], ids=["one card", "two models"])
def test_user_defaults_save_and_come_back_beside_ipxes_cards(boot, cards):
    machine = enter_setup(boot, qemu_arguments=ipxe_cards(*cards))
    click(machine, "Exit", TABS)
    click(machine, "Restore User Defaults")
    machine.wait_for_text("No user defaults are saved.")
    machine.screen().save(machine.folder / "none-saved.png")
    machine.press("enter")
    machine.wait_for_text_gone("No user defaults are saved.")

    click(machine, "Boot", TABS)
    click(machine, "Boot Logo Display")
    machine.press("enter", "up", "up", "enter")
    wait_for_value(machine, "Boot Logo Display", "Disabled")
    click(machine, "Exit", TABS)
    click(machine, "Save as User Defaults")
    click(machine, "Ok")
    machine.wait_until(lambda: machine.variable("UserDefaults") or machine.screen().find("could not be saved"),
                       "the user defaults in the flash or a message")
    assert not machine.screen().find("could not be saved")
    machine.press("f2")
    click(machine, "Ok")
    click(machine, "Boot", TABS)
    wait_for_value(machine, "Boot Logo Display", "Auto")

    click(machine, "Exit", TABS)
    click(machine, "Restore User Defaults")
    click(machine, "Ok")
    machine.press("f10")
    machine.wait_for_text("Boot Logo Display [Auto]->[Disabled]")
    machine.screen().save(machine.folder / "restored.png")
    machine.press("enter")
    machine.wait_for_post()
    assert quiet_boot_mode(machine) == OFF
    machine.press("del")
    click(machine, "Boot", TABS)
    wait_for_value(machine, "Boot Logo Display", "Disabled")


# iPXE makes a form set of its own for each card, and names the card in its title.
@pytest.mark.parametrize("device, rom", [IPXE_CARDS[0], ("virtio-net-pci", "efi-virtio.rom")])
def test_each_row_of_ipxes_forms_names_its_card_as_its_title_does(boot, device, rom):
    machine = enter_setup(boot, qemu_arguments=ipxe_cards((device, rom), (device, rom)))
    cards = {f"52:54:00:12:34:{0x57 + number:02X}": domain for number, domain in enumerate(["bb.lan", "cc.lan"])}
    for card, domain in cards.items():
        fill_in_dns_domain(machine, f"iPXE ({card})", domain)
    machine.press("f10")
    for card, domain in cards.items():
        machine.wait_for_text(f"DNS domain ({card}) []->[{domain}]")
    machine.screen().save(machine.folder / "change-list.png")


@pytest.mark.parametrize("device, rom", IPXE_CARDS)
def test_the_network_forms_of_two_cards_are_told_apart_by_their_address(boot, device, rom):
    # iPXE writes the address into its title in lower case; setup shows every address in upper case.
    mac = "52:54:00:AB:CD:EF"
    machine = enter_setup(boot, qemu_arguments=ipxe_card(device, rom, mac.lower()))
    click(machine, "Advanced", TABS)
    machine.press("end")
    at_rest(machine, f"iPXE ({mac})")
    for title in ["VLAN Configuration", "IPv4 Network Configuration", "IPv6 Network Configuration",
                  "HTTP Boot Configuration"]:
        for each in ["52:54:00:12:34:56", mac]:
            assert machine.screen().find(f"{title} ({each})", PAGE), (title, each)
    click(machine, f"IPv4 Network Configuration ({mac})")
    machine.wait_for_text(f"Advanced \\ IPv4 Network Configuration ({mac})", PAGE)
    machine.screen().save(machine.folder / "way-to-the-card.png")


def create_raw_ram_disk(machine, number):
    click(machine, "Create raw")
    click(machine, "Create & Exit")
    at_rest(machine, f"RAM Disk {number}:")


def has_focus(machine, text):
    """Whether the row of the text has the focus's band, which the empty part of the page lacks."""
    box = at_rest(machine, text)
    screen = machine.screen()
    return screen.pixel(PAGE.left + 14, box.centre[1]) != screen.pixel(PAGE.left + 14, PAGE.bottom - 10)


def test_the_ram_disk_rows_show_what_the_driver_holds_after_one_is_removed(boot):
    machine = enter_setup(boot)
    click(machine, "Advanced", TABS)
    machine.press("end")
    click(machine, "RAM Disk Configuration")
    create_raw_ram_disk(machine, 0)
    create_raw_ram_disk(machine, 1)

    click(machine, "On", machine.screen().row_of(at_rest(machine, "RAM Disk 0:")))
    click(machine, "Remove selected RAM disk(s).")
    machine.wait_for_text_gone("RAM Disk 1:", PAGE)
    assert has_focus(machine, "Remove selected RAM disk(s).")

    # Had the row kept the On of the disk that went, choosing On would change nothing, and the driver keep the disk.
    click(machine, "On", machine.screen().row_of(at_rest(machine, "RAM Disk 0:")))
    click(machine, "Remove selected RAM disk(s).")
    machine.wait_for_text_gone("RAM Disk 0:", PAGE)


def expect_no_changes(machine):
    machine.press("f10")
    machine.wait_for_text("You have not made any changes to the BIOS settings.")


def network_settings(machine):
    return [machine.variable(mac, IP4_CONFIG) for mac in ["525400123456", "525400123457"]]


# Each card's forms of the platform's network stack have the same form set and stores as the other card's.
@pytest.mark.parametrize("device, rom", IPXE_CARDS + [("virtio-net-pci", "efi-virtio.rom")])
def test_two_bound_cards_are_no_change_and_ok_leaves_each_cards_settings_as_they_were(boot, device, rom):
    machine = enter_setup(boot, qemu_arguments=ipxe_card(device, rom))
    before = network_settings(machine)
    expect_no_changes(machine)
    machine.press("enter")
    machine.wait_for_post()
    assert network_settings(machine) == before
    machine.press("del")
    machine.wait_for_text("Hardware Monitor")
    expect_no_changes(machine)


def test_a_second_card_whose_driver_a_driver_option_starts_is_no_change(boot):
    card = ["-netdev", "user,id=second,restrict=on", "-device", f"e1000,romfile=,netdev=second,mac={IPXE_MAC}"]
    machine = boot(sticks=[{"ipxe.efi": driver_of_rom("efi-e1000.rom")}], variables=[timeout(0)],
                   qemu_arguments=card)
    add_ipxe_driver_option(machine)
    machine.power_off()
    machine.set_variables(timeout(WAIT_FOR_EVER))
    machine.power_on()
    open_other_drivers(machine, f"iPXE ({IPXE_MAC})")
    expect_no_changes(machine)
