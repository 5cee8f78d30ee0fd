"""A PPPoE access concentrator for one client. Its packets are scapy's, and its IP side is the kernel's, through a tun.

It prints what it sees, so that a test can check the other end of the exchange.
"""

import argparse
import fcntl
import hashlib
import os
import select
import socket
import struct
import subprocess

from scapy.layers import ppp
from scapy.layers.l2 import Ether
from scapy.packet import Raw

MAC = "02:00:00:00:0a:c0"
OWN_ADDRESS, CLIENT_ADDRESS = "10.64.0.1", "10.64.0.2"
SESSION = 0x1234
LARGEST_PACKET = 1492
COOKIE = b"a cookie"

ALL_ETHER_TYPES = 0x0003
TUNSETIFF, IFF_TUN, IFF_NO_PI = 0x400454CA, 0x0001, 0x1000
PADO, PADI, PADR, PADS, PADT = 0x07, 0x09, 0x19, 0x65, 0xA7
SERVICE_NAME, AC_NAME, HOST_UNIQ, AC_COOKIE = 0x0101, 0x0102, 0x0103, 0x0104
IP, IPCP, LCP, PAP, CHAP = 0x0021, 0x8021, 0xC021, 0xC023, 0xC223
REQUEST, ACK, NAK = 1, 2, 3
CHAP_CHALLENGE, CHAP_SUCCESS, CHAP_FAILURE, CHAP_MD5 = 1, 3, 4, 5


def open_tun():
    """The tun keeps Ethernet's MTU, as a server on the internet does: the client must ask for smaller segments."""
    tun = os.open("/dev/net/tun", os.O_RDWR)
    fcntl.ioctl(tun, TUNSETIFF, struct.pack("16sH", b"session", IFF_TUN | IFF_NO_PI))
    subprocess.run(["ip", "address", "add", OWN_ADDRESS, "peer", CLIENT_ADDRESS, "dev", "session"], check=True)
    subprocess.run(["ip", "link", "set", "session", "up"], check=True)
    return tun


class Concentrator:
    def __init__(self, options):
        self.options = options
        self.cable = socket.socket(socket.AF_PACKET, socket.SOCK_RAW)
        self.cable.bind((options.interface, ALL_ETHER_TYPES))
        self.tun = open_tun()
        self.client = None
        self.challenge = None
        self.logged_in = False

    def run(self):
        print("listening")
        while True:
            ready, _, _ = select.select([self.cable, self.tun], [], [])
            if self.cable in ready:
                self.on_frame(Ether(self.cable.recv(2048)))
            if self.tun in ready:
                packet = os.read(self.tun, 2048)
                if self.logged_in and packet[0] >> 4 == 4 and len(packet) <= LARGEST_PACKET:
                    self.send(IP, packet)

    def send(self, protocol, packet):
        payload = Raw(struct.pack("!H", protocol) + bytes(packet))
        self.cable.send(bytes(Ether(src=MAC, dst=self.client) / ppp.PPPoE(sessionid=SESSION) / payload))

    def on_frame(self, frame):
        if frame.src == MAC:
            return
        if ppp.PPPoED in frame:
            self.on_discovery(frame)
        elif ppp.PPPoE in frame and frame.dst == MAC and frame.sessionid == SESSION and not self.options.falls_silent:
            payload = frame[ppp.PPPoE].original[6 : 6 + frame[ppp.PPPoE].len]
            handlers = {IP: self.on_ip, LCP: self.on_lcp, PAP: self.on_pap, CHAP: self.on_chap, IPCP: self.on_ipcp}
            handlers[int.from_bytes(payload[:2], "big")](payload[2:])

    def on_discovery(self, frame):
        if frame.code == PADT:
            print("terminated")
            return
        tags = {tag.tag_type: tag.tag_value for tag in frame[ppp.PPPoED_Tags].tag_list}
        reply = {kind: tags[kind] for kind in (SERVICE_NAME, HOST_UNIQ)}
        if frame.code == PADI:
            header = ppp.PPPoED(code=PADO)
            reply |= {AC_NAME: b"test", AC_COOKIE: COOKIE}
        else:
            assert (frame.code, tags[AC_COOKIE]) == (PADR, COOKIE)
            header = ppp.PPPoED(code=PADS, sessionid=SESSION)
            self.client, self.logged_in = frame.src, False
        tag_list = [ppp.PPPoETag(tag_type=kind, tag_value=value) for kind, value in reply.items()]
        self.cable.send(bytes(Ether(src=MAC, dst=frame.src) / header / ppp.PPPoED_Tags(tag_list=tag_list)))

    def on_lcp(self, data):
        packet = ppp.PPP_LCP(data)
        if packet.code == REQUEST:
            self.send(LCP, ppp.PPP_LCP_Configure(code=ACK, id=packet.id, options=packet.options))
            login = {"auth_protocol": CHAP, "algorithm": CHAP_MD5} if self.options.login == "chap" else {"auth_protocol": PAP}
            options = [ppp.PPP_LCP_MRU_Option(max_recv_unit=LARGEST_PACKET), ppp.PPP_LCP_Auth_Protocol_Option(**login)]
            self.send(LCP, ppp.PPP_LCP_Configure(code=REQUEST, id=1, options=options))
        elif packet.code == ACK and self.options.login == "chap":
            self.challenge = os.urandom(16)
            self.send(CHAP, ppp.PPP_CHAP_ChallengeResponse(code=CHAP_CHALLENGE, id=7, value=self.challenge))

    def on_pap(self, data):
        packet = ppp.PPP_PAP(data)
        good = (packet.username, packet.password) == (self.options.account, self.options.password)
        self.conclude_login(good, PAP, ppp.PPP_PAP_Response(code=ACK if good else NAK, id=packet.id))

    def on_chap(self, data):
        packet = ppp.PPP_CHAP(data)
        print("chap values", self.challenge.hex(), packet.value.hex())
        digest = hashlib.md5(bytes([packet.id]) + self.options.password + self.challenge).digest()
        good = (packet.optional_name, packet.value) == (self.options.account, digest)
        self.conclude_login(good, CHAP, ppp.PPP_CHAP(code=CHAP_SUCCESS if good else CHAP_FAILURE, id=packet.id))

    def conclude_login(self, good, protocol, verdict):
        print("login", "accepted" if good else "refused")
        self.logged_in = good
        self.send(protocol, verdict)
        if good:
            options = [ppp.PPP_IPCP_Option_IPAddress(data=OWN_ADDRESS)]
            self.send(IPCP, ppp.PPP_IPCP(code=REQUEST, id=1, options=options))

    def on_ipcp(self, data):
        packet = ppp.PPP_IPCP(data)
        if packet.code != REQUEST:
            return
        given = [
            ppp.PPP_IPCP_Option_IPAddress(data=CLIENT_ADDRESS),
            ppp.PPP_IPCP_Option_DNS1(data=self.options.resolver),
            ppp.PPP_IPCP_Option_DNS2(data=self.options.resolver),
        ]
        agreed = [option.data for option in packet.options] == [option.data for option in given]
        self.send(IPCP, ppp.PPP_IPCP(code=ACK if agreed else NAK, id=packet.id, options=given))

    def on_ip(self, packet):
        if self.logged_in:
            os.write(self.tun, packet)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("interface")
    parser.add_argument("resolver")
    parser.add_argument("login", choices=["pap", "chap"])
    parser.add_argument("account", type=str.encode)
    parser.add_argument("password", type=str.encode)
    parser.add_argument("--falls-silent", action="store_true", help="open the session, and then say nothing more")
    Concentrator(parser.parse_args()).run()
