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

    def close(self):
        self._connection.close()

    def _receive(self):
        line = self._stream.readline()
        if not line:
            raise ConnectionError("QEMU has exited")
        return json.loads(line)
