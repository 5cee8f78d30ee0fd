"""The driver's start on real firmware, seen through a build of it that reports."""

import re

from rig.boot_variables import timeout
from rig.machine import product_probe
from rig.settings import QuietBoot, language, quiet_boot

POST_SCREEN = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"
FORM_BROWSER_2 = "B9D4C360-BCFB-4F9B-9298-53C136982258"
BOOT_LOGO_NOTIFICATION = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"


def test_the_driver_installs_its_protocols_and_shows_its_strings(boot):
    machine = boot(add=[product_probe("EngineProbe")], variables=[language("fr-FR"), quiet_boot(QuietBoot.OFF)])
    machine.wait_for_log("probe: done")
    protocols = re.findall(r"probe: protocol (\S+)", machine.log)
    assert {guid.upper() for guid in protocols} == {POST_SCREEN, FORM_BROWSER_2, BOOT_LOGO_NOTIFICATION}
    lines = machine.screen().console_lines()
    assert lines[10].startswith("    No option to boot to.")
    assert lines[12] == "    Only in English"


def test_a_variable_written_through_the_cache_survives_a_power_cycle(boot):
    machine = boot(add=[product_probe("EngineProbe")], variables=[timeout(41)])
    machine.wait_for_log("cached time-out 41\n.*stored")
    machine.power_off()
    assert machine.variable("Timeout") == timeout(42).data
    machine.power_on()
    machine.wait_for_log("cached time-out 42")


def test_without_setup_data_the_entry_fails_and_the_platform_goes_on(boot):
    machine = boot(add=[product_probe("EngineProbe", with_setup_data=False)])
    assert "success" not in machine.wait_for_log("entry returned (.*)")[1].lower()
    machine.wait_for_text("The setup driver did not start.")
