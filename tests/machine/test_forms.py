"""The forms browser against the platform's own drivers, seen through a build of the product that reports."""

import re
from uuid import UUID

from rig.boot_variables import boot_descriptions
from rig.machine import product_probe
from test_advanced_mode import PAGE, TABS, at_rest, click, enter_setup, wait_for_value

NORMAL, SUPPRESSED, GRAYED_OUT = "0", "1", "3"
MAC_ADDRESS = "525400123456"
IP4_CONFIG = UUID("5B446ED1-E30B-4FAA-871A-3654ECA36080")
DHCP_POLICY = (1).to_bytes(4, "little")


def report(machine):
    """The form sets, and for each prompt the value and state of its first question."""
    assert machine.wait_for_log(r"probe: saved, (\w+)\s")[1] == "EFI_SUCCESS"
    log = machine.log
    questions = re.findall(r"probe: question \[(.*)\] \[(.*)\] (\d)", log)
    return re.findall(r"probe: form set \[(.*)\]", log), {prompt: tuple(rest) for prompt, *rest in reversed(questions)}


def test_the_platforms_form_sets_load_and_read_their_values(boot):
    form_sets, questions = report(boot(add=[product_probe("FormsProbe")], secure_boot=True))
    wanted = ["OVMF Platform", "Secure Boot", "RAM Disk", "iSCSI", "IPv4 Network", "IPv6 Network"]
    assert set(form_sets) >= {f"{name} Configuration" for name in wanted}
    assert len(set(form_sets)) == len(form_sets)
    assert questions["System Name"] == ("Desktop", NORMAL)
    assert questions["Attempt Secure Boot"] == ("Enabled", NORMAL)
    assert questions["Size (Hex):"] == ("4096", NORMAL)
    assert questions["Interface ID"] == ("50:54:0:FF:FE:12:34:56", NORMAL)
    assert questions["Local IP Address"] == ("", SUPPRESSED)


def test_changes_are_stored_by_the_platforms_drivers_and_nothing_else_is(boot):
    machine = boot(add=[product_probe("FormsProbe")])
    _, questions = report(machine)
    assert questions["DAD Transmit Count"] == ("1", NORMAL)
    assert questions["Attempt Secure Boot"] == ("Disabled", GRAYED_OUT)
    assert "UEFI HTTP" not in boot_descriptions(machine)
    assert machine.variable(MAC_ADDRESS, IP4_CONFIG).endswith(DHCP_POLICY)
    machine.power_cycle()
    _, questions = report(machine)
    assert questions["DAD Transmit Count"] == ("6", NORMAL)


def focus_field(machine, prompt):
    """Clicks the box of a value, which brings the focus and leaves the value selected."""
    label = at_rest(machine, prompt)
    machine.click((label.right + 300, (label.top + label.bottom) // 2))
    machine.move((600, 20))


def test_typing_into_ovmfs_ipv4_form_replaces_the_address_or_goes_where_the_caret_is(boot):
    machine = enter_setup(boot)
    click(machine, "Advanced", TABS)
    machine.press("end")
    click(machine, "IPv4 Network Configuration")
    configured = at_rest(machine, "Configured")
    click(machine, "On", machine.screen().row_of(configured))
    wait_for_value(machine, "Enable DHCP", "Off")

    # Each second address is typed with a slip, and mended by going back to it.
    for prompt, first, typed, back, mend, second in [
        ("Local IP Address", "192.168.100.200", "10.0.2.5", 1, "1", "10.0.2.15"),
        ("Local NetMask", "255.255.0.0", "255.255.25.0", 2, "5", "255.255.255.0"),
        ("Local Gateway", "192.168.100.1", "10.0.22", 1, ".", "10.0.2.2"),
    ]:
        focus_field(machine, prompt)
        machine.type(first + "\n")
        wait_for_value(machine, prompt, first)
        focus_field(machine, prompt)
        machine.type(typed)
        machine.press(*["left"] * back)
        machine.type(mend)
        machine.screen().save(machine.folder / f"caret-{prompt.split()[-1]}.png")
        machine.press("enter")
        wait_for_value(machine, prompt, second)
        assert not machine.screen().find(first, PAGE)
