"""The start window's captions and colours, the help panel and the picture window, driven with
real clicks."""

from __future__ import annotations

import subprocess
from datetime import timedelta

from cases import case
from harness import WS_MAXIMIZE, Harness, TopLevel, check, count_near, stays, wait_for
from screens import (BLACK, BLUE, CALIBRATE, HELP, HELP_LABELS, LOCAL_TIME, OFFSET,
                     PICTURE_SIZE, QUERY, RED, SERVER_TIME, START_CONTROLS, TIP, VIOLET, centred,
                     find, help_label, local_now, panel, parse_date_time)


def help_panel_shown(h: Harness, start: TopLevel) -> bool:
    start = h.refresh(start)
    return panel(start).visible and all(help_label(start, l).visible for l in HELP_LABELS)


def help_panel_hidden(h: Harness, start: TopLevel) -> bool:
    start = h.refresh(start)
    return not panel(start).visible and not any(help_label(start, l).visible for l in HELP_LABELS)


def close_start_window(h: Harness, program, start: TopLevel) -> None:
    h.click(h.close_button(h.refresh(start).window))
    code = program.exit_code(timeout=20)
    check(code == 0, f"closing the start window ended the run with exit code {code}, not 0")


@case
def every_caption_is_read_from_its_child_window(h: Harness) -> None:
    program = h.start_program()
    start = h.start_window(program)
    h.move_pointer((0, 0))

    wrong = []
    for item in START_CONTROLS:
        shown = find(start, item)
        if item is LOCAL_TIME:
            local = parse_date_time(shown.text)
            if abs(local - local_now()) > timedelta(seconds=30):
                wrong.append(f"{item.name} shows {shown.text!r}, not the local time")
        elif shown.text != item.caption:
            wrong.append(f"{item.name} reads {shown.text!r}, not {item.caption!r}")
        if not shown.visible:
            wrong.append(f"{item.name} is not visible")
    for item in HELP_LABELS:
        label = help_label(start, item)
        if label.text != item.caption:
            wrong.append(f"{item.name} reads {label.text!r}, not {item.caption!r}")
    check(not panel(start).visible, "the help panel is shown before \"?\" was pressed")
    check(not wrong, "; ".join(wrong))

    shot = h.screenshot("captions")
    for item, colour, name in [(OFFSET, VIOLET, "violet"), (TIP, RED, "red"),
                               (START_CONTROLS[0], BLACK, "black"), (QUERY, BLACK, "black")]:
        near = count_near(h.pixels(shot, find(start, item).rect), colour)
        check(near >= 5, f"{item.name} {item.caption!r} shows no {name} text ({near} pixels)")

    h.move_pointer(find(start, TIP).rect.centre)
    hover = h.screenshot("tip-under-pointer")
    near = count_near(h.pixels(hover, find(start, TIP).rect), BLUE)
    check(near >= 5, f"\"扔狗粮\" does not turn blue under the pointer ({near} pixels)")
    h.move_pointer((0, 0))
    close_start_window(h, program, start)


@case
def help_panel_opens_stays_and_hides_at_the_press(h: Harness) -> None:
    program = h.start_program()
    start = h.start_window(program)
    check(help_panel_hidden(h, start), "the help panel shows at start")

    h.click_control(find(start, HELP))
    wait_for(lambda: help_panel_shown(h, start), 10, "the help panel and its five labels")
    start = h.refresh(start)
    area = panel(start).rect
    covered = [i.name for i in [SERVER_TIME, LOCAL_TIME, QUERY, CALIBRATE]
               if not area.contains(find(start, i).rect)]
    check(not covered, f"the help panel at {area} leaves {covered} uncovered")
    free = [i.name for i in [HELP, OFFSET, TIP] if find(start, i).rect.top < area.bottom]
    check(not free, f"the help panel covers the bottom row: {free}")
    h.screenshot("help-panel")

    h.click_control(find(start, HELP))
    stays(lambda: help_panel_shown(h, start), 1.5, "the help panel after \"?\" again")

    for _ in range(2):
        close = h.close_button(panel(h.refresh(start)))
        h.move_pointer(close)
        subprocess.run(["xdotool", "mousedown", "1"], check=True, timeout=20)
        try:
            wait_for(lambda: help_panel_hidden(h, start), 10,
                     "the help panel to hide while its close button is held down")
        finally:
            subprocess.run(["xdotool", "mouseup", "1"], check=True, timeout=20)
        stays(lambda: help_panel_hidden(h, start), 1.0, "the hidden help panel")
        check(program.running, "closing the help panel ended the program")
        h.click_control(find(start, HELP))
        wait_for(lambda: help_panel_shown(h, start), 10, "the help panel shown again by \"?\"")
    close_start_window(h, program, start)


def picture_window(h: Harness, start: TopLevel) -> TopLevel | None:
    others = [w for w in h.shown_windows() if w.window.hwnd != start.window.hwnd]
    return others[0] if len(others) == 1 else None


def open_picture(h: Harness, start: TopLevel) -> TopLevel:
    h.click_control(find(start, TIP))
    return wait_for(lambda: picture_window(h, start), 15, "the picture window")


def close_picture(h: Harness, program, start: TopLevel, picture: TopLevel) -> None:
    h.click(h.close_button(picture.window))
    wait_for(lambda: picture_window(h, start) is None, 10, "the picture window to close")
    stays(lambda: program.running, 1.0, "the run after the picture window closed")
    check(h.refresh(start).window.enabled,
          "the start window is still disabled after the picture window closed")


@case
def picture_window_is_a_centred_dialog_of_the_start_window(h: Harness) -> None:
    program = h.start_program()
    start = h.start_window(program)
    screen = h.screen_size()

    for opening in ("first", "second"):
        picture = open_picture(h, start)
        size = (picture.rect.width, picture.rect.height)
        check(size == PICTURE_SIZE, f"the picture window is {size[0]} x {size[1]}, not 314 x 357")
        check(centred(picture.rect, screen), f"the picture window at {picture.rect} is not centred")
        check(not h.refresh(start).window.enabled,
              "the start window stays enabled while the picture window is open")
        if opening == "first":
            h.screenshot("picture-window")
            # A click on the disabled start window reaches nothing.
            h.click_control(find(h.refresh(start), HELP))
            stays(lambda: not panel(h.refresh(start)).visible, 1.0,
                  "the help panel hidden after a click on the disabled start window")
        close_picture(h, program, start, picture)
    close_start_window(h, program, start)


@case
def picture_window_maximise_button_fills_the_screen(h: Harness) -> None:
    """The test display has no window manager, and without one Wine leaves the X window of a
    maximised window where it was: the restore button cannot be clicked there, so this case
    checks the maximise and then ends the run from outside."""
    program = h.start_program()
    start = h.start_window(program)
    picture = open_picture(h, start)
    buttons = h.title_buttons(picture.window)
    check(len(buttons) == 2, f"the picture window has {len(buttons)} title-bar buttons, not "
          "maximise and close")

    h.click(buttons[0])
    wait_for(lambda: h.refresh(picture).window.style & WS_MAXIMIZE, 10,
             "the picture window to be maximised")
    width, height = h.screen_size()
    maximised = h.refresh(picture).rect
    check(maximised.width >= width and maximised.height >= height - 48,
          f"the maximised picture window covers only {maximised}")
    check(not h.refresh(start).window.enabled, "the start window is enabled again")
    program.stop()
