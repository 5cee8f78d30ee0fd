"""A name server of the test's own, for the answers that no ordinary one gives.

Usage: name_server.py RESOLVER SERVER STRANGER MODE

It answers every query on RESOLVER, port 53, with SERVER as the address of the name asked, and in MODE sends something
else first, 50 ms before that answer (or, for the modes marked so, instead of it). STRANGER is an address of the
namespace that is not the resolver's, and the address of every record that must not be taken.

    wrong id           the answer with another transaction id
    other port         the answer from port 5353 of the resolver's address
    other address      the answer from port 53 of STRANGER
    other question     an answer to a question for evil.example
    other name only    instead: an answer whose only record is evil.example's
    cname chain        instead: update's CNAME cdn.qiro.example, then A records of evil.example and of the CNAME
    tcp only           instead: nothing on UDP, the answers only over TCP
"""

import socket
import struct
import sys
import threading
import time

from scapy.layers.dns import DNS, DNSQR, DNSRR

EVIL_NAME = "evil.example"
CHAIN_NAME = "cdn.qiro.example"
LEAD = 0.05  # seconds between the datagram sent first and the answer


def answer(query, records, question=None, id=None):
    return bytes(DNS(id=query.id if id is None else id, qr=1, aa=1, rd=query.rd, ra=1,
                     qd=question if question is not None else query.qd, an=records))


def record(name, address):
    return DNSRR(rrname=name, type="A", ttl=60, rdata=address)


def replies(query, mode, server, stranger):
    """The datagrams for one query, each with the address and port it is sent from (None for the resolver's own)."""
    asked = query.qd.qname.decode()
    real = answer(query, record(asked, server))
    if mode == "wrong id":
        return [(None, answer(query, record(asked, stranger), id=query.id ^ 0x5A5A)), (None, real)]
    if mode == "other port":
        return [(("", 5353), answer(query, record(asked, stranger))), (None, real)]
    if mode == "other address":
        return [((stranger, 53), answer(query, record(asked, stranger))), (None, real)]
    if mode == "other question":
        return [(None, answer(query, record(EVIL_NAME, stranger), question=DNSQR(qname=EVIL_NAME))), (None, real)]
    if mode == "other name only":
        return [(None, answer(query, record(EVIL_NAME, stranger)))]
    if mode == "cname chain":
        chain = DNSRR(rrname=asked, type="CNAME", ttl=60, rdata=CHAIN_NAME) / record(EVIL_NAME, stranger) / \
            record(CHAIN_NAME, server)
        return [(None, answer(query, chain))]
    return [(None, real)]


def serve_udp(resolver, server, stranger, mode):
    own = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    own.bind((resolver, 53))
    print("serving", flush=True)
    while True:
        data, client = own.recvfrom(512)
        query = DNS(data)
        print("query", query.id, query.qd.qname.decode(), flush=True)
        for number, (source, datagram) in enumerate(replies(query, mode, server, stranger)):
            if number:
                time.sleep(LEAD)
            if source is None:
                own.sendto(datagram, client)
                continue
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as other:
                other.bind((source[0] or resolver, source[1]))
                other.sendto(datagram, client)


def serve_tcp(resolver, server):
    listener = socket.create_server((resolver, 53))
    print("serving", flush=True)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=answer_over_tcp, args=(connection, server), daemon=True).start()


def answer_over_tcp(connection, server):
    with connection:
        while (head := connection.recv(2)) and len(head) == 2:
            query = DNS(connection.recv(struct.unpack("!H", head)[0]))
            print("query over tcp", query.id, flush=True)
            reply = answer(query, record(query.qd.qname.decode(), server))
            connection.sendall(struct.pack("!H", len(reply)) + reply)


def main():
    resolver, server, stranger, mode = sys.argv[1:5]
    if mode == "tcp only":
        serve_tcp(resolver, server)
    else:
        serve_udp(resolver, server, stranger, mode)


if __name__ == "__main__":
    main()
