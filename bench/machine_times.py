"""Times on the flash image in QEMU, in milliseconds.

Those of keys are upper bounds: they include the USB keyboard's polling and the wait for a look at the screen.
"""

import statistics
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

from rig.boot_variables import WAIT_FOR_EVER, timeout
from rig.machine import DEFAULT_LOADER, Machine, built_application

MONITOR_PANEL = (1000, 670)
PANEL_COLOUR = (0x1B, 0x1F, 0x24)
PAGE = (0, 80, 844, 580)
BOOTS = 5


@contextmanager
def running(**options):
    with tempfile.TemporaryDirectory() as folder:
        machine = Machine(Path(folder), **options).power_on()
        try:
            yield machine
        finally:
            machine.power_off()


def milliseconds_until(condition):
    start = time.monotonic()
    while not condition():
        assert time.monotonic() - start < 120, "the machine does not respond"
        time.sleep(0.001)
    return (time.monotonic() - start) * 1000


def key_time(machine, key, shows):
    start = time.monotonic()
    machine.qmp.execute("send-key", keys=[{"type": "qcode", "data": key}], **{"hold-time": 20})
    return (time.monotonic() - start) * 1000 + milliseconds_until(lambda: shows(machine.screen()))


def median_key_time(machine, keys):
    times = []
    for key in keys:
        time.sleep(0.7)  # any slide has ended
        before = machine.screen().image.crop(PAGE).tobytes()
        times.append(key_time(machine, key, lambda screen: screen.image.crop(PAGE).tobytes() != before))
    return statistics.median(times)


def setup_times():
    with running(variables=[timeout(WAIT_FOR_EVER)]) as machine:
        machine.wait_for_post()
        time.sleep(2)  # the boot flow is waiting for a key
        times = {"open": key_time(machine, "delete", lambda screen: screen.pixel(*MONITOR_PANEL) == PANEL_COLOUR)}
        machine.press("right")
        times["focus"] = median_key_time(machine, ["down", "up"] * 8)
        times["option"] = median_key_time(machine, ["kp_add", "kp_subtract"] * 4)
        times["page"] = median_key_time(machine, ["right", "left"] * 4)
        return times


def boot_time(last_line, **options):
    """The quickest of several boots. The first boot of a new flash is not among them, since it makes the variables."""
    disk = {DEFAULT_LOADER: built_application("ReportingLoader")}
    with running(variables=[timeout(0)], disks=[disk], **options) as machine:
        times = []
        for _ in range(1 + BOOTS):
            times.append(milliseconds_until(lambda: last_line in machine.log))
            machine.power_cycle()
        return min(times[1:])


def boot_times():
    """To the boot manager's hand-over without the product, and to a running loader with it."""
    return boot_time("board: no post-screen protocol", remove=["QiroSetup"]), boot_time("loader: option=")
