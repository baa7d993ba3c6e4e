"""What the user sees: the start window's controls with their places and stored captions, the
help panel, the picture window, and the date-time text the labels show."""

from __future__ import annotations

import re
from dataclasses import dataclass
from datetime import datetime, timedelta, timezone

from harness import PRODUCT_NAME, CaseFailure, Rect, TopLevel, Window, check

START_SIZE = (295, 187)
# The product name, eight blanks, then the credit.
START_TITLE = PRODUCT_NAME + " " * 8 + "by Kelvaro"
PICTURE_SIZE = (314, 357)
DESIGN_TIME = "1900年01月01日00时00分00秒"
OFFSET_CAPTION = "误差："
# The program takes local time to be UTC+8; the sandbox runs Wine with that zone.
LOCAL_ZONE = timezone(timedelta(hours=8))


@dataclass(frozen=True)
class Control:
    name: str
    caption: str
    place: Rect  # relative to the parent's client area


def control(name: str, caption: str, x: int, y: int, w: int, h: int) -> Control:
    return Control(name, caption, Rect(x, y, x + w, y + h))


SERVER_TIME = control("标签EX1", DESIGN_TIME, 93, 48, 184, 24)
LOCAL_TIME = control("标签EX2", DESIGN_TIME, 93, 80, 184, 24)
QUERY = control("按钮EX2", "查询时间", 47, 120, 80, 32)
CALIBRATE = control("按钮EX1", "校准时间", 161, 120, 80, 32)
HELP = control("按钮EX3", "?", 1, 163, 24, 20)
OFFSET = control("标签EX6", OFFSET_CAPTION, 55, 162, 184, 22)
TIP = control("标签EX3", "扔狗粮", 245, 162, 48, 22)
START_CONTROLS = [
    control("标签EX4", "Morvessa时间：", 13, 48, 80, 24),
    SERVER_TIME,
    control("标签EX5", "当前时间：", 13, 80, 80, 24),
    LOCAL_TIME,
    QUERY,
    CALIBRATE,
    HELP,
    OFFSET,
    TIP,
]
HELP_PANEL = control("窗口EX2", "", 13, 26, 269, 134)
CREATE_SHORTCUT = control("标签EX11", "立即创建", 203, 80, 58, 16)
HELP_LABELS = [  # relative to the panel
    control("标签EX7", "使用帮助", 19, 22, 216, 24),
    control("标签EX9", "1：本程序使用公共时钟服务器用作时间校准", 6, 56, 261, 16),
    control("标签EX8", "2：支持附加参数“/q”自动校准", 6, 80, 189, 16),
    CREATE_SHORTCUT,
    control("标签EX10", "3：喜欢本程序请右下角给作者扔点狗粮", 6, 104, 253, 16),
]

VIOLET, RED, BLUE, BLACK = (144, 0, 255), (255, 0, 0), (0, 0, 255), (0, 0, 0)


def find(window: TopLevel, item: Control, parent: Window | None = None) -> Window:
    """The child window at the control's place; its caption is read, not assumed."""
    origin = parent.client if parent else None
    found = window.at(item.place, origin)
    if found is None:
        seen = [f"{c.text!r} at {window.relative(c)}" for c in window.children]
        raise CaseFailure(f"no child window at the place of {item.name} ({item.place}); "
                          f"children: {seen}")
    return found


def panel(window: TopLevel) -> Window:
    return find(window, HELP_PANEL)


def help_label(window: TopLevel, item: Control) -> Window:
    return find(window, item, panel(window))


def caption(window: TopLevel, item: Control) -> str:
    return find(window, item).text


def centred(rect: Rect, screen: tuple[int, int]) -> bool:
    x, y = (screen[0] - rect.width) // 2, (screen[1] - rect.height) // 2
    return abs(rect.left - x) <= 1 and abs(rect.top - y) <= 1


_DATE_TIME = re.compile(r"^(\d+)年(\d+)月(\d+)日(?:(\d+)时(?:(\d+)分(?:(\d+)秒)?)?)?$")


def parse_date_time(text: str) -> datetime:
    """Reads the program's date-time text, whose trailing zero fields are left out."""
    match = _DATE_TIME.match(text)
    check(match, f"{text!r} is not a date-time text")
    year, month, day, hour, minute, second = (int(g) if g else 0 for g in match.groups())
    return datetime(year, month, day, hour, minute, second, tzinfo=LOCAL_ZONE)


def local_now() -> datetime:
    return datetime.now(LOCAL_ZONE)


def offset_caption(shown: int) -> str:
    return f"{OFFSET_CAPTION}{shown}秒"
