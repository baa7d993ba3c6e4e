#!/usr/bin/env python3
"""The program under a datagram flood. While its start window is open and a local chronyd
answers, datagrams of random sizes and contents reach its port 2848 from other loopback
addresses and ports. Afterwards it must have read its port empty without taking any of them for
a reply, open the help panel at once when "?" is clicked, be back near the memory it had, still
show the server's reply to "查询时间", and still end with exit code 0 when its window is closed.

tests/flood/flood_test.sh runs this inside the sandbox. Prints `ok`/`FAIL` per check and a
closing line `flood: N passed, M failed`; exits 1 when any check failed."""

import argparse
import random
import sys
import time
import traceback
from pathlib import Path

import wine_session as ws  # puts the end-to-end harness on the path too
from flood_sender import flood
from harness import CaseFailure, Harness, check, wait_for
from screens import HELP, LOCAL_TIME, OFFSET, QUERY, SERVER_TIME, caption, find, panel
from servers import Chronyd
from test_time_road import offset_shown

HOUR = 3600
# A person clicking right after the flood should see the answer as from an idle program.
CLICK_ANSWERED_WITHIN = 5.0
# Memory is back where it was when it grew by no more than this after the flood.
RSS_SLACK_FRACTION, RSS_SLACK_KIB = 0.10, 4096


class Flood:
    def __init__(self, options):
        self.options = options
        self.h = Harness(options.exe.resolve(), options.probe.resolve(), options.artefacts, "flood")
        self.server = self.program = self.start = None
        self.rss_before = 0
        self.captions_before = {}

    def prepare(self):
        """The window open, chronyd's first reply shown, memory settled; then the flood."""
        self.server = self.h.adopt(Chronyd(self.h, HOUR))
        self.program = self.h.start_program()
        self.start = self.h.start_window(self.program)
        wait_for(lambda: offset_shown(self.h, self.start, HOUR), 20, "chronyd's first reply")
        self.h.move_pointer((0, 0))
        time.sleep(1)
        self.start = self.h.refresh(self.start)
        self.captions_before = {c.name: caption(self.start, c) for c in (SERVER_TIME, LOCAL_TIME)}
        peak, self.rss_before = ws.memory_kib(self.program.pid)
        print("before the flood: VmRSS %d KiB, VmHWM %d KiB" % (self.rss_before, peak))
        seed = self.options.seed if self.options.seed is not None else random.randrange(1 << 32)
        print("flooding port %d with seed %d ..." % (ws.PROGRAM_PORT, seed), flush=True)
        print("sent", flood(ws.PROGRAM_PORT, self.options.count, seed))

    def survives_and_reads_its_port_empty(self):
        check(self.program.running, "the program ended during the flood (exit code %s)"
              % self.program.popen.returncode)

        def waiting_bytes():
            state = ws.udp_socket_state(ws.PROGRAM_PORT)
            check(state is not None, "port 2848 is no longer bound")
            return state[0]
        wait_for(lambda: waiting_bytes() == 0, 60, "the program to read every waiting datagram")

    def takes_no_flood_datagram_for_a_reply(self):
        self.start = self.h.refresh(self.start)
        now = {c.name: caption(self.start, c) for c in (SERVER_TIME, LOCAL_TIME)}
        check(now == self.captions_before, "the time labels changed during the flood: %s, "
              "before it %s" % (now, self.captions_before))
        check(offset_shown(self.h, self.start, HOUR), "the offset label changed during the "
              "flood to %r" % caption(self.start, OFFSET))

    def answers_a_click_at_once(self):
        clicked = time.monotonic()
        self.h.click_control(find(self.start, HELP))
        # Waits on past the limit, so that the later checks find the panel in a known state.
        wait_for(lambda: panel(self.h.refresh(self.start)).visible, 60,
                 "the help panel after \"?\"", interval=0.1)
        answered = time.monotonic() - clicked
        print("the help panel showed %.1f s after the click on \"?\"" % answered)
        self.h.click(self.h.close_button(panel(self.h.refresh(self.start))))
        wait_for(lambda: not panel(self.h.refresh(self.start)).visible, 10,
                 "the help panel to hide at its close button")
        check(answered <= CLICK_ANSWERED_WITHIN, "the window took %.1f s to answer a click "
              "after the flood" % answered)

    def memory_returns(self):
        time.sleep(1)
        peak, rss = ws.memory_kib(self.program.pid)
        print("after the flood: VmRSS %d KiB, VmHWM %d KiB" % (rss, peak))
        slack = max(self.rss_before * RSS_SLACK_FRACTION, RSS_SLACK_KIB)
        check(rss - self.rss_before <= slack, "VmRSS grew from %d to %d KiB over the flood"
              % (self.rss_before, rss))

    def query_shows_the_servers_reply(self):
        # A server two hours ahead now: only a reply that arrives after the flood shows -7200.
        self.server.stop()
        self.server = self.h.adopt(Chronyd(self.h, 2 * HOUR))
        self.h.click_control(find(self.start, QUERY))
        wait_for(lambda: offset_shown(self.h, self.start, 2 * HOUR), 20,
                 "\"误差：-7200秒\" after \"查询时间\"")

    def window_closes_and_run_ends(self):
        self.h.click(self.h.close_button(self.h.refresh(self.start).window))
        code = self.program.exit_code(timeout=20)
        check(code == 0, "closing the start window ended the run with exit code %d" % code)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", type=Path, required=True)
    parser.add_argument("--probe", type=Path, required=True)
    parser.add_argument("--artefacts", type=Path, required=True)
    parser.add_argument("--count", type=int, default=100_000)
    parser.add_argument("--seed", type=int, help="replays the flood of an earlier run")
    options = parser.parse_args()
    options.artefacts.mkdir(parents=True, exist_ok=True)

    run = Flood(options)
    checks = [run.survives_and_reads_its_port_empty, run.takes_no_flood_datagram_for_a_reply,
              run.answers_a_click_at_once, run.memory_returns, run.query_shows_the_servers_reply,
              run.window_closes_and_run_ends]
    passed = failed = 0
    try:
        run.prepare()
        for step in checks:
            name = step.__name__.replace("_", " ")
            try:
                step()
                passed += 1
                print("ok   " + name, flush=True)
            except CaseFailure as failure:
                failed += 1
                print("FAIL %s: %s" % (name, failure), flush=True)
            except Exception:  # a broken check is a failure too, with its trace to see why
                failed += 1
                print("FAIL %s: error\n%s" % (name, traceback.format_exc()), flush=True)
    except Exception:  # a flood that could not even be set up fails every check
        traceback.print_exc()
        failed = len(checks) - passed
    finally:
        if failed:
            try:
                run.h.screenshot("at-failure")
            except Exception as error:
                print("(no screenshot: %s)" % error)
        run.h.cleanup()
    print("flood: %d passed, %d failed" % (passed, failed), flush=True)
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
