"""Builds and edits the demo board's flash image: firmware files, the volumes that hold them and the variable store."""
