"""A person in front of a running machine: keyboard, pointer and eyes."""

import os
import tempfile
import time

from PIL import Image

from .screen import Box, Screen

# Seconds. Far above what an idle computer needs, since many machines may share it.
TIMEOUT = int(os.environ.get("QIRO_TEST_TIMEOUT", 120))
POLL_INTERVAL = 0.1
# QEMU's USB devices queue 16 events and drop the rest, so input comes at a human pace.
INPUT_INTERVAL = 0.08
# How far apart a fast typist's keys come.
TYPIST_INTERVAL = 0.03
# A person reads what appeared before acting on it. Questions take nothing within the product's reading time of half a
# second after they show, and this is a little longer.
READING_TIME = 0.6
# Seconds. A person aims anew before each click, and takes longer for it than setup gives a list or a dialog that a
# click closed to be seen gone; a double click is two presses of `button`.
AIMING_TIME = 1.0
TABLET_RANGE = 0x8000

KEY_ALIASES = {"enter": "ret", "del": "delete", "space": "spc", "pageup": "pgup", "pagedown": "pgdn"}
PUNCTUATION_KEYS = "minus equal bracket_left bracket_right backslash semicolon apostrophe grave_accent comma dot slash"
UNSHIFTED = dict(zip("-=[]\\;'`,./ \n\t", PUNCTUATION_KEYS.split() + ["spc", "ret", "tab"]))
SHIFTED = dict(zip('!@#$%^&*()_+{}|:"~<>?', list("1234567890") + PUNCTUATION_KEYS.split()))


def chord_for(character):
    if character.isupper() or character in SHIFTED:
        return "shift+" + SHIFTED.get(character, character.lower())
    return UNSHIFTED.get(character, character)


class Operator:
    """Input that follows a wait comes once what the test waited for has been on the screen for READING_TIME, as a
    person answers a question only after reading it. The `unread` forms act at once, as hands that do not wait."""

    def __init__(self, qmp):
        self.qmp = qmp
        self._read_by = 0.0
        self._pointer = None
        self._last_press = 0

    def press(self, *chords):
        """Presses each key or chord in turn: "f2", "enter", "ctrl+alt+delete". The names are QEMU's."""
        self._read()
        self.press_unread(*chords, interval=INPUT_INTERVAL)

    def press_unread(self, *chords, interval=TYPIST_INTERVAL):
        for chord in chords:
            keys = [{"type": "qcode", "data": KEY_ALIASES.get(name, name)} for name in chord.lower().split("+")]
            strokes = [(key, True) for key in keys] + [(key, False) for key in reversed(keys)]
            self._send(*(("key", {"key": key, "down": down}) for key, down in strokes), pause=interval)

    def type(self, text):
        self.press(*map(chord_for, text))

    def move(self, target):
        """Moves the pointer to an (x, y), to the middle of a Box, or onto a text once it shows. A hand that comes back
        to where it stood moves on its way, as questions wait for a move before they take a click."""
        point, size = self._point(target), self.screen().image.size
        if point == self._pointer:
            self._move_to((point[0] + 1, point[1]), size)
        self._move_to(point, size)

    def _move_to(self, point, size):
        values = [int((at + 0.5) * TABLET_RANGE / length) for at, length in zip(point, size)]
        self._send(*(("abs", {"axis": axis, "value": value}) for axis, value in zip("xy", values)))
        self._pointer = tuple(point)

    def button(self, down, name="left"):
        if down:
            self._read()
        self._send(("btn", {"button": name, "down": down}))

    def click(self, target, button="left"):
        self.move(target)
        self._aim()
        self.button(True, button)
        self.button(False, button)

    def double_click(self, target, interval=0.1):
        """Two clicks whose presses come `interval` seconds apart, each released halfway to the next."""
        self.move(target)
        self._read()
        self._aim()
        for _ in range(2):
            pressed = time.monotonic()
            for down in (True, False):
                event = {"type": "btn", "data": {"button": "left", "down": down}}
                self.qmp.execute("input-send-event", events=[event])
                time.sleep(max(0, pressed + interval / (2 if down else 1) - time.monotonic()))
        self._last_press = pressed

    def click_unread(self, target):
        """Clicks at once, and where the pointer stands already, with no move at all, as a hand that hammers."""
        if (point := self._point(target)) != self._pointer:
            self._move_to(point, self.screen().image.size)
        self._send(("btn", {"button": "left", "down": True}))
        self._send(("btn", {"button": "left", "down": False}))

    def drag(self, start, end, steps=6):
        (x0, y0), (x1, y1) = self._point(start), self._point(end)
        self.move((x0, y0))
        self._aim()
        self.button(True)
        for step in range(1, steps + 1):
            self.move((x0 + (x1 - x0) * step // steps, y0 + (y1 - y0) * step // steps))
        self.button(False)

    def wheel(self, notches):
        """Turns the wheel: down for a positive count, up for a negative one."""
        name = "wheel-down" if notches > 0 else "wheel-up"
        for _ in range(abs(notches)):
            self.button(True, name)
            self.button(False, name)

    def screen(self):
        with tempfile.NamedTemporaryFile(suffix=".ppm") as file:
            self.qmp.execute("screendump", filename=file.name)
            return Screen(Image.open(file.name))

    def wait_until(self, condition, what, timeout=TIMEOUT):
        """Polls `condition()` and returns its first true result."""
        deadline = time.monotonic() + timeout
        while not (result := condition()):
            self.check_health()
            assert time.monotonic() < deadline, f"waited {timeout} s for {what}"
            time.sleep(POLL_INTERVAL)
        self._read_by = time.monotonic() + READING_TIME
        return result

    def wait_for_screen(self, condition, what="a screen", timeout=TIMEOUT):
        """Returns the first true result of `condition(screen)`, which sees each new picture once."""
        seen = None

        def look():
            nonlocal seen
            previous, seen = seen, self.screen()
            return seen != previous and condition(seen)

        return self.wait_until(look, what, timeout)

    def wait_for_text(self, text, within=None, timeout=TIMEOUT):
        """The Box of the text, once it shows."""
        return self.wait_for_screen(lambda screen: screen.find(text, within), f"the text {text!r}", timeout)

    def wait_for_text_shown(self, text, seconds, within=None, timeout=TIMEOUT):
        """The Box of the text once every picture of the last so many seconds has shown it."""
        since = None

        def look():
            nonlocal since
            box, now = self.screen().find(text, within), time.monotonic()
            since = (since or now) if box else None
            return box if box and now - since >= seconds else None

        return self.wait_until(look, f"the text {text!r} to show for {seconds} s", timeout)

    def wait_for_text_gone(self, text, within=None, timeout=TIMEOUT):
        self.wait_for_screen(lambda screen: not screen.find(text, within), f"the text {text!r} to go", timeout)

    def check_health(self):
        """Raises when there is no point in waiting any longer."""

    def _point(self, target):
        if isinstance(target, str):
            target = self.wait_for_text(target)
        return target.centre if isinstance(target, Box) else target

    def _aim(self):
        time.sleep(max(0, self._last_press + AIMING_TIME - time.monotonic()))
        self._last_press = time.monotonic()

    def _read(self):
        """Until what the last wait found has been on the screen for the reading time."""
        time.sleep(max(0.0, self._read_by - time.monotonic()))
        self._read_by = 0.0

    def _send(self, *events, pause=INPUT_INTERVAL):
        self.qmp.execute("input-send-event", events=[{"type": kind, "data": data} for kind, data in events])
        time.sleep(pause)
