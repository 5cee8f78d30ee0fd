"""The product's and the board's own variables."""

from enum import IntEnum
from uuid import UUID

from tools.flashimage.variables import BOOT_SERVICE_ACCESS, NON_VOLATILE, Variable

ENGINE_SETTINGS = UUID("C811FA38-42C8-4579-A9BB-60E94EDDFB34")
PASSWORD_FIELDS_SIZE = 80


class QuietBoot(IntEnum):
    OFF = 0
    LOGO = 1
    LOGO_KEPT_FOR_OS = 2


def quiet_boot(mode):
    data = bytes(PASSWORD_FIELDS_SIZE) + bytes([mode])
    return Variable("OXAQVTSetup", data, ENGINE_SETTINGS, NON_VOLATILE | BOOT_SERVICE_ACCESS)


def language(code):
    return Variable("PlatformLang", code.encode() + b"\0")
