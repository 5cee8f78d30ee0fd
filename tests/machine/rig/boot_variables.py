"""The standard boot variables and the device paths in them."""

import struct
import zlib

from tools.demo_machine.drives import VOLUME_SECTORS
from tools.flashimage.variables import Variable

END_OF_PATH = b"\x7f\xff\x04\x00"
WAIT_FOR_EVER = 0xFFFF


def utf16(text):
    return (text + "\0").encode("utf-16-le")


def path_node(node_type, subtype, body):
    return struct.pack("<BBH", node_type, subtype, 4 + len(body)) + body


def short_form_path(disk, file):
    """A file on the disk, named by its partition alone as an operating system's installer does."""
    partition = struct.pack("<IQQ16sBB", 1, disk.first_sector, VOLUME_SECTORS, disk.partition_guid.bytes_le, 2, 2)
    return path_node(4, 1, partition) + path_node(4, 4, utf16("\\" + file.replace("/", "\\"))) + END_OF_PATH


def boot_option(number, description, path, optional_data=b"", active=True):
    data = struct.pack("<IH", active, len(path)) + utf16(description) + path + optional_data
    return Variable(f"Boot{number:04X}", data)


def boot_order(*numbers):
    return Variable("BootOrder", struct.pack(f"<{len(numbers)}H", *numbers))


def boot_next(number):
    return Variable("BootNext", struct.pack("<H", number))


def hot_key(number, option, scan_code):
    """Key####: the one key, without modifiers, boots that boot_option."""
    one_key = 1 << 30
    data = struct.pack("<IIHHH", one_key, zlib.crc32(option.data), int(option.name[4:], 16), scan_code, 0)
    return Variable(f"Key{number:04X}", data)


def timeout(seconds):
    return Variable("Timeout", struct.pack("<H", seconds))


def boot_descriptions(machine):
    """The descriptions of the options in the machine's BootOrder."""
    numbers = [number for (number,) in struct.iter_unpack("<H", machine.variable("BootOrder"))]
    options = [machine.variable(f"Boot{number:04X}") for number in numbers]
    return [option[6:].decode("utf-16-le", "replace").split("\0")[0] for option in options]
