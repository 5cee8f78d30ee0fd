"""The update over the internet, against real servers in a network namespace."""

import os
import re
import time
import subprocess
from uuid import UUID

import pytest
from rig.network import DEAD_SERVER, INDEX, RESETTING_SERVER, ROUTER, SERVER, SERVERS, STRANGER, Network
from rig.screen import Box
from test_advanced_mode import click
from test_update import ENTER_UTILITY, STORED_BOOT_VARIABLE, UPDATE_FILE, answer, flashed_volume, wait_for_new_version
from test_update_sticks import stick_arguments
from tools.flashimage.variables import Variable

STACK_ON = Variable("NetworkStackVar", bytes([1, 1, 0, 0, 1, 0, 0, 0]), UUID("D1405D16-7AFC-4695-BB12-41459D3695A2"),
                    STORED_BOOT_VARIABLE)

ACCOUNT, PASSWORD = "dsl-user7", "s3cret+Word"
ARCHIVE, SLOW_ARCHIVE, PACED_ARCHIVE = "/pub/bios/newest.zip", "/pub/slow/newest.zip", "/pub/paced/newest.zip"

ZIP_CRC_OFFSET = 14

NO_CONNECTION = "Connection Failed."
UPDATE_QUESTION = "Do you really want to update BIOS?"
STOPPED = "The connection to the update server was stopped."
NAME_NOT_FOUND = "The update server's name could not be found."
NOT_ON_SERVER = "The update server does not have this file."


@pytest.fixture
def network(tmp_path):
    network = Network(tmp_path)
    try:
        network.publish_archive(ARCHIVE, UPDATE_FILE)
        offer(network, ARCHIVE)
        yield network
    finally:
        network.stop()


def offer(network, path):
    network.publish_index((4010, "/pub/bios/old.zip"), (4024, path.replace("/", "\\")), (4011, "/pub/bios/same.zip"))


def open_connection_page(machine):
    click(machine, "via Internet", None)
    click(machine, "Next", None)


@pytest.fixture
def online(boot, network):
    """Boots a machine on the network, with its stack on, as far as the connection page."""

    def start(second_card=False, devices=()):
        options = network.machine_options(second_card)
        for device in devices:
            options["qemu_arguments"] = [*options.get("qemu_arguments", []), "-device", device]
        machine = boot(variables=[STACK_ON, ENTER_UTILITY], sticks=[{}], **options)
        machine.wait_for_post()
        open_connection_page(machine)
        return machine

    return start


def choose(machine, connection_type):
    machine.wait_for_text("Please select the Internet connection type.")
    machine.press(*["down"] * ["DHCP", "PPPoE", "Fixed IP"].index(connection_type), "ret", "ret")


def dial(machine, password):
    choose(machine, "PPPoE")
    machine.wait_for_text("Account:")
    machine.type(f"{ACCOUNT}\t{password}\t\n")


def accept_offer(machine):
    machine.wait_for_text("newest.zip")
    machine.press("ret")


def expect_result_and_reopen(machine, text):
    answer(machine, text)
    click(machine, "Internet (Offline)", None)


def flash_download(machine):
    answer(machine, "Download successfully!", "left")
    wait_for_new_version(machine, UPDATE_FILE.read_bytes())
    assert machine.sticks[0].read(UPDATE_FILE.name) == UPDATE_FILE.read_bytes()


def test_the_stack_is_switched_on_and_dhcp_on_the_second_card_leads_to_the_new_version(boot, network):
    network.start_dnsmasq()
    machine = boot(variables=[ENTER_UTILITY], sticks=[{}], **network.machine_options(second_card=True))
    machine.wait_for_post()
    open_connection_page(machine)
    answer(machine, "enables the network-related items")

    machine.wait_for_post()
    open_connection_page(machine)
    choose(machine, "DHCP")
    accept_offer(machine)
    flash_download(machine)


def test_a_fixed_address_works_with_the_cable_on_the_second_card(online, network):
    network.start_dnsmasq(dhcp=False)
    machine = online(second_card=True)
    choose(machine, "Fixed IP")
    machine.wait_for_text("Subnet Mask:")
    machine.type(f"10.11.0.7.255.255.255.0.{ROUTER}.{ROUTER}".replace(".", "\t") + "\t\n")
    accept_offer(machine)
    flash_download(machine)


@pytest.mark.parametrize("login", ["pap", "chap"])
def test_pppoe_recovers_from_a_failed_session_and_logs_no_secret(online, network, login):
    network.start_dnsmasq(dhcp=False)
    machine = online()
    if login == "pap":
        network.start_concentrator(login, ACCOUNT, PASSWORD, "--falls-silent")
        dial(machine, PASSWORD)
        expect_result_and_reopen(machine, NO_CONNECTION)
    network.start_concentrator(login, ACCOUNT, PASSWORD)
    dial(machine, "wrong")
    expect_result_and_reopen(machine, NO_CONNECTION)
    assert "login refused\nterminated" in network.output_of("concentrator")

    dial(machine, PASSWORD)
    accept_offer(machine)
    flash_download(machine)

    log = machine.log
    chap_values = re.findall(r"\b[0-9a-f]{32}\b", network.output_of("concentrator"))
    assert "Authentication Success" in log and len(chap_values) == (4 if login == "chap" else 0)
    for secret in [ACCOUNT.encode(), PASSWORD.encode(), *map(bytes.fromhex, chap_values)]:
        assert secret.decode("latin-1") not in log and secret[:4].hex() not in log.lower().replace(" ", "")


def wait_for_count(machine, counts):
    """Waits for the connecting box to show one of the counts.

    Each second shows only briefly on a busy host, so each look searches the box's line alone: a search of the whole
    screen for each count takes longer than the counts last.
    """
    text = "Connecting to the update server..."
    line = machine.wait_for_text(text)
    margin = line.bottom - line.top

    def shows_a_count(screen):
        within = Box(line.left, max(line.top - margin, 0), screen.width, min(line.bottom + margin, screen.height))
        return any(screen.find(f"{text} {count} s", within) for count in counts)

    machine.wait_for_screen(shows_a_count, f"the connecting box counting to {counts.start}-{counts.stop - 1} s")


def test_a_missing_dhcp_server_or_resolver_is_reported_and_another_attempt_works(online, network):
    network.publish_index((4011, ARCHIVE))
    machine = online()
    choose(machine, "DHCP")
    # The lease is awaited in half-second steps, and the count goes on through them.
    wait_for_count(machine, range(6, 10))
    expect_result_and_reopen(machine, NO_CONNECTION)

    network.start_dnsmasq()
    with network.silenced_resolver():
        choose(machine, "DHCP")
        # The count goes on while the resolver keeps silent.
        wait_for_count(machine, range(12, 20))
        expect_result_and_reopen(machine, NO_CONNECTION)
    assert machine.log.count("qirodns->GetIPbyName = EFI_TIMEOUT") == 3

    choose(machine, "DHCP")
    machine.wait_for_text("BIOS version is already up to date!")


# A captive portal's answer to any request, as a hotel's network gives it before the guest has logged in.
PORTAL_PAGE = """<!DOCTYPE html>
<html><head><title>Welcome</title></head>
<body><form method="post" action="/login"><p>Room number <input name="room"></p><button>Connect</button></form></body>
</html>
"""
UNREAD_INDEX = "The update server's list of BIOS files could not be read."


@pytest.mark.parametrize("server", ["nginx", "lighttpd"])
def test_a_page_or_an_empty_file_in_the_place_of_the_index_is_not_called_up_to_date(online, network, server):
    network.start_dnsmasq()
    if server != "nginx":
        network.serve_with(server)
    machine = online()
    for name, text in [("page", PORTAL_PAGE), ("empty", "")]:
        (network.site / INDEX).write_text(text)
        choose(machine, "DHCP")
        machine.wait_for_text(UNREAD_INDEX)
        machine.screen().save(machine.folder / f"{name}.png")
        expect_result_and_reopen(machine, UNREAD_INDEX)

    network.publish_index((4010, "/pub/bios/old.zip"), (4011, ARCHIVE))
    choose(machine, "DHCP")
    machine.wait_for_text("BIOS version is already up to date!")


NO_COPY = "No copy of the file could be kept on a USB flash drive."
DIALOG_BUTTONS = Box(0, 520, 1024, 580)


def made_stick(path, kind):
    """A stick formatted by mkfs.vfat that cannot take the update: read-only, as QEMU offers it with readonly=on, or
    so full that the file does not fit. QEMU's arguments for it."""
    subprocess.run(["truncate", "-s", "16M", path], check=True)
    subprocess.run(["mkfs.vfat", "-n", kind.upper()[:11], path], check=True, capture_output=True)
    if kind == "full":
        listing = subprocess.run(["mdir", "-i", path, "::"], capture_output=True, text=True, check=True).stdout
        free = int(re.search(r"([\d ]+) bytes free", listing).group(1).replace(" ", ""))
        filler = bytes(free - UPDATE_FILE.stat().st_size // 2)
        subprocess.run(["mcopy", "-i", path, "-", "::filler.bin"], input=filler, check=True)
    return stick_arguments(path, ",readonly=on" if kind == "read-only" else "")


@pytest.mark.parametrize("kind", ["read-only", "full", "none"])
def test_the_flash_question_says_when_no_stick_could_keep_a_copy_of_the_download(boot, network, tmp_path, kind):
    network.start_dnsmasq()
    options = network.machine_options(False)
    stick = tmp_path / "made.img"
    if kind != "none":
        options["qemu_arguments"] = made_stick(stick, kind)
    machine = boot(variables=[STACK_ON, ENTER_UTILITY], **options)
    machine.wait_for_post()
    open_connection_page(machine)
    firmware = flashed_volume(machine)
    choose(machine, "DHCP")
    accept_offer(machine)
    machine.wait_for_text(UPDATE_QUESTION)
    machine.wait_for_text(NO_COPY)
    machine.screen().save(machine.folder / "question.png")
    click(machine, "No", DIALOG_BUTTONS)
    machine.wait_for_text_gone(UPDATE_QUESTION)
    assert flashed_volume(machine) == firmware
    if kind != "none":
        listing = subprocess.run(["mdir", "-i", stick, "-b", "::"], capture_output=True, text=True).stdout
        assert UPDATE_FILE.name not in listing, "a part of the file was left on the stick"


def publish_damaged(network, path, damage):
    archive = network.publish_archive(path, UPDATE_FILE)
    damage(archive)
    offer(network, path)


def write_crc(archive):
    with open(archive, "r+b") as file:
        file.seek(ZIP_CRC_OFFSET)
        file.write(b"oops")


def cut_in_half(archive):
    os.truncate(archive, archive.stat().st_size // 2)


def store_instead_of_deflate(archive):
    archive.unlink()
    subprocess.run(["zip", "-0", "-qj", archive, UPDATE_FILE], check=True)


def test_each_failed_download_is_told_for_what_it_is_and_leaves_the_flash_and_the_stick_alone(online, network):
    network.start_dnsmasq()
    machine = online()
    firmware = flashed_volume(machine)

    failures = [
        ("/pub/nowhere/newest.zip", None, NOT_ON_SERVER),
        ("/pub/broken/newest.zip", None, "The update server had an error."),
        ("/pub/forbidden/newest.zip", None, "The update server refused the request."),
        ("/pub/damaged/newest.zip", write_crc, "The downloaded file is damaged."),
        ("/pub/cut/newest.zip", cut_in_half, "The downloaded file is damaged."),
        ("/pub/stored/newest.zip", store_instead_of_deflate, "The downloaded file is packed in a way that is not"),
    ]
    for path, damage, text in failures:
        if damage:
            publish_damaged(network, path, damage)
        else:
            offer(network, path)
        choose(machine, "DHCP")
        accept_offer(machine)
        machine.wait_for_text(text)
        machine.screen().save(network.folder / f"{path.split('/')[2]}.png")
        expect_result_and_reopen(machine, text)
    machine.wait_for_log("Check CRC32 error")

    # nginx closes the connection when it finds the file shorter than it announced.
    archive = network.publish_archive(SLOW_ARCHIVE, UPDATE_FILE)
    offer(network, SLOW_ARCHIVE)
    choose(machine, "DHCP")
    accept_offer(machine)
    machine.wait_for_text("Downloading file from the internet...")
    machine.wait_for_screen(lambda screen: screen.find("Progress:") and not screen.find("Progress: 0%"), "progress")
    os.truncate(archive, 0)
    expect_result_and_reopen(machine, "Server connection failed.")
    machine.wait_for_log("HTTP Receive Fail")
    assert flashed_volume(machine) == firmware and not machine.sticks[0].list()

    offer(network, ARCHIVE)
    choose(machine, "DHCP")
    accept_offer(machine)
    machine.wait_for_text("Download successfully!")
    machine.wait_until(lambda: not network.open_connections(), "every connection closed")


def test_esc_stops_a_stalled_download(online, network):
    network.start_dnsmasq()
    machine = online()
    network.publish_archive(SLOW_ARCHIVE, UPDATE_FILE)
    offer(network, SLOW_ARCHIVE)
    choose(machine, "DHCP")
    accept_offer(machine)
    machine.wait_for_screen(lambda screen: screen.find("Progress:") and not screen.find("Progress: 0%"), "progress")
    machine.press("esc")
    machine.wait_for_text("The download was stopped.")
    machine.wait_until(lambda: not network.open_connections(), "the server's connection closed")
    assert not machine.sticks[0].list()


@pytest.mark.parametrize("server", ["lighttpd", "http.server"])
def test_keys_typed_while_the_server_is_reached_or_the_file_arrives_answer_no_question(online, network, server):
    network.start_dnsmasq()
    network.serve_with(server)
    machine = online()
    firmware = flashed_volume(machine)

    # The second Enter of a double press on DHCP's button.
    choose(machine, "DHCP")
    machine.wait_for_text("Connecting to the update server...")
    machine.press_unread("ret")
    machine.wait_for_text("newest.zip")
    click(machine, "Cancel", None)
    machine.wait_for_text_gone("newest.zip")
    assert not machine.sticks[0].list(), "the offer was taken unseen"

    # Once the file has come, it is unpacked and copied to the stick, while the download box still shows.
    click(machine, "Internet (Online)", None)
    accept_offer(machine)
    machine.wait_for_log("CopyFileToUSB")
    machine.press_unread("ret")
    machine.wait_for_text(UPDATE_QUESTION)
    click(machine, "No", None)
    machine.wait_for_text_gone(UPDATE_QUESTION)
    assert flashed_volume(machine) == firmware


# An impatient user at the offer: Enter again and again, or the offer's OK clicked again and again where the
# question's Yes comes to lie. Each round downloads the file and asks, and the question never flashes unread.
@pytest.mark.parametrize("hammer", ["enter", "click"])
def test_the_offer_hammered_with_enter_or_clicks_never_flashes(online, network, hammer):
    network.start_dnsmasq()
    machine = online()
    firmware = flashed_volume(machine)
    choose(machine, "DHCP")
    machine.wait_for_text("newest.zip")
    if hammer == "enter":
        for _ in range(int(25 / 0.15)):
            machine.press_unread("ret", interval=0.15)
    else:
        ok = machine.wait_for_text("OK")
        for _ in range(int(25 / 0.4)):
            machine.click_unread(ok)
            time.sleep(0.4 - 2 * 0.08)
    machine.wait_until(lambda: "CopyFileToUSB" in machine.log, "the offer to be taken")
    machine.wait_for_text_shown("QIRO VYX Verod 3 Utility", 1)
    machine.screen().save(machine.folder / "after.png")
    assert flashed_volume(machine) == firmware


# What makes the server unreachable, and the line in the log that says that the attempt has come as far as that.
STALLS = {
    "tcp/80 dropped": (lambda network: network.dropped_port(80), "HTTP Init Start"),
    "silent name server": (lambda network: network.silenced_resolver(), "qirodns->GetIPbyName = EFI_TIMEOUT"),
}


@pytest.mark.parametrize("stall, esc", [("tcp/80 dropped", True), ("silent name server", True),
                                        ("tcp/80 dropped", False)])
def test_esc_ends_a_stalled_connection_attempt_and_a_failure_is_always_told(online, network, stall, esc):
    network.start_dnsmasq()
    make_stall, reached = STALLS[stall]
    machine = online()
    with make_stall(network):
        choose(machine, "DHCP")
        machine.wait_for_log(re.escape(reached))
        if esc:
            machine.press("esc")
            machine.wait_for_text(STOPPED)
            machine.screen().save(machine.folder / "stopped.png")
            expect_result_and_reopen(machine, STOPPED)
        else:
            # Keys typed while it waits do not close the message before it has been seen.
            machine.press_unread("ret")
            expect_result_and_reopen(machine, NO_CONNECTION)
    choose(machine, "DHCP")
    machine.wait_for_text("newest.zip")


@pytest.mark.parametrize("server", SERVERS)
def test_the_download_works_from_each_ordinary_server_which_sees_every_connection_closed(online, network, server):
    network.start_dnsmasq()
    network.serve_with(server)
    machine = online()
    choose(machine, "DHCP")
    machine.wait_for_text("newest.zip")
    if server == "lighttpd":
        # By default it drops a connection that has been idle for five seconds, as one is while the user reads the offer.
        machine.wait_until(lambda: not network.open_connections(), "lighttpd to close the idle connection")
    machine.press("ret")
    machine.wait_for_text("Download successfully!")
    assert machine.sticks[0].read(UPDATE_FILE.name) == UPDATE_FILE.read_bytes()
    assert not machine.screen().find(NO_COPY)
    machine.wait_until(lambda: not network.open_connections(), "every connection closed")


def test_a_reset_before_the_close_that_would_end_the_archive_fails_the_download(online, network):
    network.start_dnsmasq()
    network.serve_with(RESETTING_SERVER)
    machine = online()
    choose(machine, "DHCP")
    accept_offer(machine)
    answer(machine, "Server connection failed.")
    assert not machine.sticks[0].list()


@pytest.mark.parametrize("dead, server", [("refusing", "lighttpd"), ("silent", "http.server")])
def test_a_name_whose_first_server_is_dead_leads_to_the_second(online, network, dead, server):
    network.start_dnsmasq(server_addresses=[DEAD_SERVER, SERVER])
    network.add_dead_server(silent=dead == "silent")
    network.serve_with(server)
    machine = online()
    choose(machine, "DHCP")
    accept_offer(machine)
    machine.wait_for_text("Download successfully!")
    assert machine.sticks[0].read(UPDATE_FILE.name) == UPDATE_FILE.read_bytes()
    assert f"No connection to {DEAD_SERVER}" in machine.log


def test_a_line_that_loses_packets_still_brings_the_new_version(online, network):
    network.start_dnsmasq()
    network.serve_with("lighttpd")
    network.drop_packets(5)
    machine = online()
    # The lease is awaited for ten seconds, in which the platform's DHCP sends each message at most twice; where a line
    # loses both, the user sees the connection fail and tries again, as here.
    for attempt in range(3):
        choose(machine, "DHCP")
        machine.wait_for_text("Connecting to the update server...")
        machine.screen().save(network.folder / f"connecting{attempt}.png")
        outcome = machine.wait_for_screen(
            lambda screen: "offer" if screen.find("newest.zip") else "failed" if screen.find(NO_CONNECTION) else None,
            "the offer or a failed connection")
        if outcome == "offer":
            break
        assert "Cable_Init timeout fail" in machine.log
        expect_result_and_reopen(machine, NO_CONNECTION)
    accept_offer(machine)
    flash_download(machine)
    assert network.dropped() > 0


def test_queries_take_ids_and_ports_that_an_onlooker_cannot_guess(online, network):
    network.start_dnsmasq(dhcp=False, knows_server=False)
    machine = online()
    queries = network.dns_queries()
    for attempt in range(50):
        choose(machine, "Fixed IP")
        machine.wait_for_text("Subnet Mask:")
        if attempt == 0:
            machine.type(f"10.11.0.7.255.255.255.0.{ROUTER}.{ROUTER}".replace(".", "\t") + "\t\n")
        else:
            machine.type("\t" * 16 + "\n")
        # The focus goes back to the internet button, so the keyboard alone opens the page again, without waiting for
        # the page to come to rest as a click must.
        answer(machine, NO_CONNECTION)
        machine.press("ret")
    machine.wait_until(lambda: len(queries()) >= 50, "50 queries on the cable")
    ports, ids = zip(*queries())
    near = [(before, after) for before, after in zip(ids, ids[1:]) if (after - before) % 65536 < 256]
    assert len(near) < 3, ids
    assert len(set(ports)) > 45 and min(ports) >= 49152, ports


def test_queries_draw_from_the_platform_generator_where_it_has_one(online, network):
    network.start_dnsmasq()
    network.publish_index((4011, ARCHIVE))
    machine = online(devices=["virtio-rng-pci"])
    choose(machine, "DHCP")
    machine.wait_for_text("BIOS version is already up to date!")
    machine.wait_for_log("Random numbers from EFI_RNG_PROTOCOL")


# dnsmasq as the authority for qiro.example, with no IPv4 address for the update server's name.
NAMES_WITHOUT_ADDRESS = {
    "only an IPv6 address": ["--host-record=update.qiro.example,2001:db8::80"],
    "no such name": [],
    "a CNAME to a name without an IPv4 address":
        ["--host-record=cdn.qiro.example,2001:db8::80", "--cname=update.qiro.example,cdn.qiro.example"],
}


def test_a_name_without_an_address_is_told_as_not_found_and_one_behind_a_cname_is_reached(online, network):
    network.start_dnsmasq(names=[])
    machine = online()
    for case, records in NAMES_WITHOUT_ADDRESS.items():
        network.start_dnsmasq(names=records)
        choose(machine, "DHCP")
        machine.wait_for_text(NAME_NOT_FOUND)
        machine.screen().save(network.folder / f"{case}.png")
        expect_result_and_reopen(machine, NAME_NOT_FOUND)

    network.start_dnsmasq(names=[f"--host-record=cdn.qiro.example,{SERVER}", "--cname=update.qiro.example,cdn.qiro.example"])
    choose(machine, "DHCP")
    machine.wait_for_text("newest.zip")


def offered_file(machine):
    return machine.wait_for_screen(
        lambda screen: next((name for name in ("newest.zip", "evil.zip") if screen.find(name)), None), "an offer")


def test_a_stray_or_forged_answer_is_passed_over_and_no_record_of_another_name_is_taken(online, network):
    network.start_dnsmasq(names=False)
    network.start_stranger()
    # Each offer that is taken ends in a 404, which drops the connection, so that the next attempt asks again.
    offer(network, "/pub/nowhere/newest.zip")
    machine = online()
    for mode in ["wrong id", "other port", "other address", "other question", "cname chain"]:
        network.start_name_server(mode)
        choose(machine, "DHCP")
        assert offered_file(machine) == "newest.zip", mode
        machine.press("ret")
        expect_result_and_reopen(machine, NOT_ON_SERVER)
    assert "Transaction ID wrong!" in machine.log

    # The client asks over UDP only, and a name server that answers over TCP alone leaves each query an ICMP error,
    # which must not end the lookup either: the name is not found once every attempt has had its time.
    for mode in ["other name only", "tcp only"]:
        network.start_name_server(mode)
        choose(machine, "DHCP")
        machine.wait_for_text(NAME_NOT_FOUND)
        machine.screen().save(network.folder / f"{mode}.png")
        expect_result_and_reopen(machine, NAME_NOT_FOUND)
    assert "GET" not in network.output_of("stranger"), f"{STRANGER} was asked"


def test_a_download_of_unknown_size_counts_the_bytes_received(online, network):
    network.serve_with_nginx("gzip on; gzip_types *; chunked_transfer_encoding on;")
    network.start_dnsmasq()
    network.publish_archive(PACED_ARCHIVE, UPDATE_FILE)
    offer(network, PACED_ARCHIVE)
    machine = online()
    choose(machine, "DHCP")
    accept_offer(machine)
    counted = "Downloading file from the internet... "
    machine.wait_for_screen(
        lambda screen: screen.find(counted) and screen.find("KB") and not screen.find(f"{counted}0 KB"),
        "a count of the bytes received")
    machine.screen().save(network.folder / "counting.png")
    assert not machine.screen().find("Progress:")
    answer(machine, "Download successfully!")


def test_an_entry_on_another_host_is_not_offered(online, network):
    network.start_dnsmasq()
    machine = online()
    choose(machine, "DHCP")
    machine.wait_for_text("newest.zip")
    click(machine, "Cancel", None)
    for path in ["http://update2.qiro.example/pub/bios/newest.zip", "//update2.qiro.example/pub/bios/newest.zip",
                 "\\\\update2\\pub\\bios\\newest.zip"]:
        network.publish_index((4010, "/pub/bios/old.zip"), (4024, path))
        # The connection stands, and the button fetches the index again at once.
        click(machine, "Internet (Online)", None)
        answer(machine, "A newer BIOS is listed, but its entry cannot be used.")
    assert "update2" not in (network.folder / "access.log").read_text()
