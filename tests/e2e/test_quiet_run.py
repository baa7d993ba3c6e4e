"""A quiet run always ends: it asks again every 15 s while nothing usable has come back, sets
the clock and ends with 0 once an answer is applied, and otherwise gives up 60 s after its first
request with exit code 1, as it does when it is closed from outside first. A run whose port
another run holds ends at once with 1; a window started beside it takes the port once it is free. Waits here are
wall-clock time, so the checks measure from the first request the server saw, not from the
launch, which the VM makes slow."""

from __future__ import annotations

import threading
import time
from pathlib import Path

from cases import case
from harness import Harness, TopLevel, WineProgram, check, wait_for
from screens import QUERY, find
from servers import HOSTS, ScriptedServer, hosts_without_time_server
from sntp import CLIENT_PORT
from test_time_road import HOUR, check_one_step, check_request, offset_shown

RETRY = 15.0
ATTEMPTS = 4
LIMIT = 60.0
# Wine's start of a process, its end, and a busy VM.
SLACK = 5.0
# The whole of a quiet run that gives up, launch included.
GIVE_UP_TIMEOUT = 150.0


def port_bound(port: int) -> bool:
    """Whether a UDP socket in the sandbox is bound to `port` (the sandbox has no other)."""
    rows = Path("/proc/net/udp").read_text().splitlines()[1:]
    return any(int(row.split()[1].split(":")[1], 16) == port for row in rows)


def check_hidden_until_it_ends(h: Harness, program: WineProgram, timeout: float,
                               beside: tuple[TopLevel, ...] = ()) -> tuple[int, float]:
    """Watches the quiet run show nothing until it ends, the windows of the programs `beside`
    it aside; returns its exit code and the time (time.time()) it ended, taken by a thread that
    waits for it, so looking at the windows does not make the end seem later than it was."""
    theirs = {w.window.hwnd for w in beside}
    ended: list[float] = []
    threading.Thread(target=lambda: (program.popen.wait(), ended.append(time.time())),
                     daemon=True).start()
    deadline = time.monotonic() + timeout
    while program.running and time.monotonic() < deadline:
        shown = [w.title for w in h.shown_windows() if w.window.hwnd not in theirs]
        shown += h.x_windows(program.pid)
        check(not shown or not program.running, f"the quiet run shows windows: {shown}")
        time.sleep(1.0)
    code = program.exit_code(timeout=5)
    wait_for(lambda: ended, 5, "the end of the quiet run to be noted")
    return code, ended[0]


def check_schedule(server: ScriptedServer, count: int) -> list[dict]:
    """The server got `count` requests, each fresh and at least 15 s after the one before."""
    requests = server.requests()
    check(len(requests) == count, f"the server got {len(requests)} requests, not {count}")
    stamps: list[bytes] = []
    for request in requests:
        stamps.append(check_request(request, stamps))
    gaps = [b["at"] - a["at"] for a, b in zip(requests, requests[1:])]
    # The program measures on the system's millisecond count, which lags a little under load.
    check(all(gap >= RETRY - 0.25 for gap in gaps),
          f"requests closer than {RETRY:g} s apart: gaps {[round(g, 2) for g in gaps]}")
    return requests


def check_gives_up(h: Harness, server: ScriptedServer, program: WineProgram,
                   beside: tuple[TopLevel, ...] = ()) -> None:
    first = server.wait_requests(1, timeout=60)[0]["at"]
    code, ended_at = check_hidden_until_it_ends(h, program, GIVE_UP_TIMEOUT, beside)
    ended = ended_at - first
    check(code == 1, f"the quiet run that got no usable answer ended with exit code {code}, not 1")
    check(LIMIT - 1 <= ended <= LIMIT + SLACK,
          f"the quiet run ended {ended:.1f} s after its first request, not about {LIMIT:g} s")
    check_schedule(server, ATTEMPTS)
    check(not program.clock_steps(), f"the quiet run set the clock: {program.clock_steps()}")


@case
def window_started_beside_a_quiet_run_is_answered_once_the_run_has_ended(h: Harness) -> None:
    # The fifth request, the window's, is the first one answered.
    server = h.adopt(ScriptedServer(h, [[]] * ATTEMPTS + [["good"]], offset=HOUR))
    quiet = h.start_program("/q")
    server.wait_requests(1, timeout=60)

    # Started by hand while the quiet run holds the port: nothing it sends can leave.
    program = h.start_program()
    start = h.start_window(program)
    check_gives_up(h, server, quiet, beside=(start,))
    check(not offset_shown(h, start, HOUR), "the window beside the quiet run got an answer")

    # The run that gave up left the port free: the window takes it at the next press.
    h.click_control(find(start, QUERY))
    wait_for(lambda: offset_shown(h, start, HOUR), 20, "the answer to \"查询时间\"")
    check(len(server.requests()) == ATTEMPTS + 1,
          f"the server got {len(server.requests())} requests, not {ATTEMPTS + 1}")
    h.click(h.close_button(h.refresh(start).window))
    check(program.exit_code(timeout=20) == 0, "closing the start window did not end with 0")


@case
def quiet_run_closed_from_outside_before_an_answer_ends_with_one(h: Harness) -> None:
    server = h.adopt(ScriptedServer(h, [[]] * ATTEMPTS, offset=HOUR))
    program = h.start_program("/q")
    server.wait_requests(1, timeout=60)
    # As a log-off script does: a close request, not a kill.
    h.run_wine_tool("taskkill", "/im", "Orvendal.exe")
    code = program.exit_code(timeout=20)
    check(code == 1, f"the quiet run closed before an answer ended with exit code {code}, not 1")
    check(not program.clock_steps(), f"the quiet run set the clock: {program.clock_steps()}")


@case
def quiet_run_against_unusable_replies_gives_up_and_a_second_run_ends_at_once(
        h: Harness) -> None:
    server = h.adopt(ScriptedServer(h, [["broadcast-mode"], ["unsynchronised"], ["kod-rate"],
                                        ["broadcast-mode", "stratum-16"]], offset=HOUR))
    first = h.start_program("/q")
    server.wait_replies(0, 1, timeout=60)

    # The first run holds the port: the second could never be answered, so it does not wait.
    second = h.start_program("/q")
    code = second.exit_code(timeout=40)
    check(code == 1, f"a quiet run whose port was taken ended with exit code {code}, not 1")
    check(first.running, "the first quiet run ended when the second started")
    check_gives_up(h, server, first)
    check(not second.clock_steps(), "the second quiet run set the clock")


@case
def quiet_run_answered_from_its_second_request_sets_the_clock_once(h: Harness) -> None:
    server = h.adopt(ScriptedServer(h, [[], ["good", "again"]], offset=HOUR))
    program = h.start_program("/q")
    first = server.wait_requests(1, timeout=60)[0]["at"]
    code, ended_at = check_hidden_until_it_ends(h, program, RETRY + 60)
    ended = ended_at - first
    check(code == 0, f"the quiet run answered at its second request ended with {code}, not 0")
    check(RETRY - 1 <= ended <= RETRY + SLACK,
          f"the quiet run ended {ended:.1f} s after its first request, not about {RETRY:g} s")
    check_schedule(server, 2)
    check_one_step(program.clock_steps(), HOUR)


@case
def quiet_run_catches_a_name_that_resolves_after_it_started(h: Harness) -> None:
    server = h.adopt(ScriptedServer(h, [["good"]], offset=HOUR))
    hosts = HOSTS.read_text()
    HOSTS.write_text(hosts_without_time_server(hosts))
    try:
        program = h.start_program("/q")
        # The port is bound just before the first lookup, on the same thread.
        wait_for(lambda: program.running and port_bound(CLIENT_PORT), 60,
                 "the quiet run to bind its port")
        started = time.time()
        time.sleep(3)
        check(not server.requests(), "a request reached the server before its name resolved")
        HOSTS.write_text(hosts)
        code, ended_at = check_hidden_until_it_ends(h, program, RETRY + 60)
    finally:
        HOSTS.write_text(hosts)
    check(code == 0, f"the quiet run ended with exit code {code} once the name resolved, not 0")
    check(ended_at - started >= RETRY - 1,
          f"the quiet run ended {ended_at - started:.1f} s after it started: the answer did not "
          "come from the request it sent once the name resolved")
    check(len(server.requests()) == 1, f"the server got {len(server.requests())} requests, not 1")
    check_one_step(program.clock_steps(), HOUR)
