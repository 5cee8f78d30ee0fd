"""The folder in which a machine lives between runs."""

import hashlib

from tools.flashimage.image import FlashImage

from .drives import Stick


def refresh_flash(state, built):
    """Gives flash.fd the code of a build that it has not had yet, and keeps its variables.

    The comparison is with the last build, not with flash.fd, so that an update flashed from inside the machine stays.
    """
    flash, stamp = state / "flash.fd", state / "flash.build"
    build_id = hashlib.sha256(built.read_bytes()).hexdigest()
    if flash.exists() and stamp.exists() and stamp.read_text() == build_id:
        return
    image = FlashImage.load(built)
    if flash.exists():
        image.variables = FlashImage.load(flash).variables
    image.save(flash)
    stamp.write_text(build_id)


def ensure_stick(state, build):
    """The machine's USB stick. A new one holds the build's update files."""
    stick = Stick(state / "usb.img")
    if not stick.path.exists():
        stick.create({update.name: update for update in build.glob("*.CAP")})
    return stick
