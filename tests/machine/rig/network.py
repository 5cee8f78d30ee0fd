"""A network namespace of the test's own, with the real servers that an update over the internet meets.

The board's card is on the tap device CABLE. No interface leads anywhere else.
"""

import os
import re
import subprocess
import sys
import time
from contextlib import contextmanager
from pathlib import Path

CABLE = "cable"
ROUTER = "10.11.0.1"
RESOLVER = "192.0.2.53"
SERVER = "198.51.100.80"
DEAD_SERVER = "198.51.100.81"
STRANGER = "203.0.113.66"  # an address that a forged answer gives; it serves an index of its own
INDEX = "pub/QIRO/mb/idx/AM4/private/ORBIS-K100M-Q.idx"

NGINX_CONFIGURATION = """
daemon off; master_process off; user root; pid nginx.pid; error_log nginx.log;
events {{}}
http {{
    {extra}
    access_log access.log;
    client_body_temp_path tmp; proxy_temp_path tmp; fastcgi_temp_path tmp; uwsgi_temp_path tmp; scgi_temp_path tmp;
    keepalive_timeout 600;
    server {{
        listen {server}:80;
        root site;
        location /pub/slow/ {{ limit_rate_after 500k; limit_rate 5k; }}
        location /pub/broken/ {{ return 500; }}
        location /pub/forbidden/ {{ return 403; }}
        location /pub/paced/ {{ limit_rate 150k; }}
    }}
}}
"""


LIGHTTPD_CONFIGURATION = """
server.document-root = "{site}"
server.bind = "{server}"
server.port = 80
server.errorlog = "{folder}/lighttpd.log"
mimetype.assign = (".zip" => "application/zip", ".idx" => "text/plain")
{extra}
"""

# Each with its own way of ending a reply and of keeping a connection.
SERVERS = {
    "lighttpd": "",
    "lighttpd without keep-alive": "server.max-keep-alive-requests = 0",
    "http.server": "HTTP/1.0",
    "http.server with HTTP/1.1": "HTTP/1.1",
    "chunks": "",
    "gzip in chunks": "--gzip",
    "chunk sizes in upper case": "--upper",
    "raw deflate in chunks": "--deflate",
}

# And one that fails in the middle of a reply.
RESETTING_SERVER = "reset before the close"


TUN = "/dev/net/tun"


def missing_tun():
    """Why the namespace cannot have its cable, or None when it can."""
    if os.access(TUN, os.R_OK | os.W_OK):
        return None
    return f"{TUN} is not writable for this user; allow it with: sudo chmod 666 {TUN} (or run the tests as root)"


class Network:
    """Files below /pub/slow/ slow down to a crawl part of the way through."""

    def __init__(self, folder):
        self.folder = folder
        self.site = folder / "site"
        (self.site / INDEX).parent.mkdir(parents=True)
        self._peers = {}
        self.launcher = []
        self._start("namespace", "ready", "unshare", "-rn", "sh", "-c", "echo ready; exec sleep infinity")
        self.launcher = ["nsenter", "-t", str(self._peers["namespace"].pid), "-U", "-n", "--preserve-credentials"]
        self._ip("link set lo up", f"address add {RESOLVER} dev lo", f"address add {SERVER} dev lo",
                 f"tuntap add {CABLE} mode tap", f"address add {ROUTER}/24 dev {CABLE}", f"link set {CABLE} up")
        self.serve_with_nginx()

    def serve_with_nginx(self, settings=""):
        """Starts nginx again with more settings of its http block, such as its gzip."""
        (self.folder / "nginx.conf").write_text(NGINX_CONFIGURATION.format(server=SERVER, extra=settings))
        self._start("nginx", "", "/usr/sbin/nginx", "-p", self.folder, "-c", "nginx.conf", "-e", "nginx.log")
        self._wait_for_port()

    def machine_options(self, second_card=False):
        """Plugs a machine in. With `second_card`, its first card has no cable."""
        tap = f"tap,ifname={CABLE},script=no,downscript=no"
        if not second_card:
            return {"launcher": self.launcher, "network": tap}
        card = ["-netdev", f"{tap},id=second", "-device", "virtio-net-pci,netdev=second,romfile="]
        return {"launcher": self.launcher, "network": "hubport,hubid=0", "qemu_arguments": card}

    def serve_with(self, server):
        """Puts one of SERVERS, or RESETTING_SERVER, in the place of nginx."""
        self.stop("nginx")
        setting = "--reset" if server == RESETTING_SERVER else SERVERS[server]
        if server.startswith("lighttpd"):
            (self.folder / "lighttpd.conf").write_text(
                LIGHTTPD_CONFIGURATION.format(site=self.site, server=SERVER, folder=self.folder, extra=setting))
            self._start("lighttpd", "", "/usr/sbin/lighttpd", "-D", "-f", self.folder / "lighttpd.conf")
        elif server.startswith("http.server"):
            script = f"import http.server as s; s.test(HandlerClass=s.SimpleHTTPRequestHandler, " \
                     f"ServerClass=s.ThreadingHTTPServer, protocol='{setting}', port=80, bind='{SERVER}')"
            self._start("http.server", "Serving", "/usr/bin/python3", "-u", "-c", script, cwd=self.site)
        else:
            script = Path(__file__).with_name("coded_server.py")
            self._start("coded", "serving", "/usr/bin/python3", "-uP", script, SERVER, self.site, setting)
        self._wait_for_port()

    def open_connections(self):
        """The server's connections that a client has not closed yet."""
        states = "state established state fin-wait-1 state fin-wait-2 state close-wait state last-ack"
        result = subprocess.run([*self.launcher, "ss", "-Htn", *states.split(), "sport", "=", ":80"],
                                capture_output=True, text=True, check=True)
        return result.stdout.strip().splitlines()

    def drop_packets(self, percent):
        """Drops that share of the packets that pass the cable, either way, at random."""
        rules = f"""
            table inet loss {{
                chain input {{ type filter hook input priority 0; iifname "{CABLE}" numgen random mod 100 < {percent} counter drop; }}
                chain output {{ type filter hook output priority 0; oifname "{CABLE}" numgen random mod 100 < {percent} counter drop; }}
            }}"""
        subprocess.run([*self.launcher, "nft", "-f", "-"], input=rules, text=True, check=True)

    def dropped(self):
        """How many packets drop_packets has dropped so far."""
        rules = subprocess.run([*self.launcher, "nft", "list", "table", "inet", "loss"], capture_output=True, text=True,
                               check=True).stdout
        return sum(int(count) for count in re.findall(r"counter packets (\d+)", rules))

    def dns_queries(self):
        """Starts to watch the cable for queries. Returns a function that gives the source port and id of each so far."""
        sniffer = (f"from scapy.all import DNS, UDP, AsyncSniffer; s = AsyncSniffer(iface='{CABLE}', store=False, "
                   "lfilter=lambda p: UDP in p and p[UDP].dport == 53 and DNS in p, "
                   "prn=lambda p: print('query', p[UDP].sport, p[DNS].id, flush=True)); s.start(); "
                   "print('sniffing', flush=True); s.join()")
        self._start("sniffer", "sniffing", "/usr/bin/python3", "-uP", "-c", sniffer)

        def queries():
            return [(int(port), int(id)) for port, id in re.findall(r"^query (\d+) (\d+)$", self.output_of("sniffer"), re.M)]

        return queries

    @contextmanager
    def dropped_port(self, port):
        """Drops every TCP segment that comes over the cable for that port, as a firewall that lets nothing through."""
        rules = f"""
            table inet closed {{
                chain input {{ type filter hook input priority 0; iifname "{CABLE}" tcp dport {port} drop; }}
            }}"""
        subprocess.run([*self.launcher, "nft", "-f", "-"], input=rules, text=True, check=True)
        yield
        subprocess.run([*self.launcher, "nft", "delete", "table", "inet", "closed"], check=True)

    def start_dnsmasq(self, dhcp=True, knows_server=True, server_addresses=None, names=None):
        """With `server_addresses`, the update server's name has each of them, answered in that order. With `names`,
        dnsmasq is the authority for qiro.example, which has only the records that those options give; with
        names=False it serves no names at all."""
        options = ["--no-daemon", "--conf-file=/dev/null", "--no-resolv", "--no-hosts", "--leasefile-ro"]
        if names is False:
            options += ["--port=0"]
        elif names is not None:
            options += ["--local=/qiro.example/", *names]
        elif server_addresses:
            options += [f"--host-record=update.qiro.example,{address}" for address in server_addresses]
        elif knows_server:
            options += [f"--address=/update.qiro.example/{SERVER}"]
        options += ["--dhcp-range=10.11.0.100,10.11.0.199", "--no-ping"] if dhcp else []
        self._start("dnsmasq", "started", "/usr/sbin/dnsmasq", *options)

    def add_dead_server(self, silent):
        """DEAD_SERVER, where nothing listens: it refuses each connection, or with `silent` never answers at all."""
        self._ip(f"address add {DEAD_SERVER} dev lo")
        if silent:
            rules = f"table inet dead {{ chain input {{ type filter hook input priority 0; ip daddr {DEAD_SERVER} drop; }}; }}"
            subprocess.run([*self.launcher, "nft", "-f", "-"], input=rules, text=True, check=True)

    @contextmanager
    def silenced_resolver(self):
        """Without its address, and with no route to forward on, a query just vanishes."""
        self._ip(f"address delete {RESOLVER}/32 dev lo")
        yield
        self._ip(f"address add {RESOLVER} dev lo")

    def start_name_server(self, mode):
        """In place of dnsmasq's names, one of the modes of name_server.py."""
        script = Path(__file__).with_name("name_server.py")
        self._start("name server", "serving", "/usr/bin/python3", "-uP", script, RESOLVER, SERVER, STRANGER, mode)

    def start_stranger(self):
        """A second web server on STRANGER, whose index offers evil.zip."""
        self._ip(f"address add {STRANGER} dev lo")
        site = self.folder / "stranger"
        (site / INDEX).parent.mkdir(parents=True)
        (site / INDEX).write_text("<version> 4030\r\n<release-date> 1/1/2027\r\n<path> /pub/bios/evil.zip\r\n",
                                  newline="")
        script = f"import http.server as s; s.test(HandlerClass=s.SimpleHTTPRequestHandler, port=80, bind='{STRANGER}')"
        self._start("stranger", "Serving", "/usr/bin/python3", "-u", "-c", script, cwd=site)

    def start_concentrator(self, *arguments):
        script = Path(__file__).with_name("concentrator.py")
        self._start("concentrator", "listening", sys.executable, "-uP", script, CABLE, RESOLVER, *arguments)

    def output_of(self, peer):
        return (self.folder / f"{peer}.out").read_text()

    def publish_index(self, *entries):
        """Each entry is a version and a path on the server."""
        lines = "<version> {}\r\n<release-date> 26/12/2026\r\n<path> {}\r\n"
        (self.site / INDEX).write_text("".join(lines.format(*entry) for entry in entries), newline="")

    def publish_archive(self, path, member):
        archive = self.site / path.lstrip("/")
        archive.parent.mkdir(parents=True, exist_ok=True)
        archive.unlink(missing_ok=True)
        subprocess.run(["zip", "-qj", archive, member], check=True)
        return archive

    def stop(self, *peers):
        for peer in peers or list(self._peers):
            if process := self._peers.pop(peer, None):
                process.kill()
                process.wait()

    def _start(self, peer, greeting, *command, cwd=None):
        """Starts a peer in place of the one with that name, and waits for its greeting."""
        self.stop(peer)
        with open(self.folder / f"{peer}.out", "w") as output:
            command = [*self.launcher, "setpriv", "--pdeathsig", "KILL", *command]
            process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=output, stderr=output, cwd=cwd)
        self._peers[peer] = process
        while greeting not in self.output_of(peer):
            assert process.poll() is None, f"{peer} did not start:\n{self.output_of(peer)}"
            time.sleep(0.05)

    def _wait_for_port(self):
        while subprocess.run([*self.launcher, "ss", "-Htln", "src", f"{SERVER}:80"], capture_output=True,
                             text=True).stdout.strip() == "":
            time.sleep(0.05)

    def _ip(self, *commands):
        subprocess.run([*self.launcher, "ip", "-batch", "-"], input="\n".join(commands), text=True, check=True)
