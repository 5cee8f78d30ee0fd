# Everything that a board maker sets. Each value becomes a constant in "build_settings.h".

set(QIRO_BOARD_NAME "ORBIS K100M-Q" CACHE STRING "The board's model name")
set(QIRO_FIRMWARE_VERSION "4011" CACHE STRING "The firmware's version, four digits")
set(QIRO_FIRMWARE_DATE "12/26/2026" CACHE STRING "The firmware's release date, MM/DD/YYYY")

# Scrambles the stored setup passwords; changing it locks out those already stored. This is an encoding, not a hash.
set(QIRO_PASSWORD_MULTIPLIER "0x6D2B" CACHE STRING "The password multiplier, 0x80 to 0xFFFF")

# The size of the board's power-on screen. The driver draws no logo that is wider or taller than its screen, so the
# build takes none.
set(QIRO_LOGO_SCREEN "1024x768" CACHE STRING "The power-on screen's size, WIDTHxHEIGHT, that the logos must fit")

# The update over the internet; docs/serving-updates.md says what the servers must hold.
set(QIRO_UPDATE_HOST "update.qiro.example" CACHE STRING "The update server")
set(QIRO_SECOND_UPDATE_HOST "update2.qiro.example" CACHE STRING "The update server while FTMActiveFlag is not 1")
set(QIRO_UPDATE_INDEX_HOST "index.qiro.example" CACHE STRING "The server that GetIdxIPbyName resolves")
set(QIRO_PUBLIC_RESOLVER "192.0.2.53" CACHE STRING "The DNS server used with DHCP, and when another is silent")

# Secure Boot certificates that "SecureVarPresent" singles out, such as test keys that must not reach a customer. The first
# default is the "snakeoil" key of Debian's ovmf package, whose private half is public.
set(QIRO_FIRST_KNOWN_CERTIFICATE "282E8130B7070F107AAECC25D3992CA4440270860B09088792A5075FAB0D13F8"
    CACHE STRING "A certificate's SHA-256 digest in upper-case hexadecimal, or empty")
set(QIRO_SECOND_KNOWN_CERTIFICATE "" CACHE STRING "The same for another certificate")

# The update utility.
set(QIRO_NEXT_FIRMWARE_VERSION "4024" CACHE STRING "The version of the demo board's update image")
set(QIRO_CONSOLE_LOCK_PASSWORD "Mervtolkanp" CACHE STRING "What the keyboard is locked with during an update")
set(QIRO_SECTION_GUIDS "EE4E5898-3914-4259-9D6E-DC7BD79403CF;FC1BCDB0-7D31-49AA-936A-A4600D9DD083"
    CACHE STRING "The GUID-defined sections that are unpacked in a new image: LZMA and CRC-32")
list(TRANSFORM QIRO_SECTION_GUIDS REPLACE ".+" "\"\\0\"_guid" OUTPUT_VARIABLE QIRO_SECTION_GUID_LITERALS)
list(JOIN QIRO_SECTION_GUID_LITERALS ", " QIRO_SECTION_GUID_LITERALS)
