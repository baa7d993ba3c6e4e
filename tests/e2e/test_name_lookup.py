"""The window never waits on a lookup of the time server's name, and a quiet run ends on time
whatever lookup is out: the name's only DNS server reads the queries and never answers."""

from __future__ import annotations

from cases import case
from harness import Harness, check, wait_for
from screens import HELP, QUERY, find
from servers import ScriptedServer, SilentDns
from test_panels import help_panel_shown
from test_quiet_run import LIMIT, check_hidden_until_it_ends

# The window must answer at once; Windows greys one out as "not responding" after 5 s.
ANSWER_LIMIT = 1.0


def check_answers(h: Harness, window, when: str) -> None:
    took = h.answer_time(window, ANSWER_LIMIT)
    check(took is not None, f"the start window did not answer within {ANSWER_LIMIT:g} s {when}")


@case
def window_answers_while_its_lookups_wait_on_a_silent_dns_server(h: Harness) -> None:
    dns = h.adopt(SilentDns(h))
    program = h.start_program()
    start = h.start_window(program)
    dns.wait_query()
    check_answers(h, start.window, "right after it appeared, with its first lookup out")

    query = find(start, QUERY)
    for _ in range(5):
        h.click_control(query)
    check_answers(h, start.window, "after five clicks on \"查询时间\"")
    h.click_control(find(start, HELP))
    wait_for(lambda: help_panel_shown(h, start), 5, "the help panel while lookups are out")

    # Closing does not wait for the lookup either.
    h.click(h.close_button(h.refresh(start).window))
    check(program.exit_code(timeout=20) == 0, "closing the start window did not end with 0")


@case
def quiet_run_whose_lookup_never_answers_ends_at_60_s(h: Harness) -> None:
    server = h.adopt(ScriptedServer(h, [["good"]]))
    # Each lookup waits 3 x 30 s, longer than the whole run.
    dns = h.adopt(SilentDns(h, "timeout:30 attempts:3"))
    program = h.start_program("/q")
    first_lookup = dns.wait_query()
    code, ended_at = check_hidden_until_it_ends(h, program, LIMIT + 60)
    ended = ended_at - first_lookup
    check(code == 1, f"the quiet run whose lookup never answered ended with {code}, not 1")
    check(ended <= LIMIT + 1, f"the quiet run ended {ended:.1f} s after its first lookup, "
          f"not within {LIMIT + 1:g} s")
    check(not server.requests(), f"requests reached the server: {server.requests()}")
    check(not program.clock_steps(), f"the quiet run set the clock: {program.clock_steps()}")
