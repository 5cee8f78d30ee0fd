"""A private demo board for one test."""

import re
import socket
import subprocess
import tempfile
from pathlib import Path

from tools.demo_machine import qemu
from tools.demo_machine.drives import Disk, Stick
from tools.flashimage import ovmf
from tools.flashimage.files import File, FileType, Section, SectionType
from tools.flashimage.image import FlashImage, board_volume

from .operator import TIMEOUT, Operator
from .qmp import Qmp

SYSTEMD_BOOT = Path("/usr/lib/systemd/boot/efi/systemd-bootx64.efi")
MEMTEST86 = Path("/boot/memtest86+x64.efi")
DEFAULT_LOADER = "EFI/BOOT/BOOTX64.EFI"


def built_application(name):
    """The path of a qiro_test_application."""
    return qemu.FIRMWARE_BUILD / f"{name}.efi"


def built_file(name):
    """A firmware file of the build, such as a qiro_test_driver."""
    return File.parse((qemu.FIRMWARE_BUILD / "files" / f"{name}.ffs").read_bytes())


def product_probe(name, with_setup_data=True):
    """A test driver as the product's firmware file, whose place it takes."""
    product, probe = built_file("QiroSetup"), built_file(name)
    setup_data = [section for section in product.sections if section.type == SectionType.FREEFORM]
    product.sections = probe.sections + (setup_data if with_setup_data else [])
    return product


def raw_file(guid, data):
    return File(guid, FileType.FREEFORM, [Section(SectionType.RAW, data)])


class Machine(Operator):
    """Made switched off. The options are described in tests/README.md."""

    def __init__(self, folder, *, variables=(), add=(), remove=(), sticks=(), disks=(), resolution=(1024, 768),
                 secure_boot=False, graphics="ramfb", network=qemu.CLOSED_NETWORK, launcher=(), qemu_arguments=()):
        super().__init__(qmp=None)
        self.folder = folder
        self.flash = folder / "flash.fd"
        self.sticks = [Stick(folder / f"stick{index}.img").create(files) for index, files in enumerate(sticks)]
        self.disks = [Disk(folder / f"disk{index}.img").create(files) for index, files in enumerate(disks)]
        drives = [[drive.path for drive in drives] for drives in (self.sticks, self.disks)]
        self._command = [*launcher, *qemu.command(folder, *drives, graphics, network), *qemu_arguments]
        self._process = None
        self._log_position = 0

        image = FlashImage.load(qemu.FIRMWARE_BUILD / "flash.fd")
        kept = [file for file in image.board.files() if file.name not in remove]
        image.board = board_volume(kept + [built_file(each) if isinstance(each, str) else each for each in add])
        image.variables = ovmf.blank_variables(resolution, secure_boot)
        image.save(self.flash)
        self.set_variables(*variables)

    @property
    def is_on(self):
        return self._process is not None and self._process.poll() is None

    def power_on(self):
        ours, theirs = socket.socketpair()
        monitor = ["-chardev", f"socket,id=qmp,fd={theirs.fileno()}", "-mon", "qmp,mode=control"]
        # setpriv ends the machine with the test run, however that ends.
        command = ["setpriv", "--pdeathsig", "KILL", *self._command, "-display", "none", *monitor]
        with theirs:
            self._process = subprocess.Popen(command, stdin=subprocess.DEVNULL, pass_fds=[theirs.fileno()])
        self.qmp = Qmp(ours)
        self._log_position = 0
        return self

    def power_off(self):
        if self._process:
            # QEMU has written every flash and drive access through to its file.
            self._process.kill()
            self._process.wait()
            self._process = None
        if self.qmp:
            self.qmp.close()

    def power_cycle(self):
        self.power_off()
        self.power_on()

    def variable(self, name, vendor=None):
        """The bytes of a non-volatile variable as the flash file has them now, or None."""
        found = FlashImage.load(self.flash).variables.find(name, vendor)
        return found.data if found else None

    def set_variables(self, *variables):
        assert not self.is_on, "a running machine would not see the change"
        image = FlashImage.load(self.flash)
        for variable in variables:
            image.variables.set(variable)
        image.save(self.flash)

    @property
    def log(self):
        """The debug log since power-on."""
        return (self.folder / "debug.log").read_text(errors="replace")

    def wait_for_log(self, pattern, timeout=TIMEOUT):
        """The next match of a regular expression in the log's whole lines: each wait goes on after the last match."""

        def search():
            log = self.log
            return re.compile(pattern, re.MULTILINE).search(log, self._log_position, log.rfind("\n") + 1)

        match = self.wait_until(search, f"{pattern!r} in the debug log", timeout)
        self._log_position = match.end()
        return match

    def wait_for_post(self):
        """Waits until the power-on screen is up and listens to the keyboard, on this boot or after the next reset."""
        self.wait_for_log("^board: consoles ready")

    def read_memory(self, address, size):
        with tempfile.NamedTemporaryFile() as file:
            self.qmp.execute("pmemsave", val=address, size=size, filename=file.name)
            return file.read()

    def check_health(self):
        assert self.is_on, "the machine has switched off"
        serial = (self.folder / "serial.log").read_text(errors="replace")
        if re.search("X64 Exception.*ind image", serial, re.DOTALL):
            raise AssertionError("the firmware crashed:\n" + serial[serial.find("!!!!") :] + self._locate_crash(serial))

    def _locate_crash(self, serial):
        """The product's source line, from the processor state that OVMF prints."""
        address = re.search(r"RIP +- (\w+)", serial)
        bases = re.findall(r"^board: product at 0x(\w+)", self.log, re.MULTILINE)
        if not address or not bases:
            return ""
        offset = hex(int(address[1], 16) - int(bases[-1], 16))
        command = ["x86_64-w64-mingw32-addr2line", "-fCip", "-e", qemu.FIRMWARE_BUILD / "QiroSetup.debug", offset]
        return f"\nQiroSetup+{offset}: " + subprocess.run(command, capture_output=True, text=True).stdout
