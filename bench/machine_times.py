"""Times on the flash image in QEMU, in milliseconds, and the same for the firmware's stock menu.

Those of keys are upper bounds: they include the platform's polling of the USB keyboard, which is most of a focus move.
The screen is read from the machine's shared memory, so that looking does not hold the machine up.
"""

import io
import mmap
import random
import statistics
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager
from pathlib import Path

from PIL import Image
from rig.boot_variables import WAIT_FOR_EVER, timeout
from rig.machine import DEFAULT_LOADER, Machine, built_application, built_file, raw_file
from rig.settings import QuietBoot, quiet_boot
from tools.demo_machine import qemu
from tools.flashimage import ovmf
from tools.flashimage.files import SectionType

MONITOR_PANEL = (1000, 670)
PANEL_COLOUR = (0x1B, 0x1F, 0x24)
# The setup's page body, below the tabs and left of the read-outs, which move by themselves.
PAGE = (0, 80, 844, 580)
TAB_TEXT_LINE = 95
# The whole of the stock menu; nothing on it moves by itself.
STOCK_PAGE = (0, 0, 640, 480)
STOCK_BODY = (600, 300)
STOCK_BODY_COLOUR = (152, 152, 152)
STOCK_LEGEND = (600, 460)
PIXEL_SIZE = 4
BOOTS = 10
VISITS = 3
SCREENDUMPS = 10
HOGS = 4
HOG_SECONDS = 900
SETTLED = 0.6  # seconds; any slide has ended
# The platform reads the USB keyboard at a fixed period, so keys sent a fixed time apart all meet the same point of it
# and a median would stand for one point. Each key waits a further random part of this many seconds, as a user's would.
KEY_PHASE = 0.05
KEY_PAIRS = 8  # of each kind, per visit
# Without KVM the guest's clock follows the host's, which other work on a shared machine slows at random by more than
# the product adds to a boot. Counted instructions (each 4 ns of the guest's time, waits skipped) give the same boot
# every run, so that a few milliseconds show.
COUNTED_INSTRUCTIONS = ["-icount", "shift=2,sleep=off"]
COUNTED_BOOTS = 2


@contextmanager
def new_machine(**options):
    with tempfile.TemporaryDirectory() as folder:
        machine = Machine(Path(folder), **options)
        try:
            yield machine
        finally:
            machine.power_off()


# The machine's memory lies in a file that the bench reads the screen from. On a disk, each page that the guest first
# touches would cost the host a page of the file, and a driver that takes fresh memory would seem slow for it.
MEMORY_FOLDER = "/dev/shm" if Path("/dev/shm").is_dir() else None


@contextmanager
def shared_memory():
    """QEMU options that put the machine's memory in a file, and that file."""
    with tempfile.NamedTemporaryFile(dir=MEMORY_FOLDER) as memory:
        options = ["-object", f"memory-backend-file,id=ram,size=512M,share=on,mem-path={memory.name}"]
        yield options + ["-machine", "memory-backend=ram"], memory


@contextmanager
def built_by(folder):
    """Machines made meanwhile boot the flash image and firmware files of another build."""
    kept = qemu.FIRMWARE_BUILD
    qemu.FIRMWARE_BUILD = folder
    try:
        yield
    finally:
        qemu.FIRMWARE_BUILD = kept


@contextmanager
def processor_hogs(count):
    """Busy loops that end by themselves, in case the bench does not live to end them."""
    loop = f"import time\nend = time.monotonic() + {HOG_SECONDS}\nwhile time.monotonic() < end: pass"
    hogs = [subprocess.Popen([sys.executable, "-c", loop]) for _ in range(count)]
    try:
        yield
    finally:
        for hog in hogs:
            hog.kill()
            hog.wait()


def milliseconds_until(condition):
    start = time.monotonic()
    while not condition():
        assert time.monotonic() - start < 120, "the machine does not respond"
        time.sleep(0.001)
    return (time.monotonic() - start) * 1000


class FrameBuffer:
    """The part `box` of the screen, read from the machine's shared memory."""

    def __init__(self, memory_file, image, box, line=None):
        self._memory = mmap.mmap(memory_file.fileno(), 0, prot=mmap.PROT_READ)
        self._pitch = image.width * PIXEL_SIZE
        self._box = box
        rows = image.convert("RGB").getchannel("G").tobytes()
        rows = [rows[y * image.width : (y + 1) * image.width] for y in range(image.height)]
        # The line to look for has to be told apart from other memory, so by default it is the most varied one.
        line = max(range(image.height), key=lambda y: len(set(rows[y]))) if line is None else line
        greens = rows[line]
        # Unlike a driver's own copy of the picture, the device's starts on a page.
        pages = range(0, len(self._memory) - line * self._pitch - len(greens) * PIXEL_SIZE, mmap.PAGESIZE)
        (self._start,) = (start for start in pages if self._line(start, line, 0, image.width)[1::PIXEL_SIZE] == greens)

    def _line(self, start, y, left, right):
        start += y * self._pitch
        return self._memory[start + left * PIXEL_SIZE : start + right * PIXEL_SIZE]

    def pixel(self, x, y):
        blue, green, red = self._line(self._start, y, x, x + 1)[:3]
        return red, green, blue

    def page(self):
        left, top, right, bottom = self._box
        return [self._line(self._start, y, left, right) for y in range(top, bottom, 4)]


def send_key(machine, key):
    machine.qmp.execute("send-key", keys=[{"type": "qcode", "data": key}], **{"hold-time": 20})


def key_time(machine, key, shows):
    start = time.monotonic()
    send_key(machine, key)
    return (time.monotonic() - start) * 1000 + milliseconds_until(shows)


def median_key_time(machine, screen, keys):
    times = []
    for key in keys:
        time.sleep(SETTLED + random.uniform(0, KEY_PHASE))
        before = screen.page()
        times.append(key_time(machine, key, lambda: screen.page() != before))
    return statistics.median(times)


def screendump_time(machine):
    """What one look by screendump costs: it stops the machine for as long."""
    times = []
    for _ in range(SCREENDUMPS):
        start = time.monotonic()
        machine.screen()
        times.append((time.monotonic() - start) * 1000)
    return statistics.median(times)


def time_setup_visit():
    keys = {"focus": ["down", "up"], "option": ["kp_add", "kp_subtract"], "page": ["right", "left"]}
    with shared_memory() as (options, memory):
        with new_machine(variables=[timeout(WAIT_FOR_EVER)], qemu_arguments=options) as machine:
            machine.power_on().wait_for_post()
            time.sleep(2)  # the boot flow is waiting for a key
            # The power-on screen shows where the frame buffer lies, and the setup draws into the same one.
            post = FrameBuffer(memory, machine.screen().image, PAGE)
            opened = key_time(machine, "delete", lambda: post.pixel(*MONITOR_PANEL) == PANEL_COLOUR)
            machine.press("right")
            time.sleep(1)
            screen = FrameBuffer(memory, machine.screen().image, PAGE, TAB_TEXT_LINE)
            times = {name: median_key_time(machine, screen, keys[name] * KEY_PAIRS) for name in keys}
            return {"open": opened, "screendump": screendump_time(machine)} | times


def is_stock_menu(screen):
    return (
        screen.image.size == STOCK_PAGE[2:]
        and screen.pixel(*STOCK_BODY) == STOCK_BODY_COLOUR
        and screen.pixel(*STOCK_LEGEND) == (0, 0, 0)
    )


def time_stock_visit():
    """The firmware's own menu, on the same machine: Esc at power-on, then Down and Up on its front page."""
    with shared_memory() as (options, memory):
        with new_machine(qemu_arguments=options) as machine:
            machine.flash.write_bytes(ovmf.VARIABLES.read_bytes() + ovmf.CODE.read_bytes())
            machine.power_on()

            def front_page():
                machine.press("esc")
                return is_stock_menu(machine.screen())

            machine.wait_until(front_page, "the stock menu")
            time.sleep(1)
            screen = FrameBuffer(memory, machine.screen().image, STOCK_PAGE)
            focus = median_key_time(machine, screen, ["down", "up"] * KEY_PAIRS)
            return {"stock focus": focus, "stock screendump": screendump_time(machine)}


def setup_times(load=0, baseline=None):
    """Ours and the stock menu's, taking turns so that they meet the same load, with `load` processor hogs running.

    Each figure comes from the quickest of several boots, since other load on the host only ever adds. With a
    `baseline` build folder, its setup takes a turn too, and its figures are named "before ...".
    """
    visits = []
    with processor_hogs(load):
        for _ in range(VISITS):
            visit = time_stock_visit() | time_setup_visit()
            if baseline:
                with built_by(baseline):
                    visit |= {f"before {name}": value for name, value in time_setup_visit().items()}
            visits.append(visit)
    return {name: min(times[name] for times in visits) for name in visits[0]}


def guest_time(machine, stamp):
    """Milliseconds from power-on to the first log line that matches `stamp` and ends in "at N us", by the guest."""
    machine.power_on()
    microseconds = int(machine.wait_for_log(rf"^{stamp}.* at (\d+) us$")[1])
    machine.power_off()
    return microseconds / 1000


def boot_times():
    """To the boot loader's entry without the product and with it, in counted instructions.

    Without the product a driver of the tests boots the same option as plainly as possible, so that both boots load
    and start the same loader and differ only by the product. The first boot of a new flash does not count, since it
    makes the variables; the boots after it agree to a fraction of a millisecond, and the median of each side counts.
    """
    options = {"variables": [timeout(0)], "disks": [{DEFAULT_LOADER: built_application("ReportingLoader")}]}
    options["qemu_arguments"] = COUNTED_INSTRUCTIONS
    with new_machine(remove=["QiroSetup"], add=["PlainBoot"], **options) as bare, new_machine(**options) as whole:
        pairs = [
            (guest_time(bare, "stamp: loader"), guest_time(whole, "stamp: loader")) for _ in range(1 + COUNTED_BOOTS)
        ]
        return [statistics.median(times) for times in zip(*pairs[1:])]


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


def logo_delay(counted=False):
    """What a 4000 x 3000 logo adds to the power-on screen against the board's own, the more of a JPEG and a BMP.

    The screen is up by the boot flow's first milestone, which the guest stamps with its own clock. The boots take
    turns, and each side's median counts. Counted instructions give a steady figure to compare builds by, but none to
    judge against real time: each counts 4 ns, longer than the emulator takes for the decoders' plain arithmetic.
    """
    options = {"variables": [quiet_boot(QuietBoot.LOGO_KEPT_FOR_OS), timeout(WAIT_FOR_EVER)]}
    options["remove"] = ["SetupImages", "SetupFont"]  # room for the large ones; the power-on screen needs neither
    options["qemu_arguments"] = COUNTED_INSTRUCTIONS if counted else []
    boots = COUNTED_BOOTS if counted else BOOTS
    boot_logo = built_file("BootLogo").guid
    delays = []
    for data in large_logos().values():
        large_options = {**options, "add": ["MilestoneLog", raw_file(boot_logo, data)]}
        with new_machine(add=["MilestoneLog"], **options) as small, new_machine(**large_options) as large:
            pairs = [(guest_time(small, "milestone:"), guest_time(large, "milestone:")) for _ in range(1 + boots)]
        small_boot, large_boot = (statistics.median(times) for times in zip(*pairs[1:]))
        delays.append(large_boot - small_boot)
    return max(delays)
