"""\"立即创建\" in the help panel places the calibration shortcut on the prefix's desktop, naming
the program that runs, or, where the program cannot name itself exactly, writes nothing at all."""

from __future__ import annotations

import os
import re
import shutil
import subprocess
import time
from contextlib import contextmanager
from dataclasses import dataclass
from pathlib import Path

from cases import case
from harness import EXE_NAME, Harness, WineProgram, check, wait_for
from screens import (CREATE_SHORTCUT, HELP, LOCAL_TIME, OFFSET, QUERY, caption, find, help_label,
                     panel)
from servers import ScriptedServer
from test_time_road import HOUR, offset_shown

SHORTCUT = "Kelvaro(自动).lnk"


def desktop_folder() -> Path:
    """The Wine user's desktop: in a fresh prefix it is a link into the temporary home."""
    users = Path(os.environ["WINEPREFIX"]) / "drive_c" / "users"
    found = [p for p in users.glob("*/Desktop") if p.parent.name != "Public"]
    check(len(found) == 1, f"expected one user desktop in the prefix, found {found}")
    return found[0].resolve()


def link_fields(path: Path, code_page: int = 936) -> dict[str, str] | None:
    """The fields of a shell link as lnkinfo (an independent reader) reads them, or None. Wine's
    shell link keeps its local path in the ANSI code page of the process that saved it, which is
    936 in the sandbox; `code_page` names another."""
    result = subprocess.run(["lnkinfo", "-c", f"windows-{code_page}", str(path)],
                            capture_output=True, timeout=30)
    if result.returncode != 0:
        return None
    text = result.stdout.decode("utf-8", "replace")
    info = text.split("Link information:", 1)[-1].split("\n\n", 1)[0]
    return dict(re.findall(r"^\t([A-Za-z][A-Za-z ]*?)\t*\s*: (.*)$", info, re.M))


def mismatches(fields: dict[str, str], exe: str, code_page: int = 936) -> list[str]:
    """What differs from a shortcut that starts `exe` with "/q" from the exe's folder. Wine keeps
    the local path in the ANSI code page alone (its shell items too), so where that code page
    lacks a character of the path the local path is the system's lossy copy; the working
    directory and the icon location, kept in Unicode, must then name the exe exactly."""
    expected = {"Local path": exe, "Command line arguments": "/q",
                "Working directory": exe.rsplit("\\", 1)[0] + "\\",
                "Icon location": exe, "Icon index": "0", "Show Window value": "0x00000000",
                "Description": ""}
    try:
        exe.encode(python_codec(code_page))
    except UnicodeEncodeError:
        del expected["Local path"]
    # Windows paths compare without regard to case.
    return [f"{k} is {fields.get(k)!r}, not {v!r}" for k, v in expected.items()
            if fields.get(k, "<missing>").lower() != v.lower()]


def python_codec(code_page: int) -> str:
    return "gbk" if code_page == 936 else f"cp{code_page}"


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


# ---------------------------------------------------------------------------------------------
# Copies of the program in folders whose paths the ANSI functions may not give back whole

MAKE_LOCALE = Path(__file__).resolve().parents[1] / "sandbox" / "make_locale.sh"
COPIES = "orvendal-e2e"  # the folder on the prefix's drive C: that holds the copies
ANSI = "gbk"  # code page 936, Wine's ANSI code page under the sandbox's Chinese locale


@dataclass(frozen=True)
class System:
    """A Windows system by its ANSI code page, which a Wine process takes from its Unix locale."""
    name: str  # as case names end; empty for the sandbox's own
    locale: str | None  # None: the sandbox's Chinese locale, code page 936
    code_page: int  # its ANSI code page

    def env(self, h: Harness, debug: str) -> dict:
        env = h.wine_env(debug)
        if self.locale:
            make_locale(self.locale)
            env["LC_ALL"] = self.locale
        return env


CHINESE = System("", None, 936)
WESTERN = System("code_page_1252", "fr_FR.UTF-8", 1252)
TRADITIONAL_CHINESE = System("code_page_950", "zh_TW.UTF-8", 950)


def make_locale(locale: str) -> None:
    """Makes a Unix locale in the sandbox's LOCPATH, as wine_env.sh makes zh_CN.UTF-8, once."""
    made = subprocess.run(["bash", str(MAKE_LOCALE), locale], capture_output=True, text=True,
                          timeout=120)
    check(made.returncode == 0, made.stderr.strip())


@dataclass(frozen=True)
class Place:
    name: str
    folders: tuple[str, ...]  # below C:\orvendal-e2e\<name>
    writes: bool  # whether the path comes back whole, so that the shortcut is written
    system: System = CHINESE
    xp_psapi: bool = False  # with the psapi.dll of Windows XP, which lacks EnumProcessModulesEx

    def windows_folder(self, *folders: str) -> str:
        return "\\".join(["C:", COPIES, *folders])

    def windows_exe(self) -> str:
        return self.windows_folder(self.name, *self.folders, EXE_NAME)


def filled(name: str, piece: str, path_bytes: int) -> Place:
    """A place whose exe path is `path_bytes` long in the ANSI code page: folders of `piece`
    repeated (at most 60 characters each, which Linux takes as a name even in UTF-8), then "a"s
    to the byte."""
    folders: list[str] = []

    def missing() -> int:
        return path_bytes - len(Place(name, tuple(folders), False).windows_exe().encode(ANSI))
    while missing() > 0:
        room = missing() - 1  # a new folder costs its backslash
        count = min(room // len(piece.encode(ANSI)), 60 // len(piece))
        if count > 0:
            folders.append(piece * count)
        elif folders:
            folders[-1] += "a" * missing()
        else:
            folders.append("a" * room)
    return Place(name, tuple(folders), False)


PLACES = [
    # A path the system gives back whole: the shortcut names this copy.
    Place("a_plain_folder", ("Orvendal",), writes=True),
    # Hangul is not in code page 936: no exact path, no shortcut.
    Place("a_hangul_folder", ("한글",), writes=False),
    # Over 255 bytes in code page 936, the path is not the program's to write.
    filled("a_258_byte_path", "a", 258),
    # Under 255 characters, but two bytes each in code page 936.
    filled("a_300_byte_chinese_path", "时间", 300),
    # On Windows XP, whose psapi.dll lacks the filtered module listing.
    Place("a_plain_folder_with_xp_psapi", ("Orvendal",), writes=True, xp_psapi=True),
]
# Outside Chinese systems the program's paths are still code page 936: a path that 936 holds
# gives its shortcut whatever the system's own code page, one that it lacks gives none.
for _system in (WESTERN, TRADITIONAL_CHINESE):
    PLACES += [
        Place(f"a_cafe_folder_under_{_system.name}", ("Café",), writes=True, system=_system),
        Place(f"a_chinese_folder_under_{_system.name}", ("時間校準",), writes=True,
              system=_system),
        Place(f"a_hangul_folder_under_{_system.name}", ("한글",), writes=False, system=_system),
    ]


def unix_path(windows_path: str) -> Path:
    drive, _, rest = windows_path.partition("\\")
    check(drive == "C:", f"{windows_path} is not on drive C:")
    return Path(os.environ["WINEPREFIX"]) / "drive_c" / Path(*rest.split("\\"))


def files_under(*roots: Path) -> dict[Path, tuple[int, int]]:
    """Every file under `roots` with its size and modification time."""
    found = {}
    for root in roots:
        for folder, _, names in os.walk(root):
            for name in names:
                path = Path(folder) / name
                try:
                    stat = path.lstat()
                except FileNotFoundError:
                    continue
                found[path] = (stat.st_size, stat.st_mtime_ns)
    return found


def start_from(h: Harness, exe: Path, current_folder: Path, env: dict | None = None,
               log: str = "orvendal") -> WineProgram:
    """Starts the program at `exe` from `current_folder`; Wine names a file under the prefix's
    drive_c with its C: path. Its Wine log becomes the artefact CASE.LOG.log."""
    argv = ["env", "-C", str(current_folder), *h.wine_argv(str(exe))]
    program = WineProgram(f"{EXE_NAME} at {exe}", argv, h.artefacts / f"{h.case}.{log}.log",
                          env or h.wine_env("err+sync"))
    return h.adopt(program)


def start_copy(h: Harness, place: Place, copy: Path, current_folder: Path) -> WineProgram:
    """Starts the copy of the program at `copy` from `current_folder`, on the place's system."""
    env = place.system.env(h, "err+sync,+loaddll" if place.xp_psapi else "err+sync")
    if place.xp_psapi:
        env["WINEDLLOVERRIDES"] += ";psapi=n"
    return start_from(h, copy, current_folder, env)


def system_folder_of(exe: Path) -> Path:
    """The prefix's folder of system DLLs for programs of `exe`'s machine type."""
    windows = Path(os.environ["WINEPREFIX"]) / "drive_c" / "windows"
    with open(exe, "rb") as f:
        header = f.read(4096)
    machine = int.from_bytes(header[int.from_bytes(header[60:64], "little") + 4:][:2], "little")
    wow64 = windows / "syswow64"
    return wow64 if machine == 0x14C and wow64.is_dir() else windows / "system32"


@contextmanager
def xp_psapi(h: Harness):
    """Puts the stand-in for XP's psapi.dll (built beside the exe) in the prefix's system folder
    for the programs that ask for it with WINEDLLOVERRIDES; Wine's own comes back afterwards."""
    stand_in = h.exe.parent / "orvendal_xp_psapi.dll"
    check(stand_in.is_file(), f"{stand_in} is missing: build the exe's preset")
    psapi = system_folder_of(h.exe) / "psapi.dll"
    saved = psapi.read_bytes()
    shutil.copyfile(stand_in, psapi)
    try:
        yield
    finally:
        psapi.write_bytes(saved)


def check_shortcut_from(h: Harness, place: Place) -> None:
    """Presses "立即创建" in a copy of the program at `place`: either the shortcut names that
    copy, or nothing on the disk changes (an earlier shortcut stays); the program goes on."""
    exe = place.windows_exe()
    copy = unix_path(exe)
    copy.parent.mkdir(parents=True)
    shutil.copy2(h.exe, copy)
    current = unix_path(place.windows_folder(place.name + "_current"))
    current.mkdir(parents=True)
    link = desktop_folder() / SHORTCUT
    earlier = b"an earlier shortcut"
    link.write_bytes(earlier)

    server = h.adopt(ScriptedServer(h, [["good"]], offset=HOUR))
    program = start_copy(h, place, copy, current)
    start = h.start_window(program)
    wait_for(lambda: offset_shown(h, start, HOUR), 20, "the reply to the query at start")
    # The desktop, the copy's folder and its parents, the current folder: all are in these.
    roots = (Path(os.environ["WINEPREFIX"]) / "drive_c", Path(os.environ["HOME"]))
    before = files_under(*roots)

    h.click_control(find(start, HELP))
    wait_for(lambda: panel(h.refresh(start)).visible, 10, "the help panel")
    h.click_control(help_label(h.refresh(start), CREATE_SHORTCUT))
    # The press shows nothing on any path; a box here is the runtime's fatal error report.
    boxes = [w.title for w in h.shown_windows() if w.window.cls == "#32770"]
    check(not boxes, f"\"立即创建\" showed a box: {boxes}")
    # The press is handled before the next click: a query answered afterwards means it is over.
    shown = caption(h.refresh(start), LOCAL_TIME)
    h.click(h.close_button(panel(h.refresh(start))))
    wait_for(lambda: not panel(h.refresh(start)).visible, 10, "the help panel to close")
    time.sleep(1.1)  # so that the next reply's local time reads differently
    h.click_control(find(h.refresh(start), QUERY))
    server.wait_requests(2)
    wait_for(lambda: caption(h.refresh(start), LOCAL_TIME) != shown, 15,
             "\"查询时间\" after \"立即创建\" to bring a new reply")
    check(offset_shown(h, start, HOUR), "after \"立即创建\" and \"查询时间\" the offset reads "
          f"{caption(h.refresh(start), OFFSET)!r}")

    after = files_under(*roots)
    changed = sorted(str(p) for p in after if before.get(p) != after[p])
    gone = sorted(str(p) for p in before if p not in after)
    if place.xp_psapi:
        check(re.search(r"psapi\.dll.*: native", program.log_text()),
              "the program did not load the stand-in for XP's psapi.dll")
    if place.writes:
        if link.exists():
            shutil.copyfile(link, h.artefacts / f"{h.case}.lnk")
        fields = link_fields(link, place.system.code_page)
        check(fields, f"no readable {SHORTCUT} on the desktop after \"立即创建\" from {exe}")
        wrong = mismatches(fields, exe, place.system.code_page)
        check(not wrong, "the shortcut: " + "; ".join(wrong))
        changed.remove(str(link))
    else:
        check(link.exists(), f"the earlier {SHORTCUT} on the desktop was removed")
        written = link_fields(link) or {}
        check(link.read_bytes() == earlier, f"the earlier {SHORTCUT} on the desktop was replaced "
              f"by one that starts {written.get('Local path')!r}")
    check(not changed and not gone, f"\"立即创建\" from {exe} wrote or removed files: "
          f"{changed + gone}")

    h.click(h.close_button(h.refresh(start).window))
    check(program.exit_code(timeout=20) == 0, "closing the start window did not end with 0")


def shortcut_case(place: Place) -> None:
    def run(h: Harness) -> None:
        if place.xp_psapi:
            with xp_psapi(h):
                check_shortcut_from(h, place)
        else:
            check_shortcut_from(h, place)
    run.__name__ = f"create_shortcut_from_{place.name}"
    case(run)


for _place in PLACES:
    shortcut_case(_place)


# ---------------------------------------------------------------------------------------------
# A desktop folder whose last character has 0x5C, the byte of "\", as its second byte

SHELL_FOLDERS = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"


def import_registry(h: Harness, text: str, name: str) -> None:
    reg = h.work / name
    reg.write_bytes(text.replace("\n", "\r\n").encode("utf-16"))
    h.run_wine_tool("regedit", "/S", h.windows_path(reg))


@contextmanager
def desktop_moved_to(h: Harness, folder: str):
    """Moves the Wine user's desktop to `folder` (a C: path) for the programs started inside;
    the desktop the prefix had comes back afterwards."""
    saved = []
    for key in ("User Shell Folders", "Shell Folders"):
        export = h.work / f"{key}.reg"
        h.run_wine_tool("regedit", "/E", h.windows_path(export), SHELL_FOLDERS + key)
        saved.append(export)
    value = folder.replace("\\", "\\\\")
    import_registry(h, "Windows Registry Editor Version 5.00\n\n" + "".join(
        f"[{SHELL_FOLDERS}{key}]\n\"Desktop\"=\"{value}\"\n\n"
        for key in ("User Shell Folders", "Shell Folders")), "moved_desktop.reg")
    try:
        yield
    finally:
        for export in saved:
            h.run_wine_tool("regedit", "/S", h.windows_path(export))


@case
def create_shortcut_inside_a_desktop_folder_ending_in_a_0x5c_second_byte(h: Harness) -> None:
    drive_c = Path(os.environ["WINEPREFIX"]) / "drive_c"
    desktop = drive_c / "desk匼"
    desktop.mkdir()
    with desktop_moved_to(h, "C:\\desk匼"):
        before = files_under(drive_c, Path(os.environ["HOME"]))
        program = h.start_program()
        start = h.start_window(program)
        h.click_control(find(start, HELP))
        wait_for(lambda: panel(h.refresh(start)).visible, 10, "the help panel")
        h.click_control(help_label(h.refresh(start), CREATE_SHORTCUT))
        link = desktop / SHORTCUT
        fields = wait_for(lambda: link.exists() and link_fields(link), 20,
                          f"{SHORTCUT} in C:\\desk匼")
        wrong = mismatches(fields, h.windows_path(h.exe))
        check(not wrong, "the shortcut: " + "; ".join(wrong))
        after = files_under(drive_c, Path(os.environ["HOME"]))
        written = sorted(str(p) for p in after if p.suffix.lower() == ".lnk"
                         and before.get(p) != after[p] and p != link)
        check(not written, f"shortcuts written outside the desktop folder: {written}")
        h.click(h.close_button(h.refresh(start).window))
        check(program.exit_code(timeout=20) == 0, "closing the start window did not end with 0")


# ---------------------------------------------------------------------------------------------
# An older shortcut stays unless a new one is made


def press_and_close(h: Harness, program: WineProgram) -> None:
    """Presses "立即创建" and closes the start window. The press is handled whole before the run
    can end, so once it has ended with 0 whatever the press writes is on the disk."""
    start = h.start_window(program)
    h.click_control(find(start, HELP))
    wait_for(lambda: panel(h.refresh(start)).visible, 10, "the help panel")
    h.click_control(help_label(h.refresh(start), CREATE_SHORTCUT))
    h.click(h.close_button(h.refresh(start).window))
    check(program.exit_code(timeout=20) == 0, "closing the start window did not end with 0")


@contextmanager
def script_shell_unregistered(h: Harness):
    """`regsvr32 /u wshom.ocx`, as some hardening guides ask: the shell object's class is gone
    from the registry; it is registered again afterwards."""
    h.run_wine_tool("regsvr32", "/s", "/u", "wshom.ocx")
    try:
        yield
    finally:
        h.run_wine_tool("regsvr32", "/s", "wshom.ocx")


@contextmanager
def script_shell_missing(h: Harness):
    """wshom.ocx gone from the system folder; it comes back afterwards."""
    library = system_folder_of(h.exe) / "wshom.ocx"
    away = library.with_name("wshom.ocx.away")
    library.rename(away)
    try:
        yield
    finally:
        away.rename(library)


@case
def a_shortcut_from_a_euro_folder_survives_presses_without_the_script_shell(h: Harness) -> None:
    # "€" is one byte in code page 936: the "\" after it ends the folder.
    exe = "C:\\tools€\\" + EXE_NAME
    copy = unix_path(exe)
    copy.parent.mkdir()
    shutil.copy2(h.exe, copy)
    link = desktop_folder() / SHORTCUT
    link.unlink(missing_ok=True)
    press_and_close(h, start_from(h, copy, copy.parent, log="first"))
    fields = link_fields(link)
    check(fields, f"no readable {SHORTCUT} on the desktop after the first run's press")
    shutil.copyfile(link, h.artefacts / f"{h.case}.lnk")
    wrong = mismatches(fields, exe)
    check(not wrong, "the shortcut from C:\\tools€\\: " + "; ".join(wrong))

    written = link.read_bytes(), link.stat().st_mtime_ns
    for how, unavailable in (("unregistered", script_shell_unregistered),
                             ("missing", script_shell_missing)):
        with unavailable(h):
            press_and_close(h, start_from(h, h.exe, h.exe.parent, log=f"wshom_{how}"))
        check(link.exists(), f"with wshom.ocx {how}, a second run's press removed {SHORTCUT}")
        check((link.read_bytes(), link.stat().st_mtime_ns) == written,
              f"with wshom.ocx {how}, a second run's press rewrote {SHORTCUT}")
        others = [p.name for p in desktop_folder().glob("*.lnk") if p.name != SHORTCUT]
        check(not others, f"with wshom.ocx {how}, shortcuts appeared on the desktop: {others}")
