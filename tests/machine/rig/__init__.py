"""Boots the real flash image in QEMU and looks at it as a user would. tests/README.md is the guide."""

import os

# Debian keeps mkfs.vfat, sgdisk and nft in the system folders, which an ordinary user's PATH lacks.
_folders = [folder for folder in os.environ.get("PATH", "").split(os.pathsep) if folder]
os.environ["PATH"] = os.pathsep.join(_folders + [folder for folder in ("/usr/sbin", "/sbin") if folder not in _folders])
