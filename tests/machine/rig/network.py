"""A network namespace of the test's own, with the real servers that an update over the internet meets.

The board's card is on the tap device CABLE. No interface leads anywhere else.
"""

import subprocess
import sys
import time
from contextlib import contextmanager
from pathlib import Path

CABLE = "cable"
ROUTER = "10.11.0.1"
RESOLVER = "192.0.2.53"
SERVER = "198.51.100.80"
INDEX = "pub/QIRO/mb/idx/AM4/private/ORBIS-K100M-Q.idx"

NGINX_CONFIGURATION = """
daemon off; master_process off; user root; pid nginx.pid; error_log nginx.log;
events {{}}
http {{
    access_log access.log;
    client_body_temp_path tmp; proxy_temp_path tmp; fastcgi_temp_path tmp; uwsgi_temp_path tmp; scgi_temp_path tmp;
    keepalive_timeout 600;
    server {{
        listen {server}:80;
        root site;
        location /pub/slow/ {{ limit_rate_after 500k; limit_rate 5k; }}
    }}
}}
"""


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
        (folder / "nginx.conf").write_text(NGINX_CONFIGURATION.format(server=SERVER))
        self._start("nginx", "", "/usr/sbin/nginx", "-p", folder, "-c", "nginx.conf", "-e", "nginx.log")

    def machine_options(self, second_card=False):
        """Plugs a machine in. With `second_card`, its first card has no cable."""
        tap = f"tap,ifname={CABLE},script=no,downscript=no"
        if not second_card:
            return {"launcher": self.launcher, "network": tap}
        card = ["-netdev", f"{tap},id=second", "-device", "virtio-net-pci,netdev=second,romfile="]
        return {"launcher": self.launcher, "network": "hubport,hubid=0", "qemu_arguments": card}

    def start_dnsmasq(self, dhcp=True):
        options = ["--no-daemon", "--conf-file=/dev/null", "--no-resolv", "--no-hosts", "--leasefile-ro"]
        options += [f"--address=/update.qiro.example/{SERVER}"]
        options += ["--dhcp-range=10.11.0.100,10.11.0.199", "--no-ping"] if dhcp else []
        self._start("dnsmasq", "started", "/usr/sbin/dnsmasq", *options)

    @contextmanager
    def silenced_resolver(self):
        """Without its address, and with no route to forward on, a query just vanishes."""
        self._ip(f"address delete {RESOLVER}/32 dev lo")
        yield
        self._ip(f"address add {RESOLVER} dev lo")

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

    def _start(self, peer, greeting, *command):
        """Starts a peer in place of the one with that name, and waits for its greeting."""
        self.stop(peer)
        with open(self.folder / f"{peer}.out", "w") as output:
            command = [*self.launcher, "setpriv", "--pdeathsig", "KILL", *command]
            process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=output, stderr=output)
        self._peers[peer] = process
        while greeting not in self.output_of(peer):
            assert process.poll() is None, f"{peer} did not start:\n{self.output_of(peer)}"
            time.sleep(0.05)

    def _ip(self, *commands):
        subprocess.run([*self.launcher, "ip", "-batch", "-"], input="\n".join(commands), text=True, check=True)
