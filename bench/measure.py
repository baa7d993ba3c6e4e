"""Runs Orvendal.exe and the minimal Win32 baseline side by side, in one Wine prefix, on one
display, in one network namespace with a local SNTP server, and prints each figure as a median
with min and max and as a ratio to the baseline. bench/run_bench.sh sets the sandbox up and
calls this; running it elsewhere would reach no server."""

import argparse
import datetime
import os
import platform
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "flood"))
import exe_parts  # noqa: E402
import wine_session as ws  # noqa: E402  (puts the end-to-end harness on the path too)
from harness import Harness  # noqa: E402
from servers import Chronyd  # noqa: E402

QUIET = "/q"
MAP_TIMEOUT = 60
WINESERVER = "wineserver64"


class Figures:
    """The samples of one measure for one program."""

    def __init__(self):
        self.values = []
        self.failures = []

    def add(self, value):
        self.values.append(value)

    def median(self):
        return statistics.median(self.values) if self.values else None

    def text(self, digits):
        if not self.values:
            return "; ".join(sorted(set(self.failures))) or "-"
        shown = "%.*f [%.*f..%.*f]" % (digits, self.median(), digits, min(self.values),
                                       digits, max(self.values))
        if self.failures:
            shown += " (%d failed: %s)" % (len(self.failures), "; ".join(sorted(set(self.failures))))
        return shown


@dataclass(frozen=True)
class IdleCase:
    key: str
    description: str
    server_silent: bool  # a server takes the request and never answers; else none is there
    pointer_over: bool  # the pointer rests on the window; else it is away from it


IDLE_CASES = [
    IdleCase("silent", "silent server, pointer away", True, False),
    IdleCase("absent", "no server (port unreachable), pointer away", False, False),
    IdleCase("silent-over", "silent server, pointer on the window", True, True),
]


class Program:
    def __init__(self, label, exe):
        self.label, self.exe = label, exe
        self.window_name = os.path.basename(exe).lower()
        self.figures = {}

    def __getitem__(self, measure):
        return self.figures.setdefault(measure, Figures())


def start(program, *args):
    return ws.start_program(program.exe, *args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def wait_shown(screen, program, process):
    return screen.wait_mapped(program.window_name, MAP_TIMEOUT, alive=lambda: process.poll() is None)[1]


def measure_window(screen, program, settle):
    """Start to window mapped; the peak working set once the window has settled."""
    screen.drain()
    began = time.perf_counter_ns()
    process = start(program)
    try:
        shown = wait_shown(screen, program, process)
        time.sleep(settle)
        peak_kib, _ = ws.memory_kib(process.pid)
        program["start"].add((shown - began) / 1e6)
        program["memory"].add(peak_kib / 1024)
    except TimeoutError as error:
        program["start"].failures.append(str(error))
    finally:
        ws.stop_process(process)


def measure_quiet(program):
    """"/q" from start to the end of the process."""
    began = time.perf_counter_ns()
    process = start(program, QUIET)
    # A wait with a timeout polls in steps of up to 50 ms, which would round every run up to
    # them; a plain wait returns when the process ends, and a timer ends a run that hangs.
    watchdog = threading.Timer(MAP_TIMEOUT, process.kill)
    watchdog.start()
    code = process.wait()
    ended = time.perf_counter_ns()
    if not watchdog.is_alive():
        program["quiet"].failures.append("still running after %d s" % MAP_TIMEOUT)
        return
    watchdog.cancel()
    if code != 0:
        program["quiet"].failures.append("exit code %d" % code)
        return
    program["quiet"].add((ended - began) / 1e6)


def wineserver_usage():
    return sum(sum(ns for ns, _ in ws.cpu_usage(pid)[0].values())
               for pid in ws.pids_named(WINESERVER))


def move_pointer(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)


def measure_idle(screen, program, case, seconds):
    """CPU time and wake-ups over `seconds` with the window open and no reply on its way, the
    pointer away from the window or resting on its middle (where the time labels are)."""
    screen.drain()
    move_pointer(0, 0)
    process = start(program)
    try:
        window = screen.wait_mapped(program.window_name, MAP_TIMEOUT,
                                    alive=lambda: process.poll() is None)[0]
        time.sleep(1.5)  # start-up work that is still finishing is not idle time
        if case.pointer_over:
            left, top = screen.origin(window)
            move_pointer(left + 147, top + 93)
            time.sleep(1.5)
        before, server_before = ws.cpu_usage(process.pid), wineserver_usage()
        time.sleep(seconds)
        after, server_after = ws.cpu_usage(process.pid), wineserver_usage()
        run_ns, ticks_ms, switches = ws.cpu_between(before, after)
        program["idle " + case.key].add(run_ns / 1e6)
        program["ticks " + case.key].add(ticks_ms)
        program["wakeups " + case.key].add(switches)
        program["wineserver " + case.key].add((server_after - server_before) / 1e6)
    except TimeoutError as error:
        program["idle " + case.key].failures.append(str(error))
    finally:
        ws.stop_process(process)


def measure_background(background, case, seconds):
    """wineserver's own CPU time with no program of ours running, for comparison."""
    before = wineserver_usage()
    time.sleep(seconds)
    background["wineserver " + case.key].add((wineserver_usage() - before) / 1e6)


def alternating(programs, rounds):
    """A, B, B, A, A, B, ...: drift over the run falls on both programs alike."""
    for round_number in range(rounds):
        yield from (programs if round_number % 2 == 0 else programs[::-1])


def ratio(program, baseline, measure):
    mine, floor = program[measure].median(), baseline[measure].median()
    return mine / floor if mine is not None and floor else None


def verdict(value, limit):
    if value is None:
        return "not measured"
    return "met" if value <= limit else "MISSED"


ROW = "%-64s %-28s %-28s %6s  %s"


def table(orvendal, baseline, background, seconds):
    lines = [ROW % ("measure", orvendal.label, baseline.label, "ratio", "goal")]
    for title, measure, digits in (("start to window shown, ms", "start", 0),
                                   ('"/q" start to exit, ms', "quiet", 0),
                                   ("peak working set (VmHWM), MiB", "memory", 1)):
        value = ratio(orvendal, baseline, measure)
        lines.append(ROW % (title, orvendal[measure].text(digits), baseline[measure].text(digits),
                            "%.2f" % value if value else "-", "<= 1.3x: " + verdict(value, 1.3)))
    for case in IDLE_CASES:
        cpu = orvendal["idle " + case.key].median()
        per_ten_seconds = None if cpu is None else cpu * 10 / seconds
        lines.append(ROW % ("CPU in %d s waiting, %s, ms" % (seconds, case.description),
                            orvendal["idle " + case.key].text(2),
                            baseline["idle " + case.key].text(2), "",
                            "< 10 ms per 10 s: " + verdict(per_ten_seconds, 9.999)))
        for measure, title, digits in (("ticks", "  the same from /proc/PID/stat (10 ms steps)", 0),
                                       ("wakeups", "  context switches (wake-ups)", 0),
                                       ("wineserver", "  wineserver's CPU meanwhile, ms", 1)):
            key = measure + " " + case.key
            note = "nothing running: " + background[key].text(1) if measure == "wineserver" else ""
            lines.append(ROW % (title, orvendal[key].text(digits), baseline[key].text(digits), "", note))
    return "\n".join(lines)


def size_rows(pairs):
    lines = []
    for label, exe, floor in pairs:
        if os.path.exists(exe) and os.path.exists(floor):
            mine, base = os.path.getsize(exe), os.path.getsize(floor)
            lines.append(ROW % ("size of the exe, %s, bytes" % label, mine, base, "%.1f" % (mine / base), ""))
    return "\n".join(lines)


def machine():
    cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo")
                if line.startswith("model name")), platform.machine())
    wine = subprocess.run([ws.WINE_LOADER, "--version"], capture_output=True, text=True).stdout.strip()
    commit = subprocess.run(["git", "-C", os.path.dirname(os.path.abspath(__file__)), "rev-parse",
                             "--short", "HEAD"], capture_output=True, text=True).stdout.strip()
    return "%s UTC on %s: %s, %d cores, Linux %s, %s, commit %s" % (
        datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M"), platform.node(),
        cpu, os.cpu_count(), platform.release(), wine, commit or "?")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--orvendal", required=True, help="Orvendal.exe that Wine runs (x86_64)")
    parser.add_argument("--baseline", required=True, help="baseline.exe of the same build")
    parser.add_argument("--orvendal32", default="", help="i686 Orvendal.exe, for its size only")
    parser.add_argument("--baseline32", default="", help="i686 baseline.exe, for its size only")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--idle-runs", type=int, default=3)
    parser.add_argument("--idle-seconds", type=int, default=10)
    parser.add_argument("--settle", type=float, default=2.0,
                        help="seconds the window stays open before the peak is read")
    options = parser.parse_args()

    orvendal, baseline = Program("Orvendal", options.orvendal), Program("baseline", options.baseline)
    programs = [orvendal, baseline]
    screen = ws.Screen()
    print("Measured %s" % machine(), flush=True)

    move_pointer(0, 0)  # Xvfb starts with it in the middle, where the windows open
    # The end-to-end tests' chronyd, on the clock of this machine (it is started with -x).
    work = Path(tempfile.mkdtemp(dir=os.environ.get("ORVENDAL_TMP")))
    server = Chronyd(Harness(Path(options.orvendal), Path(), work, "bench"), 0)
    try:
        for program in programs:  # the first runs in a new prefix build font and registry caches
            for _ in range(2):
                measure_window(screen, Program(program.label, program.exe), 1)
        for program in alternating(programs, options.runs):
            measure_window(screen, program, options.settle)
        for program in alternating(programs, options.runs):
            measure_quiet(program)
    finally:
        server.stop()

    background = Program("nothing", "")
    requests = 0
    for case in IDLE_CASES:
        silent_server = ws.SilentServer() if case.server_silent else None
        try:
            for program in alternating(programs, options.idle_runs):
                measure_idle(screen, program, case, options.idle_seconds)
            measure_background(background, case, options.idle_seconds)
        finally:
            if silent_server:
                requests += silent_server.requests_taken()
                silent_server.stop()

    print()
    print(table(orvendal, baseline, background, options.idle_seconds))
    print("(the silent server took %d requests while the programs waited)" % requests)
    print(size_rows([("x86_64", options.orvendal, options.baseline),
                     ("i686", options.orvendal32, options.baseline32)]))
    print()
    print(exe_parts.describe(options.orvendal))
    if options.orvendal32 and os.path.exists(options.orvendal32):
        print()
        print(exe_parts.describe(options.orvendal32))


if __name__ == "__main__":
    main()
