"""Times on the flash image in QEMU, in milliseconds.

Those of keys are upper bounds: they include the platform's polling of the USB keyboard, which is most of a focus move.
"""

import io
import mmap
import statistics
import subprocess
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

from PIL import Image
from rig.boot_variables import WAIT_FOR_EVER, timeout
from rig.machine import DEFAULT_LOADER, Machine, built_application, built_file, raw_file
from rig.settings import QuietBoot, quiet_boot
from tools.flashimage.files import SectionType

MONITOR_PANEL = (1000, 670)
PANEL_COLOUR = (0x1B, 0x1F, 0x24)
PAGE = (0, 80, 844, 580)
TAB_TEXT_LINE = 95
PIXEL_SIZE = 4
BOOTS = 6
VISITS = 3


@contextmanager
def new_machine(**options):
    with tempfile.TemporaryDirectory() as folder:
        machine = Machine(Path(folder), **options)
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


class FrameBuffer:
    """The screen, read from the machine's shared memory. A screendump would take 10 ms and hold the machine up."""

    def __init__(self, memory_file, image):
        self._memory = mmap.mmap(memory_file.fileno(), 0, prot=mmap.PROT_READ)
        self._pitch = image.width * PIXEL_SIZE
        greens = image.crop((0, TAB_TEXT_LINE, PAGE[2], TAB_TEXT_LINE + 1)).getchannel("G").tobytes()
        # Unlike the driver's own copy of the picture, the device's starts on a page.
        pages = range(0, len(self._memory), mmap.PAGESIZE)
        (self._start,) = (start for start in pages if self._line(start, TAB_TEXT_LINE)[1::PIXEL_SIZE] == greens)

    def _line(self, start, y):
        start += y * self._pitch
        return self._memory[start + PAGE[0] * PIXEL_SIZE : start + PAGE[2] * PIXEL_SIZE]

    def page(self):
        return [self._line(self._start, y) for y in range(PAGE[1], PAGE[3], 4)]


def key_time(machine, key, shows):
    start = time.monotonic()
    machine.qmp.execute("send-key", keys=[{"type": "qcode", "data": key}], **{"hold-time": 20})
    return (time.monotonic() - start) * 1000 + milliseconds_until(shows)


def median_key_time(machine, screen, keys):
    times = []
    for key in keys:
        time.sleep(0.6)  # any slide has ended
        before = screen.page()
        times.append(key_time(machine, key, lambda: screen.page() != before))
    return statistics.median(times)


def time_one_visit():
    keys = {"focus": ["down", "up"], "option": ["kp_add", "kp_subtract"], "page": ["right", "left"]}
    with tempfile.NamedTemporaryFile() as memory:
        shared = ["-object", f"memory-backend-file,id=ram,size=512M,share=on,mem-path={memory.name}"]
        shared += ["-machine", "memory-backend=ram"]
        with new_machine(variables=[timeout(WAIT_FOR_EVER)], qemu_arguments=shared) as machine:
            machine.power_on().wait_for_post()
            time.sleep(2)  # the boot flow is waiting for a key
            opened = key_time(machine, "delete", lambda: machine.screen().pixel(*MONITOR_PANEL) == PANEL_COLOUR)
            machine.press("right")
            time.sleep(1)
            screen = FrameBuffer(memory, machine.screen().image)
            return {"open": opened} | {name: median_key_time(machine, screen, keys[name] * 4) for name in keys}


def setup_times():
    """Each figure from the quickest of several boots, since other load on the host only ever adds."""
    visits = [time_one_visit() for _ in range(VISITS)]
    return {name: min(times[name] for times in visits) for name in visits[0]}


def boot_time(machine, last_line):
    machine.power_on()
    elapsed = milliseconds_until(lambda: last_line in machine.log)
    machine.power_off()
    return elapsed


def boot_times():
    """To the boot manager's hand-over without the product, and to a running loader with it: the quickest of each.

    The two take turns, so that they meet the same load on the host. The first boot of a new flash does not count,
    since it makes the variables.
    """
    options = {"variables": [timeout(0)], "disks": [{DEFAULT_LOADER: built_application("ReportingLoader")}]}
    with new_machine(remove=["QiroSetup"], **options) as bare, new_machine(**options) as whole:
        pairs = [
            (boot_time(bare, "board: no post-screen protocol"), boot_time(whole, "loader: option="))
            for _ in range(1 + BOOTS)
        ]
        return map(min, zip(*pairs[1:]))


def large_logos():
    """The board's logo blown up to 4000 x 3000, as cjpeg writes it and as a bitmap of 1 bit to the pixel.

    Nothing deeper fits the board volume at that size.
    """
    small = Image.open(io.BytesIO(built_file("BootLogo").section(SectionType.RAW))).convert("RGB")
    large = small.resize((4000, 3000))
    ppm, bmp = io.BytesIO(), io.BytesIO()
    large.save(ppm, "PPM")
    large.convert("1").save(bmp, "BMP")
    jpeg = subprocess.run(["cjpeg"], input=ppm.getvalue(), stdout=subprocess.PIPE, check=True).stdout
    return {"JPEG": jpeg, "BMP": bmp.getvalue()}


def logo_delay():
    """What a 4000 x 3000 logo adds to the power-on screen against the board's own, the more of a JPEG and a BMP.

    The screen is up by the boot flow's first milestone.
    """
    options = {"variables": [quiet_boot(QuietBoot.LOGO_KEPT_FOR_OS), timeout(WAIT_FOR_EVER)]}
    options["remove"] = ["SetupImages", "SetupFont"]  # room for the large ones; the power-on screen needs neither
    boot_logo = built_file("BootLogo").guid
    delays = []
    for data in large_logos().values():
        large_options = {**options, "add": ["MilestoneLog", raw_file(boot_logo, data)]}
        with new_machine(add=["MilestoneLog"], **options) as small, new_machine(**large_options) as large:
            pairs = [(boot_time(small, "milestone:"), boot_time(large, "milestone:")) for _ in range(1 + BOOTS)]
        delays.append(min(pair[1] for pair in pairs[1:]) - min(pair[0] for pair in pairs[1:]))
    return max(delays)
