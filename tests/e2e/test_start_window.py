"""The program starts, shows its start window as the user expects it, and ends when closed."""

from __future__ import annotations

from cases import case
from harness import WS_MINIMIZEBOX, Harness, check
from screens import START_SIZE, START_TITLE, centred


@case
def start_window_shows_centred_without_minimise_box_and_closes(h: Harness) -> None:
    program = h.start_program()
    start = h.start_window(program)

    check(start.title == START_TITLE, f"title {start.title!r}, not {START_TITLE!r}")
    size = (start.rect.width, start.rect.height)
    check(size == START_SIZE, f"the start window is {size[0]} x {size[1]}, not 295 x 187")
    check(centred(start.rect, h.screen_size()),
          f"the start window at {start.rect} is not centred on the {h.screen_size()} screen")
    check(not start.window.style & WS_MINIMIZEBOX, "the start window has a minimise box")
    buttons = h.title_buttons(start.window)
    check(len(buttons) == 1, f"the start window's title bar has {len(buttons)} buttons, not "
          "the close button alone")
    check(start.window.enabled, "the start window is disabled")
    others = [w.title for w in h.shown_windows() if w.window.hwnd != start.window.hwnd]
    check(not others, f"other windows are shown beside the start window: {others}")
    h.screenshot("start-window")

    h.click(buttons[0])
    code = program.exit_code(timeout=20)
    check(code == 0, f"closing the start window ended the run with exit code {code}, not 0")
