"""The machine's hardware."""

from pathlib import Path

BUILD = Path(__file__).resolve().parents[2] / "build"
FIRMWARE_BUILD = BUILD / "firmware"

# Nothing that the machine sends leaves QEMU.
CLOSED_NETWORK = "user,restrict=on"


def option_path(path):
    """A path as it is written inside a comma-separated QEMU option."""
    return str(path).replace(",", ",,")


def command(state, sticks=(), disks=(), graphics="ramfb", network=CLOSED_NETWORK):
    """The command line of the machine whose flash.fd is in the folder `state`, which also receives its logs."""
    arguments = ["qemu-system-x86_64", "-name", "Qiro demo board", "-nodefaults"]
    arguments += ["-machine", "q35", "-cpu", "EPYC,check=off", "-m", "512", "-device", graphics]
    arguments += ["-drive", f"if=pflash,format=raw,file={option_path(state / 'flash.fd')}"]
    arguments += ["-chardev", f"file,id=debug,path={option_path(state / 'debug.log')}"]
    arguments += ["-device", "isa-debugcon,iobase=0x402,chardev=debug"]
    arguments += ["-serial", f"file:{state / 'serial.log'}"]
    arguments += ["-device", "qemu-xhci,p2=8,p3=8", "-device", "usb-kbd,id=keyboard", "-device", "usb-tablet,id=tablet"]
    for index, stick in enumerate(sticks):
        arguments += ["-drive", f"if=none,id=stick{index}-media,format=raw,file={option_path(stick)}"]
        arguments += ["-device", f"usb-storage,id=stick{index},drive=stick{index}-media,removable=on"]
    for index, disk in enumerate(disks):
        arguments += ["-drive", f"if=none,id=disk{index}-media,format=raw,file={option_path(disk)}"]
        arguments += ["-device", f"ide-hd,id=disk{index},drive=disk{index}-media,bus=ide.{index}"]
    if network:
        arguments += ["-netdev", f"{network},id=network", "-device", "virtio-net-pci,netdev=network,romfile="]
    return arguments
