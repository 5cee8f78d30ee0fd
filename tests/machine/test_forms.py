"""The forms browser against the platform's own drivers, seen through a build of the product that reports."""

import re
from uuid import UUID

from rig.boot_variables import boot_descriptions
from rig.machine import product_probe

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
