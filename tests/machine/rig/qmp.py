"""A client of QEMU's machine protocol."""

import json


class Qmp:
    def __init__(self, connection):
        connection.settimeout(120)
        self._connection = connection
        self._stream = connection.makefile("rw")
        self.events = []
        self._receive()
        self.execute("qmp_capabilities")

    def execute(self, command, **arguments):
        print(json.dumps({"execute": command, "arguments": arguments}), file=self._stream, flush=True)
        while "event" in (message := self._receive()):
            self.events.append(message)
        if "error" in message:
            raise RuntimeError(f"{command}: {message['error']['desc']}")
        return message["return"]

    def add_drive(self, options):
        """drive_add, which only the human monitor has, with the options of QEMU's -drive. They go as one quoted
        argument, so that a path among them may hold blanks."""
        quoted = options.replace("\\", "\\\\").replace('"', '\\"')
        said = self.execute("human-monitor-command", **{"command-line": f'drive_add 0 "{quoted}"'})
        if said.strip() != "OK":
            raise RuntimeError(f"drive_add: {said.strip()}")

    def close(self):
        self._connection.close()

    def _receive(self):
        line = self._stream.readline()
        if not line:
            raise ConnectionError("QEMU has exited")
        return json.loads(line)
