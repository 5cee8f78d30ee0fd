"""A static file server on Python's standard library that sends each file in chunks, coded when asked to.

Usage: coded_server.py ADDRESS FOLDER [--gzip | --deflate] [--upper] [--reset]

--gzip and --deflate code what the client accepts, the latter as raw deflate without the zlib wrapper, which some
servers send. --upper writes the chunk sizes in upper-case hexadecimal. With --reset an archive is sent without a
length, to be ended by the close, and the connection is reset halfway through it.
"""

import fcntl
import gzip
import http.server
import socket
import struct
import sys
import termios
import time
import zlib
from pathlib import Path

CHUNK = 3000
SENDING_LIMIT = 60  # seconds


def raw_deflate(data):
    packer = zlib.compressobj(wbits=-zlib.MAX_WBITS)
    return packer.compress(data) + packer.flush()


def unacknowledged(connection):
    return struct.unpack("i", fcntl.ioctl(connection, termios.TIOCOUTQ, b"\0" * 4))[0]


CODINGS = {"--gzip": ("gzip", gzip.compress), "--deflate": ("deflate", raw_deflate)}


class CodedHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        path = Path(self.server.folder, self.path.lstrip("/"))
        if not path.is_file():
            self.send_error(404)
            return
        body = path.read_bytes()
        self.send_response(200)
        if self.server.reset and path.suffix == ".zip":
            self.reset_halfway(body)
            return
        if self.server.coding:
            name, code = CODINGS[self.server.coding]
            if name in self.headers.get("Accept-Encoding", ""):
                body = code(body)
                self.send_header("Content-Encoding", name)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        size = b"%X" if self.server.upper else b"%x"
        for start in range(0, len(body), CHUNK):
            piece = body[start:start + CHUNK]
            self.wfile.write(size % len(piece) + b"\r\n%s\r\n" % piece)
        self.wfile.write(b"0\r\n\r\n")

    def reset_halfway(self, body):
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body[:len(body) // 2])
        # A reset drops whatever is still queued to be sent, so the half goes out first. A linger time of nought then
        # makes the close a reset.
        deadline = time.monotonic() + SENDING_LIMIT
        while unacknowledged(self.connection) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.connection.close()
        self.close_connection = True


def main():
    address, folder, *options = sys.argv[1:]
    options = " ".join(options).split()
    server = http.server.ThreadingHTTPServer((address, 80), CodedHandler)
    server.folder = folder
    server.coding = next((option for option in options if option in CODINGS), None)
    server.upper, server.reset = "--upper" in options, "--reset" in options
    print("serving", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
