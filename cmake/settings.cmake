# Everything that a board maker sets. Each value becomes a constant in "build_settings.h".

set(QIRO_BOARD_NAME "ORBIS K100M-Q" CACHE STRING "The board's model name")
set(QIRO_FIRMWARE_VERSION "0401" CACHE STRING "The firmware's version, four digits")
set(QIRO_FIRMWARE_DATE "12/26/2026" CACHE STRING "The firmware's release date, MM/DD/YYYY")
