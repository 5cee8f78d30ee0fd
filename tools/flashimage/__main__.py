"""The steps by which the build makes a flash image."""

import argparse
from pathlib import Path
from uuid import UUID

from . import ovmf
from .capsule import capsule, stamp_version
from .files import File, FileType, Section, SectionType
from .image import FlashImage, board_volume


def write_file(arguments):
    sections = []
    if arguments.depends is not None:
        sections.append(Section.depends_on(arguments.depends))
    if arguments.driver:
        sections.append(Section(SectionType.PE32, arguments.driver.read_bytes()))
    sections += [Section(SectionType.RAW, path.read_bytes()) for path in arguments.raw]
    sections += [Section.freeform(UUID(tag), Path(path).read_bytes()) for tag, path in arguments.freeform]
    sections.append(Section.name(arguments.output.stem))
    file_type = FileType.DRIVER if arguments.driver else FileType.FREEFORM
    arguments.output.write_bytes(File(arguments.guid, file_type, sections).pack())


def write_code(arguments):
    board = board_volume(File.parse(path.read_bytes()) for path in arguments.files)
    loader = File.parse(arguments.loader.read_bytes())
    arguments.output.write_bytes(ovmf.code_with_loader(loader, board, arguments.shell))


def write_image(arguments):
    board = board_volume(File.parse(path.read_bytes()) for path in arguments.files)
    FlashImage(board, ovmf.blank_variables(), arguments.code.read_bytes()).save(arguments.output)


def write_update(arguments):
    board = board_volume(stamp_version(File.parse(path.read_bytes()), arguments.version) for path in arguments.files)
    arguments.output.write_bytes(capsule(board, arguments.model))


def main():
    parser = argparse.ArgumentParser(prog="flashimage", description=__doc__)
    commands = parser.add_subparsers(required=True)

    def add_command(name, action, summary):
        command = commands.add_parser(name, help=summary)
        command.add_argument("output", type=Path)
        command.set_defaults(action=action)
        return command

    command = add_command("file", write_file, "make one firmware file")
    command.add_argument("--guid", type=UUID, required=True)
    command.add_argument("--driver", type=Path, help="a PE32+ driver")
    command.add_argument("--depends", type=UUID, nargs="*", help="protocols to await (default: the architectural ones)")
    command.add_argument("--raw", type=Path, action="append", default=[], help="add a raw section")
    command.add_argument("--freeform", nargs=2, metavar=("TAG", "PATH"), action="append", default=[])

    command = add_command("code", write_code, "put the loader and the board volume's recovery copy into OVMF's code")
    command.add_argument("loader", type=Path)
    command.add_argument("--shell", type=UUID, metavar="GUID", help="also offer OVMF's shell under this GUID")
    command.add_argument("files", type=Path, nargs="+", help="the board volume's firmware files")

    command = add_command("image", write_image, "join that code, a blank variable store and the firmware files")
    command.add_argument("code", type=Path)
    command.add_argument("files", type=Path, nargs="+")

    command = add_command("update", write_update, "make an update file of the firmware files")
    command.add_argument("model")
    command.add_argument("version")
    command.add_argument("files", type=Path, nargs="+")

    arguments = parser.parse_args()
    arguments.action(arguments)


main()
