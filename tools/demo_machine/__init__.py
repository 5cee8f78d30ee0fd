"""The demo board as a QEMU machine: its command line and its drives. ./run and the machine tests share it."""
