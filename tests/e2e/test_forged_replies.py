"""Forged or unusable replies change nothing: no label, no clock step, no end of a quiet run.
Each forged kind breaks exactly one thing about a good reply, and a good reply sent after them
by the same server is taken, so the server is known to answer well apart from that one thing."""

from __future__ import annotations

from cases import case
from harness import Harness, check, stays, wait_for
from screens import DESIGN_TIME, OFFSET, OFFSET_CAPTION, QUERY, SERVER_TIME, caption, find
from scripted_server import FORGED
from servers import ScriptedServer
from test_time_road import HOUR, check_one_step, offset_shown


@case
def forged_replies_leave_the_window_as_it_was(h: Harness) -> None:
    server = h.adopt(ScriptedServer(h, [FORGED, ["good"]], offset=HOUR))
    program = h.start_program()
    start = h.start_window(program)

    server.wait_replies(0, len(FORGED))

    def unchanged() -> bool:
        now = h.refresh(start)
        return caption(now, SERVER_TIME) == DESIGN_TIME and caption(now, OFFSET) == OFFSET_CAPTION
    stays(unchanged, 2.0, "the design texts of 标签EX1 and 标签EX6 after forged replies")
    check(not program.clock_steps(), "a forged reply set the clock")

    h.click_control(find(start, QUERY))
    wait_for(lambda: offset_shown(h, start, HOUR), 15, "the good reply after the forged ones")
    h.click(h.close_button(h.refresh(start).window))
    check(program.exit_code(timeout=20) == 0, "closing the start window did not end with 0")


@case
def forged_replies_neither_set_the_clock_nor_end_a_quiet_run(h: Harness) -> None:
    server = h.adopt(ScriptedServer(h, [FORGED + ["gate", "good"]], offset=HOUR))
    program = h.start_program("/q")

    server.wait_replies(0, len(FORGED))
    stays(lambda: program.running and not program.clock_steps(), 3.0,
          "the quiet run, still waiting with the clock untouched,")
    check(not h.shown_windows(), "the quiet run shows a window")

    server.open_gate()
    code = program.exit_code(timeout=20)
    check(code == 0, f"the quiet run ended with exit code {code} after the good reply")
    check_one_step(program.clock_steps(), HOUR)
