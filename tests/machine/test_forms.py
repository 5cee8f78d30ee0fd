"""The forms browser against the platform's own drivers, seen through a build of the product that reports."""

import re

from rig.boot_variables import boot_descriptions
from rig.machine import product_probe

NORMAL, SUPPRESSED, GRAYED_OUT = "0", "1", "3"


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
    assert questions["Configured"] == ("Disabled", NORMAL)
    assert questions["Attempt Secure Boot"] == ("Disabled", GRAYED_OUT)
    assert "UEFI HTTP" not in boot_descriptions(machine)
    machine.power_cycle()
    _, questions = report(machine)
    assert questions["DAD Transmit Count"] == ("6", NORMAL)
    assert questions["Configured"] == ("Enabled", NORMAL)
