"""Boots the real flash image in QEMU and looks at it as a user would. tests/README.md is the guide."""
