"""What the flood test and the benchmark measure beside the end-to-end harness, inside
tests/sandbox/in_netns.sh with wine_env.sh's prefix and display: the moment a program's window is
mapped as X reports it, what /proc says about a process's memory, CPU time and UDP socket, and a
time server that takes requests and never answers."""

import ctypes
import ctypes.util
import os
import select
import signal
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import DROP_CLOCK_RIGHT, WINE_LOADER  # noqa: E402

PROGRAM_PORT = 2848


def start_program(exe, *args, **popen_options):
    """Starts exe under Wine; setpriv and wine64 exec in place, so the pid is the program's."""
    return subprocess.Popen(DROP_CLOCK_RIGHT + [WINE_LOADER, exe, *args], **popen_options)


def stop_process(process, grace=5.0):
    if process.poll() is None:
        process.send_signal(signal.SIGKILL)
    process.wait(timeout=grace)


# ------------------------------------------------------------------------------ quiet server

class SilentServer:
    """Takes the SNTP requests on 127.0.0.1:123 and never answers: a server that stays quiet."""

    def __init__(self):
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind(("127.0.0.1", 123))
        self.socket.setblocking(False)

    def requests_taken(self):
        count = 0
        while True:
            try:
                self.socket.recv(2048)
            except BlockingIOError:
                return count
            count += 1

    def stop(self):
        self.socket.close()


# ------------------------------------------------------------------------------------- /proc

def udp_socket_state(port):
    """(receive queue bytes, drops) of the IPv4 UDP socket bound to `port`, or None."""
    with open("/proc/net/udp") as table:
        next(table)
        for line in table:
            fields = line.split()
            if int(fields[1].split(":")[1], 16) == port:
                return int(fields[4].split(":")[1], 16), int(fields[12])
    return None


def memory_kib(pid):
    """VmHWM (peak resident set) and VmRSS of a process, in KiB."""
    values = {}
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            key, _, rest = line.partition(":")
            if key in ("VmHWM", "VmRSS"):
                values[key] = int(rest.split()[0])
    return values["VmHWM"], values["VmRSS"]


def cpu_usage(pid):
    """The process's CPU use so far: ({thread id: (ns on a CPU, context switches)} over the live
    threads, utime+stime in ms of the whole process, dead threads included)."""
    tasks = "/proc/%d/task" % pid
    threads = {}
    for tid in os.listdir(tasks):
        try:
            with open("%s/%s/schedstat" % (tasks, tid)) as schedstat:
                run_ns = int(schedstat.read().split()[0])
            switches = 0
            with open("%s/%s/status" % (tasks, tid)) as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
            threads[tid] = (run_ns, switches)
        except FileNotFoundError:
            pass  # a thread that ended between the listing and the read
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    return threads, ticks * 1000 // os.sysconf("SC_CLK_TCK")


def cpu_between(before, after):
    """(ns on a CPU, utime+stime in ms, context switches) between two cpu_usage samples. A thread
    counts from where the first sample saw it, or from its start; one that ended in between is
    lost to the first and third figures (a system thread pool lets its idle threads go), never
    taken away from them."""
    run_ns = switches = 0
    for tid, (ns, count) in after[0].items():
        ns_before, count_before = before[0].get(tid, (0, 0))
        run_ns += ns - ns_before
        switches += count - count_before
    return run_ns, after[1] - before[1], switches


def pids_named(name):
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/comm" % entry) as comm:
                    if comm.read().strip() == name:
                        found.append(int(entry))
            except OSError:
                pass
    return found


# ----------------------------------------------------------------------------------------- X

class _MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class _ClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


_MAP_NOTIFY = 19
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class Screen:
    """A connection to $DISPLAY that hears every top-level window being mapped, so the moment a
    window is shown is taken from the X server's own notice rather than from polling."""

    def __init__(self):
        x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_ClassHint)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
            [ctypes.POINTER(ctypes.c_ulong)] + [ctypes.POINTER(ctypes.c_int)] * 2 + \
            [ctypes.POINTER(ctypes.c_uint)] * 4
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._x = x
        self._display = x.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("cannot open display " + os.environ.get("DISPLAY", ""))
        x.XSelectInput(self._display, x.XDefaultRootWindow(self._display), _SUBSTRUCTURE_NOTIFY_MASK)
        x.XSync(self._display, 0)
        self._fd = x.XConnectionNumber(self._display)
        self._event = ctypes.create_string_buffer(192)  # sizeof(XEvent)

    def _program_name(self, window):
        hint = _ClassHint()
        if not self._x.XGetClassHint(self._display, window, ctypes.byref(hint)):
            return ""
        name = ctypes.string_at(hint.res_name).decode("latin-1").lower() if hint.res_name else ""
        for text in (hint.res_name, hint.res_class):
            if text:
                self._x.XFree(text)
        return name

    def wait_mapped(self, program_name, timeout, alive=lambda: True):
        """Waits for a top-level window of `program_name` (e.g. "orvendal.exe") to be mapped;
        returns (window, perf_counter_ns when X told us)."""
        deadline = time.monotonic() + timeout
        while True:
            while self._x.XPending(self._display):
                self._x.XNextEvent(self._display, self._event)
                seen = time.perf_counter_ns()
                event = _MapEvent.from_buffer(self._event)
                if event.type == _MAP_NOTIFY and not event.override_redirect \
                        and self._program_name(event.window) == program_name:
                    return event.window, seen
            left = deadline - time.monotonic()
            if left <= 0 or not alive():
                raise TimeoutError("no window of %s was mapped" % program_name)
            select.select([self._fd], [], [], min(left, 0.2))

    def drain(self):
        while self._x.XPending(self._display):
            self._x.XNextEvent(self._display, self._event)

    def origin(self, window):
        """Top-left corner of a top-level window on the screen (there is no window manager)."""
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = (ctypes.c_uint() for _ in range(4))
        self._x.XGetGeometry(self._display, window, ctypes.byref(root), ctypes.byref(x),
                             ctypes.byref(y), ctypes.byref(w), ctypes.byref(h),
                             ctypes.byref(border), ctypes.byref(depth))
        return x.value, y.value
