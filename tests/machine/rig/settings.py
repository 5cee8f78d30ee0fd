"""The product's and the board's own variables."""

import struct
from enum import IntEnum
from uuid import UUID

from tools.flashimage.variables import BOOT_SERVICE_ACCESS, NON_VOLATILE, Variable

ENGINE_SETTINGS = UUID("C811FA38-42C8-4579-A9BB-60E94EDDFB34")
PASSWORD_FIELDS_SIZE = 80
PASSWORD_MULTIPLIER = 0x6D2B


class QuietBoot(IntEnum):
    OFF = 0
    LOGO = 1
    LOGO_KEPT_FOR_OS = 2


def quiet_boot(mode):
    data = bytes(PASSWORD_FIELDS_SIZE) + bytes([mode])
    return Variable("OXAQVTSetup", data, ENGINE_SETTINGS, NON_VOLATILE | BOOT_SERVICE_ACCESS)


def encode_password(text):
    codes = (ord(character) ^ position * PASSWORD_MULTIPLIER for position, character in enumerate(text.ljust(20, "\0"), 1))
    return struct.pack("<20H", *(code & 0xFFFF for code in codes)) if text else bytes(40)


def passwords(user="", administrator=""):
    """The passwords are given in upper case."""
    data = encode_password(user) + encode_password(administrator) + bytes([QuietBoot.LOGO])
    return Variable("OXAQVTSetup", data, ENGINE_SETTINGS, NON_VOLATILE | BOOT_SERVICE_ACCESS)


def language(code):
    return Variable("PlatformLang", code.encode() + b"\0")
