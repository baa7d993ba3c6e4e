"""\"立即创建\" in the help panel places the calibration shortcut on the prefix's desktop."""

from __future__ import annotations

import os
import re
import subprocess
from pathlib import Path

from cases import case
from harness import Harness, check, wait_for
from screens import CREATE_SHORTCUT, HELP, find, help_label, panel

SHORTCUT = "Kelvaro(自动).lnk"


def desktop_folder() -> Path:
    """The Wine user's desktop: in a fresh prefix it is a link into the temporary home."""
    users = Path(os.environ["WINEPREFIX"]) / "drive_c" / "users"
    found = [p for p in users.glob("*/Desktop") if p.parent.name != "Public"]
    check(len(found) == 1, f"expected one user desktop in the prefix, found {found}")
    return found[0].resolve()


def link_fields(path: Path) -> dict[str, str] | None:
    """The fields of a shell link as lnkinfo (an independent reader) reads them, or None."""
    result = subprocess.run(["lnkinfo", str(path)], capture_output=True, timeout=30)
    if result.returncode != 0:
        return None
    text = result.stdout.decode("utf-8", "replace")
    info = text.split("Link information:", 1)[-1].split("\n\n", 1)[0]
    return dict(re.findall(r"^\t([A-Za-z][A-Za-z ]*?)\t*\s*: (.*)$", info, re.M))


def mismatches(fields: dict[str, str], exe: str) -> list[str]:
    """What differs from a shortcut that starts `exe` with "/q" from the exe's folder."""
    expected = {"Local path": exe, "Command line arguments": "/q",
                "Working directory": exe.rsplit("\\", 1)[0] + "\\",
                "Icon location": exe, "Icon index": "0", "Show Window value": "0x00000000",
                "Description": ""}
    # Windows paths compare without regard to case.
    return [f"{k} is {fields.get(k)!r}, not {v!r}" for k, v in expected.items()
            if fields.get(k, "<missing>").lower() != v.lower()]


@case
def create_shortcut_places_and_replaces_the_quiet_shortcut(h: Harness) -> None:
    desktop = desktop_folder()
    link = desktop / SHORTCUT
    link.unlink(missing_ok=True)
    program = h.start_program()
    start = h.start_window(program)

    h.click_control(find(start, HELP))
    wait_for(lambda: panel(h.refresh(start)).visible, 10, "the help panel")
    h.click_control(help_label(h.refresh(start), CREATE_SHORTCUT))
    fields = wait_for(lambda: link.exists() and link_fields(link), 20, f"{SHORTCUT} on the desktop")
    (h.artefacts / f"{h.case}.lnkinfo.txt").write_text(
        "".join(f"{k}: {v}\n" for k, v in fields.items()))
    exe = h.windows_path(h.exe)
    wrong = mismatches(fields, exe)
    check(not wrong, "the shortcut: " + "; ".join(wrong))
    others = [p.name for p in desktop.glob("*.lnk") if p.name != SHORTCUT]
    check(not others, f"other shortcuts appeared on the desktop: {others}")

    link.write_bytes(b"not a shortcut")
    h.click_control(help_label(h.refresh(start), CREATE_SHORTCUT))
    again = wait_for(lambda: link_fields(link), 20, "the second press to replace the shortcut")
    wrong = mismatches(again, exe)
    check(not wrong, "the replaced shortcut: " + "; ".join(wrong))

    h.click(h.close_button(h.refresh(start).window))
    check(program.exit_code(timeout=20) == 0, "closing the start window did not end with 0")
