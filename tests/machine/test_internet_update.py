"""The update over the internet, against real servers in a network namespace."""

import os
import re
from uuid import UUID

import pytest
from rig.network import ROUTER, Network
from test_advanced_mode import click
from test_update import ENTER_UTILITY, STORED_BOOT_VARIABLE, UPDATE_FILE, answer, flashed_volume, wait_for_new_version
from tools.flashimage.variables import Variable

STACK_ON = Variable("NetworkStackVar", bytes([1, 1, 0, 0, 1, 0, 0, 0]), UUID("D1405D16-7AFC-4695-BB12-41459D3695A2"),
                    STORED_BOOT_VARIABLE)

ACCOUNT, PASSWORD = "dsl-user7", "s3cret+Word"
ARCHIVE, SLOW_ARCHIVE = "/pub/bios/newest.zip", "/pub/slow/newest.zip"

ZIP_CRC_OFFSET = 14

NO_CONNECTION = "Connection Failed."
NO_FILE = "File not found!"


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

    def start(second_card=False):
        machine = boot(variables=[STACK_ON, ENTER_UTILITY], sticks=[{}], **network.machine_options(second_card))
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
    answer(machine, "Download successfully!")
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


def test_a_missing_dhcp_server_or_resolver_is_reported_and_another_attempt_works(online, network):
    network.publish_index((4011, ARCHIVE))
    machine = online()
    choose(machine, "DHCP")
    expect_result_and_reopen(machine, NO_CONNECTION)

    network.start_dnsmasq()
    with network.silenced_resolver():
        choose(machine, "DHCP")
        expect_result_and_reopen(machine, NO_CONNECTION)
    assert machine.log.count("qirodns->GetIPbyName = EFI_TIMEOUT") == 3

    choose(machine, "DHCP")
    machine.wait_for_text("BIOS version is already up to date!")


def test_a_failed_download_leaves_the_flash_and_the_stick_alone(online, network):
    network.start_dnsmasq()
    machine = online()
    firmware = flashed_volume(machine)

    offer(network, "/pub/nowhere/newest.zip")
    choose(machine, "DHCP")
    accept_offer(machine)
    expect_result_and_reopen(machine, NO_FILE)

    archive = network.publish_archive("/pub/damaged/newest.zip", UPDATE_FILE)
    with open(archive, "r+b") as file:
        file.seek(ZIP_CRC_OFFSET)
        file.write(b"oops")
    offer(network, "/pub/damaged/newest.zip")
    choose(machine, "DHCP")
    accept_offer(machine)
    expect_result_and_reopen(machine, NO_FILE)
    machine.wait_for_log("Check CRC32 error")

    # nginx closes the connection when it finds the file shorter than it announced.
    archive = network.publish_archive(SLOW_ARCHIVE, UPDATE_FILE)
    offer(network, SLOW_ARCHIVE)
    choose(machine, "DHCP")
    accept_offer(machine)
    machine.wait_for_text("Downloading file from the internet...")
    machine.wait_for_screen(lambda screen: screen.find("Progress:") and not screen.find("Progress: 0%"), "progress")
    os.truncate(archive, 0)
    expect_result_and_reopen(machine, NO_FILE)
    machine.wait_for_log("HTTP Receive Fail")
    assert flashed_volume(machine) == firmware and not machine.sticks[0].list()

    offer(network, ARCHIVE)
    choose(machine, "DHCP")
    accept_offer(machine)
    machine.wait_for_text("Download successfully!")
