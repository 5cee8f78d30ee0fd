#!/usr/bin/python3
"""How long the flash image takes in QEMU, without KVM, to draw setup and to show a key. Build the firmware first.

The times are upper bounds: they include the USB keyboard's polling and the wait for a look at the screen.
"""

import statistics
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path += [str(ROOT), str(ROOT / "tests/machine")]

from rig.boot_variables import WAIT_FOR_EVER, timeout  # noqa: E402
from rig.machine import Machine  # noqa: E402

MONITOR_PANEL = (1000, 670)
PANEL_COLOUR = (0x1B, 0x1F, 0x24)
PAGE = (0, 80, 844, 580)


def milliseconds_until(machine, key, shows):
    start = time.monotonic()
    machine.qmp.execute("send-key", keys=[{"type": "qcode", "data": key}], **{"hold-time": 20})
    while not shows(machine.screen()):
        pass
    return (time.monotonic() - start) * 1000


def key_times(machine, keys):
    for key in keys:
        time.sleep(0.7)  # any slide has ended
        before = machine.screen().image.crop(PAGE).tobytes()
        yield milliseconds_until(machine, key, lambda screen: screen.image.crop(PAGE).tobytes() != before)


def report(name, times):
    times = list(times)
    print(f"{name:24} median {statistics.median(times):4.0f} ms   worst {max(times):4.0f} ms")


def main():
    with tempfile.TemporaryDirectory() as folder:
        machine = Machine(Path(folder), variables=[timeout(WAIT_FOR_EVER)]).power_on()
        try:
            machine.wait_for_post()
            time.sleep(2)  # the boot flow is waiting for a key
            drawn = milliseconds_until(machine, "delete", lambda screen: screen.pixel(*MONITOR_PANEL) == PANEL_COLOUR)
            report("DEL to setup drawn", [drawn])
            machine.press("right")
            report("moving the focus", key_times(machine, ["down", "up"] * 8))
            report("changing an option", key_times(machine, ["kp_add", "kp_subtract"] * 4))
            report("switching the page", key_times(machine, ["right", "left"] * 4))
        finally:
            machine.power_off()


if __name__ == "__main__":
    main()
