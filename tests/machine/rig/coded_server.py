"""A static file server on Python's standard library that sends each file in chunks, gzip-encoded when asked to.

Usage: coded_server.py ADDRESS FOLDER [--gzip]
"""

import gzip
import http.server
import sys
from pathlib import Path

CHUNK = 3000


class CodedHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        path = Path(self.server.folder, self.path.lstrip("/"))
        if not path.is_file():
            self.send_error(404)
            return
        body = path.read_bytes()
        self.send_response(200)
        if self.server.gzip and "gzip" in self.headers.get("Accept-Encoding", ""):
            body = gzip.compress(body)
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        for start in range(0, len(body), CHUNK):
            piece = body[start:start + CHUNK]
            self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
        self.wfile.write(b"0\r\n\r\n")


def main():
    address, folder, *options = sys.argv[1:]
    server = http.server.ThreadingHTTPServer((address, 80), CodedHandler)
    server.folder, server.gzip = folder, "--gzip" in options
    print("serving", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
