"""The SNTP road against servers on 127.0.0.1:123: a real chronyd whose clock runs an hour ahead,
and the scripted server, which also shows what the program sends."""

from __future__ import annotations

import time
from datetime import timedelta

from cases import case
from harness import Harness, TopLevel, check, stays, wait_for
from screens import (CALIBRATE, LOCAL_TIME, OFFSET, OFFSET_CAPTION, QUERY, SERVER_TIME, TIP,
                     caption, find, local_now, offset_caption, parse_date_time)
from servers import Chronyd, ScriptedServer
from sntp import CLIENT_PORT, REQUEST_SIZE

HOUR = 3600


def whole_second_offsets(shift: int) -> set[int]:
    """The offsets a server `shift` s away can give: the program reads four timestamps in whole
    seconds, so the sum of the two differences lands one second either side of 2 x shift."""
    return {int((2 * shift + d) / 2) for d in (-1, 0, 1)}


def offset_shown(h: Harness, start: TopLevel, shift: int) -> str | None:
    text = caption(h.refresh(start), OFFSET)
    return text if text in {offset_caption(-o) for o in whole_second_offsets(shift)} else None


def check_times(start: TopLevel, shift: int) -> None:
    server = parse_date_time(caption(start, SERVER_TIME))
    local = parse_date_time(caption(start, LOCAL_TIME))
    ahead = (server - local).total_seconds()
    check(abs(ahead - shift) <= 2, f"the server time {server:%H:%M:%S} is {ahead:+.0f} s from "
          f"the local time {local:%H:%M:%S}, not {shift:+d} s")
    check(abs(local - local_now()) <= timedelta(seconds=30),
          f"the local time label shows {local}, but it is {local_now():%H:%M:%S} (UTC+8)")


def check_one_step(steps: list[int], shift: int) -> None:
    """The clock is set to whole seconds, so the step asked for lies up to a second short of the
    offset (plus the second the offset itself may be short)."""
    check(len(steps) == 1, f"the program asked for {len(steps)} clock steps, not one: {steps}")
    check(abs(steps[0] - shift * 1000) <= 2500,
          f"the clock step asked for is {steps[0]} ms, not about {shift * 1000} ms")


@case
def query_shows_server_time_and_offset_from_chronyd(h: Harness) -> None:
    h.adopt(Chronyd(h, HOUR))
    program = h.start_program()
    start = h.start_window(program)

    wait_for(lambda: offset_shown(h, start, HOUR), 20, "\"误差：-3600秒\" from chronyd")
    start = h.refresh(start)
    check_times(start, HOUR)
    check(not program.clock_steps(), "a query set the clock")
    h.screenshot("server-time")

    before = caption(start, LOCAL_TIME)
    time.sleep(2.2)  # so that the next reply's local time reads differently
    h.click_control(find(start, QUERY))
    wait_for(lambda: caption(h.refresh(start), LOCAL_TIME) != before, 15,
             "\"查询时间\" to bring a new reply")
    start = h.refresh(start)
    check(parse_date_time(caption(start, LOCAL_TIME)) > parse_date_time(before),
          "the local time went backwards after \"查询时间\"")
    check(offset_shown(h, start, HOUR), f"after \"查询时间\" the offset reads "
          f"{caption(start, OFFSET)!r}")
    check_times(start, HOUR)
    check(not program.clock_steps(), "\"查询时间\" set the clock")

    h.click(h.close_button(start.window))
    check(program.exit_code(timeout=20) == 0, "closing the start window did not end with 0")


@case
def quiet_run_sets_the_clock_from_chronyd_and_ends(h: Harness) -> None:
    h.adopt(Chronyd(h, HOUR))
    program = h.start_program("/q")
    deadline = time.monotonic() + 60
    while program.running and time.monotonic() < deadline:
        shown = [w.title for w in h.shown_windows()] + h.x_windows(program.pid)
        check(not shown or not program.running, f"the quiet run shows windows: {shown}")
        time.sleep(0.3)
    code = program.exit_code(timeout=5)
    check(code == 0, f"the quiet run ended with exit code {code}, not 0")
    check_one_step(program.clock_steps(), HOUR)


def check_request(request: dict, earlier: list[bytes]) -> bytes:
    """Checks one request as the server got it; returns its transmit timestamp."""
    data = bytes.fromhex(request["hex"])
    check(len(data) == REQUEST_SIZE, f"the request is {len(data)} bytes, not 48")
    check(data[0] == 0x1B, f"the request starts with {data[0]:#04x}, not 0x1b (v3, client)")
    check(data[1:40] == bytes(39), f"request bytes 1-39 are not zero: {data[1:40].hex()}")
    check(data[40:44] != bytes(4) and data[44:48] != bytes(4),
          f"the transmit timestamp {data[40:48].hex()} has a zero half")
    check(data[40:48] not in earlier, "a request repeats an earlier transmit timestamp")
    check(request["sender"][1] == CLIENT_PORT,
          f"the request left from port {request['sender'][1]}, not {CLIENT_PORT}")
    return data[40:48]


@case
def requests_are_fresh_and_only_calibrate_sets_the_clock(h: Harness) -> None:
    shift = -2 * HOUR  # the local clock two hours ahead: the label shows a positive number
    server = h.adopt(ScriptedServer(h, [["good"]], offset=shift))
    program = h.start_program()
    start = h.start_window(program)

    stamps = [check_request(server.wait_requests(1)[0], [])]
    wait_for(lambda: offset_shown(h, start, shift), 20, "\"误差：7200秒\"")
    check_times(h.refresh(start), shift)
    check(not program.clock_steps(), "the query at start set the clock")

    h.click_control(find(start, CALIBRATE))
    stamps.append(check_request(server.wait_requests(2)[1], stamps))
    wait_for(program.clock_steps, 15, "\"校准时间\" to set the clock")
    check_one_step(program.clock_steps(), shift)

    h.click_control(find(start, QUERY))
    stamps.append(check_request(server.wait_requests(3)[2], stamps))
    server.wait_replies(2, 1)
    stays(lambda: len(program.clock_steps()) == 1, 2.0, "one clock step after \"查询时间\"")

    h.click(h.close_button(h.refresh(start).window))
    check(program.exit_code(timeout=20) == 0, "closing the start window did not end with 0")


@case
def reply_while_the_picture_window_is_open_updates_the_labels(h: Harness) -> None:
    server = h.adopt(ScriptedServer(h, [["gate", "good"]], offset=HOUR))
    program = h.start_program()
    start = h.start_window(program)
    server.wait_requests(1)
    check(caption(start, OFFSET) == OFFSET_CAPTION, "the offset label changed before any reply")

    h.click_control(find(start, TIP))
    picture = wait_for(lambda: [w for w in h.shown_windows()
                                if w.window.hwnd != start.window.hwnd], 15, "the picture window")[0]
    server.open_gate()
    wait_for(lambda: offset_shown(h, start, HOUR), 15,
             "the reply to reach the labels while the picture window is open")
    check(h.refresh(picture).window.visible, "the picture window closed when the reply came")
    check_times(h.refresh(start), HOUR)

    h.click(h.close_button(picture.window))
    wait_for(lambda: h.refresh(start).window.enabled, 10, "the start window enabled again")
    h.click(h.close_button(h.refresh(start).window))
    check(program.exit_code(timeout=20) == 0, "closing the start window did not end with 0")


# Whether a copy is read before the run ends depends on when Winsock posts its notification,
# so the run is made a few times over.
QUIET_RUNS_WITH_COPIES = 8


@case
def quiet_run_takes_its_reply_once_when_it_arrives_three_times(h: Harness) -> None:
    server = h.adopt(ScriptedServer(h, [["good", "again", "again"]], offset=HOUR))
    seen = []
    for run in range(QUIET_RUNS_WITH_COPIES):
        program = h.start_program("/q")
        code = program.exit_code(timeout=30)
        server.wait_replies(run, 3)
        seen.append((code, program.clock_steps()))
    wrong = [f"run {i + 1}: exit code {code}, steps {steps}" for i, (code, steps) in enumerate(seen)
             if code != 0 or len(steps) != 1]
    check(not wrong, "quiet runs whose reply came three times: " + "; ".join(wrong))
    for _, steps in seen:
        check_one_step(steps, HOUR)


def reply_texts(start: TopLevel) -> dict[str, str]:
    return {item.name: caption(start, item) for item in (SERVER_TIME, LOCAL_TIME, OFFSET)}


@case
def calibrate_reply_replayed_later_changes_neither_clock_nor_labels(h: Harness) -> None:
    server = h.adopt(ScriptedServer(h, [["good"], ["good", "gate", "again"], ["good"]],
                                    offset=HOUR))
    program = h.start_program()
    start = h.start_window(program)
    wait_for(lambda: offset_shown(h, start, HOUR), 20, "the reply to the query at start")

    h.click_control(find(start, CALIBRATE))
    wait_for(program.clock_steps, 15, "\"校准时间\" to set the clock")
    check_one_step(program.clock_steps(), HOUR)
    time.sleep(0.5)  # the labels are written straight after the step
    first = reply_texts(h.refresh(start))
    check(offset_shown(h, start, HOUR), f"after \"校准时间\" the labels read {first}")

    # Local time is shown in whole seconds, so a replay taken two seconds on would read apart.
    time.sleep(2.2)
    server.open_gate()
    server.wait_replies(1, 2)

    def as_after_the_first_reply() -> bool:
        steps = program.clock_steps()
        check(len(steps) == 1, f"the replayed reply set the clock again: steps {steps}")
        now = reply_texts(h.refresh(start))
        check(now == first, f"the replayed reply changed the labels from {first} to {now}")
        return True
    stays(as_after_the_first_reply, 3.0, "the window after the replay")

    # The next request is a fresh one and is answered as usual.
    h.click_control(find(start, QUERY))
    server.wait_requests(3)
    wait_for(lambda: caption(h.refresh(start), LOCAL_TIME) != first[LOCAL_TIME.name], 15,
             "\"查询时间\" after the replay to bring a new reply")
    check(offset_shown(h, start, HOUR), f"after \"查询时间\" the labels read "
          f"{reply_texts(h.refresh(start))}")
    check(len(program.clock_steps()) == 1, f"\"查询时间\" set the clock: {program.clock_steps()}")

    h.click(h.close_button(h.refresh(start).window))
    check(program.exit_code(timeout=20) == 0, "closing the start window did not end with 0")
