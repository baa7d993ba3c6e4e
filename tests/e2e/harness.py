"""Drives the real Orvendal.exe under Wine the way a person does, from inside the test sandbox.

A run enters the sandbox once (tests/e2e/run_e2e.sh): a private network namespace with only
loopback, a throwaway Wine prefix and home, an Xvfb display. Each case gets a `Harness`, which
starts the program and the servers it talks to, finds windows through X and through our probe
(a small Windows program that reads window classes, texts and places as UI automation does),
clicks through X, keeps screenshots as artefacts, and stops every process it started by its pid.
"""

from __future__ import annotations

import json
import os
import re
import signal
import subprocess
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Iterable, TypeVar

EXE_NAME = "Orvendal.exe"
# The start window is found by how its title begins; the cases check the whole title.
PRODUCT_NAME = "Orvendal2.0"
WINE_LOADER = os.environ.get("WINE_LOADER", "/usr/lib/wine/wine64")
# Every Wine run gives up the right to set the clock: the program asks to set it, Wine refuses
# and logs the step it was asked for, and this machine's clock stays as it is.
DROP_CLOCK_RIGHT = ["setpriv", "--bounding-set=-sys_time", "--inh-caps=-sys_time"]
CLOCK_STEP = re.compile(r"NtSetSystemTime not allowed: difference (-?\d+) ms")

WS_MINIMIZEBOX = 0x00020000
WS_MAXIMIZE = 0x01000000
HTCLIENT, HTCAPTION, HTMINBUTTON, HTMAXBUTTON, HTCLOSE = 1, 2, 8, 9, 20
# What a title-bar button may answer to WM_NCHITTEST; borders and the caption answer otherwise.
BUTTON_ANSWERS = {HTCLIENT, HTMINBUTTON, HTMAXBUTTON, HTCLOSE}

T = TypeVar("T")


class CaseFailure(AssertionError):
    """A behaviour the case checks is not there; the message says what was seen instead."""


def check(condition: object, message: str) -> None:
    if not condition:
        raise CaseFailure(message)


def wait_for(probe: Callable[[], T], timeout: float, what: str, interval: float = 0.25) -> T:
    """Polls `probe` until it returns something truthy; fails with `what` after `timeout` s."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise CaseFailure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def stays(probe: Callable[[], bool], duration: float, what: str, interval: float = 0.25) -> None:
    """Fails as soon as `probe` turns false within `duration` s."""
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        check(probe(), f"{what} did not hold")
        time.sleep(interval)


# ---------------------------------------------------------------------------------------------
# Windows as the probe reports them


@dataclass(frozen=True)
class Rect:
    left: int
    top: int
    right: int
    bottom: int

    @property
    def width(self) -> int:
        return self.right - self.left

    @property
    def height(self) -> int:
        return self.bottom - self.top

    @property
    def centre(self) -> tuple[int, int]:
        return ((self.left + self.right) // 2, (self.top + self.bottom) // 2)

    def contains(self, other: "Rect") -> bool:
        return (self.left <= other.left and self.top <= other.top
                and other.right <= self.right and other.bottom <= self.bottom)

    def __str__(self) -> str:
        return f"({self.left}, {self.top}) {self.width} x {self.height}"


@dataclass(frozen=True)
class Window:
    hwnd: int
    cls: str
    text: str
    rect: Rect
    client: Rect
    style: int
    exstyle: int
    visible: bool
    own_visible: bool
    enabled: bool
    parent: int = 0

    @staticmethod
    def from_json(data: dict) -> "Window":
        return Window(hwnd=data["hwnd"], cls=data["class"], text=data["text"],
                      rect=Rect(*data["rect"]), client=Rect(*data["client"]),
                      style=data["style"], exstyle=data["exstyle"], visible=data["visible"],
                      own_visible=data["own_visible"], enabled=data["enabled"],
                      parent=data.get("parent", 0))


@dataclass(frozen=True)
class TopLevel:
    window: Window
    pid: int
    exe: str
    children: tuple[Window, ...] = field(default_factory=tuple)

    @staticmethod
    def from_json(data: dict) -> "TopLevel":
        return TopLevel(window=Window.from_json(data), pid=data["pid"], exe=data["exe"],
                        children=tuple(Window.from_json(c) for c in data["children"]))

    @property
    def title(self) -> str:
        return self.window.text

    @property
    def rect(self) -> Rect:
        return self.window.rect

    def relative(self, child: Window) -> Rect:
        """A child's place relative to this window's client area."""
        origin = self.window.client
        r = child.rect
        return Rect(r.left - origin.left, r.top - origin.top,
                    r.right - origin.left, r.bottom - origin.top)

    def at(self, place: Rect, origin: Rect | None = None) -> Window | None:
        """The child at `place`, given relative to `origin` (this window's client area)."""
        base = origin or self.window.client
        wanted = Rect(base.left + place.left, base.top + place.top,
                      base.left + place.right, base.top + place.bottom)
        found = [c for c in self.children if c.rect == wanted]
        return found[0] if len(found) == 1 else None


# ---------------------------------------------------------------------------------------------
# Processes


class Process:
    """One process this harness started; stopped by its pid, never by name."""

    def __init__(self, name: str, argv: list[str], log_path: Path, env: dict | None = None):
        self.name = name
        self.log_path = log_path
        self._log = open(log_path, "wb")
        self.popen = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=self._log,
                                      stderr=subprocess.STDOUT, env=env)
        self.pid = self.popen.pid

    @property
    def running(self) -> bool:
        return self.popen.poll() is None

    def wait(self, timeout: float) -> int:
        try:
            return self.popen.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise CaseFailure(f"{self.name} still running after {timeout:g} s") from None

    def log_text(self) -> str:
        if not self._log.closed:
            self._log.flush()
        return self.log_path.read_bytes().decode("utf-8", "replace")

    def stop(self) -> None:
        if self.running:
            self.popen.send_signal(signal.SIGTERM)
            try:
                self.popen.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.popen.kill()
                self.popen.wait(timeout=10)
        self._log.close()


class WineProgram(Process):
    def exit_code(self, timeout: float) -> int:
        """The program's exit code (Wine reports -1 as 255)."""
        return self.wait(timeout)

    def clock_steps(self) -> list[int]:
        """The clock steps the program asked for, in ms, as Wine's err:sync log reports them."""
        return [int(m) for m in CLOCK_STEP.findall(self.log_text())]


# ---------------------------------------------------------------------------------------------
# The harness of one case


class Harness:
    def __init__(self, exe: Path, probe: Path, artefacts: Path, case: str):
        self.exe = exe
        self.probe = probe
        self.artefacts = artefacts
        self.case = case
        self.work = artefacts / "work" / case
        self.work.mkdir(parents=True, exist_ok=True)
        self._processes: list[Process] = []

    # -- processes ------------------------------------------------------------------------

    def wine_env(self, debug: str = "-all") -> dict:
        env = dict(os.environ)
        env["WINEDEBUG"] = debug
        return env

    def wine_argv(self, *args: str) -> list[str]:
        return [*DROP_CLOCK_RIGHT, WINE_LOADER, *args]

    def start_program(self, *args: str) -> WineProgram:
        """Starts Orvendal.exe with `args`; its Wine log (err+sync) becomes an artefact."""
        log = self.artefacts / f"{self.case}.orvendal.log"
        program = WineProgram(f"Orvendal.exe {' '.join(args)}".strip(),
                              self.wine_argv(str(self.exe), *args), log,
                              self.wine_env("err+sync"))
        return self.adopt(program)

    def adopt(self, process: Process) -> Process:
        self._processes.append(process)
        return process

    def run_wine_tool(self, *args: str, timeout: float = 60) -> str:
        """Runs a Windows console tool to its end and returns what it printed. Its output goes
        through files, not pipes: the first Wine process after a quiet spell starts Wine's own
        desktop and services, which inherit its handles and would hold a pipe open."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            try:
                code = subprocess.run(self.wine_argv(*args), stdin=subprocess.DEVNULL, stdout=out,
                                      stderr=err, env=self.wine_env(), timeout=timeout).returncode
            except subprocess.TimeoutExpired:
                raise CaseFailure(f"{' '.join(args)} took longer than {timeout:g} s") from None
            out.seek(0)
            err.seek(0)
            if code != 0:
                raise CaseFailure(f"{' '.join(args)} failed ({code}): "
                                  f"{err.read().decode('utf-8', 'replace')[-500:]}")
            # The probe prints UTF-8; Wine's own tools print in the console's code page.
            return out.read().decode("utf-8", "replace")

    def windows_path(self, path: Path) -> str:
        """The Windows path that Wine gives a Unix path (its Z: drive maps the root)."""
        return "Z:" + str(path.resolve()).replace("/", "\\")

    def cleanup(self) -> None:
        for process in reversed(self._processes):
            try:
                process.stop()
            except Exception as error:  # keep stopping the others
                print(f"  (could not stop {process.name}: {error})")
        self._processes.clear()

    # -- windows ----------------------------------------------------------------------------

    def program_windows(self) -> list[TopLevel]:
        """Every top-level window of every running Orvendal.exe, hidden ones too."""
        # A window destroyed while the probe walks the list can make one reading fail; reading
        # changes nothing, so it is simply taken again.
        try:
            listing = self.run_wine_tool(str(self.probe), "windows", EXE_NAME)
        except CaseFailure:
            time.sleep(0.5)
            listing = self.run_wine_tool(str(self.probe), "windows", EXE_NAME)
        return [TopLevel.from_json(w) for w in json.loads(listing)]

    def shown_windows(self) -> list[TopLevel]:
        return [w for w in self.program_windows() if w.window.visible]

    def x_windows(self, pid: int | None = None, name: str | None = None) -> list[str]:
        # --all: xdotool otherwise takes a window that meets any one of the conditions.
        argv = ["xdotool", "search", "--all", "--onlyvisible"]
        if pid is not None:
            argv += ["--pid", str(pid)]
        argv += ["--name", name or "."]
        result = subprocess.run(argv, capture_output=True, text=True, timeout=20)
        return result.stdout.split()

    def start_window(self, program: WineProgram, timeout: float = 30) -> TopLevel:
        """Waits for the start window on screen: first as an X window of the program's process
        whose name begins with the title, then as the program's shown top-level window."""
        def found() -> TopLevel | None:
            check(program.running, f"{program.name} ended before its start window showed "
                  f"(exit code {program.popen.returncode})")
            if not self.x_windows(program.pid, "^" + re.escape(PRODUCT_NAME)):
                return None
            shown = [w for w in self.shown_windows() if w.title.startswith(PRODUCT_NAME)]
            return shown[0] if len(shown) == 1 else None
        return wait_for(found, timeout, "the start window")

    def answer_time(self, window: Window, limit: float = 1.0) -> float | None:
        """How long the window's thread took to answer a message, or None when it did not
        within `limit` seconds."""
        out = json.loads(self.run_wine_tool(str(self.probe), "answers", str(window.hwnd),
                                            str(int(limit * 1000))))
        return out["ms"] / 1000 if out["answered"] else None

    def refresh(self, window: TopLevel) -> TopLevel:
        for w in self.program_windows():
            if w.window.hwnd == window.window.hwnd:
                return w
        raise CaseFailure(f"the window {window.title!r} is gone")

    def hit_map(self, window: Window, area: Rect, dx: int, dy: int) -> list[list[int]]:
        """WM_NCHITTEST answers over a grid of points relative to the window's corner."""
        out = self.run_wine_tool(str(self.probe), "hit-map", str(window.hwnd), str(area.left),
                                 str(area.top), str(area.right), str(area.bottom), str(dx),
                                 str(dy))
        return json.loads(out)["rows"]

    def title_buttons(self, frame: Window, band: int = 32, size: int = 30) -> list[tuple[int, int]]:
        """Screen centres of a skinned frame's title-bar buttons, left to right.

        The kit answers HTCAPTION over its title band except over the buttons, so the buttons
        are the runs of columns in the band's middle rows that answer otherwise; a run as wide
        as two buttons is two buttons side by side. A frame that answers no HTCAPTION at all
        (a panel inside a window) has its button where the skin puts it: against the right
        end of the band."""
        dx = 3
        rows = self.hit_map(frame, Rect(0, band // 4, frame.rect.width, band * 3 // 4), dx, 4)
        y = frame.rect.top + band // 2
        if not any(HTCAPTION in row for row in rows):
            return [(frame.rect.right - 1 - size // 2, y)]
        is_button = [all(row[c] in BUTTON_ANSWERS for row in rows) for c in range(len(rows[0]))]
        centres, start = [], None
        for c, button in enumerate(is_button + [False]):
            if button and start is None:
                start = c
            elif not button and start is not None:
                left, width = start * dx, (c - start) * dx
                count = round(width / size)  # a sliver between border and caption counts 0
                centres += [frame.rect.left + left + width * (2 * i + 1) // (2 * count)
                            for i in range(count)]
                start = None
        return [(x, y) for x in centres]

    def close_button(self, frame: Window) -> tuple[int, int]:
        buttons = self.title_buttons(frame)
        check(buttons, f"no title-bar button found on the frame {frame.text!r}")
        return buttons[-1]

    # -- input and pictures -----------------------------------------------------------------

    def screen_size(self) -> tuple[int, int]:
        out = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True,
                             timeout=20).stdout
        width, height = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", out).groups()
        return int(width), int(height)

    def click(self, point: tuple[int, int]) -> None:
        # One xdotool command keeps the move and the press in order; the pause lets the control
        # see the pointer arrive first. (xdotool's --sync can wait seconds for a motion that never
        # comes when the pointer is already there.)
        x, y = point
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.15", "click", "1"],
                       check=True, timeout=20)
        time.sleep(0.2)

    def click_control(self, control: Window) -> None:
        self.click(control.rect.centre)

    def move_pointer(self, point: tuple[int, int]) -> None:
        subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "sleep", "0.15"],
                       check=True, timeout=20)

    def screenshot(self, name: str) -> Path:
        path = self.artefacts / f"{self.case}.{name}.png"
        xwd = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True,
                             timeout=30)
        subprocess.run(["convert", "xwd:-", str(path)], input=xwd.stdout, check=True, timeout=60)
        return path

    def pixels(self, shot: Path, area: Rect) -> list[tuple[int, int, int]]:
        """The colours of a screen area of a screenshot, row by row."""
        out = subprocess.run(["convert", str(shot), "-crop",
                              f"{area.width}x{area.height}+{area.left}+{area.top}",
                              "-depth", "8", "txt:-"], capture_output=True, text=True,
                             check=True, timeout=60).stdout
        found = re.findall(r"^\d+,\d+: \((\d+),(\d+),(\d+)", out, re.M)
        return [(int(r), int(g), int(b)) for r, g, b in found]


def count_near(colours: Iterable[tuple[int, int, int]], target: tuple[int, int, int],
               distance: int = 60) -> int:
    """How many of `colours` lie within `distance` of `target` (text is anti-aliased, so only
    its core pixels reach the exact colour)."""
    return sum(1 for c in colours
               if sum((a - b) ** 2 for a, b in zip(c, target)) <= distance ** 2)
