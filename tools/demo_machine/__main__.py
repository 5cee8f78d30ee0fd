"""Starts the machine for ./run, whose --help describes the options."""

import argparse
import os
import socket
import sys
from pathlib import Path

from . import qemu
from .state import ensure_stick, refresh_flash

FIRST_VNC_PORT = 5900


def free_vnc_port():
    for port in range(FIRST_VNC_PORT, FIRST_VNC_PORT + 100):
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", port))
            except OSError:
                continue
            return port
    sys.exit("No VNC port is free.")


def display_arguments(headless):
    if headless:
        return ["-display", "none"]
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        return ["-display", "gtk"]
    port = free_vnc_port()
    print(f"There is no display. Connect a VNC viewer to 127.0.0.1:{port}.")
    return ["-display", f"vnc=127.0.0.1:{port - FIRST_VNC_PORT}"]


def main():
    parser = argparse.ArgumentParser(prog="./run")
    parser.add_argument("--state", type=Path, default=qemu.BUILD / "state")
    parser.add_argument("--headless", action="store_true")
    parser.add_argument("--qmp", type=Path)
    parser.add_argument("qemu_arguments", nargs="*")
    arguments = parser.parse_args()

    state = arguments.state.resolve()
    state.mkdir(parents=True, exist_ok=True)
    refresh_flash(state, qemu.FIRMWARE_BUILD / "flash.fd")
    command = qemu.command(state, sticks=[ensure_stick(state, qemu.FIRMWARE_BUILD).path])
    command += display_arguments(arguments.headless)
    if arguments.qmp:
        command += ["-qmp", f"unix:{qemu.option_path(arguments.qmp)},server=on,wait=off"]
    print(f"The machine's files are in {state}. Press DEL or F2 at its logo to enter setup.", flush=True)
    os.execvp(command[0], command + arguments.qemu_arguments)


main()
