"""The time servers the cases run on 127.0.0.1:123 inside the sandbox's network namespace."""

from __future__ import annotations

import json
import os
import signal
import socket
import sys
import time
from pathlib import Path

from harness import CaseFailure, Harness, Process, wait_for
from sntp import NTP_PORT, ntp_timestamp

HERE = Path(__file__).resolve().parent


def ask_time(port: int = NTP_PORT, timeout: float = 1.0) -> bytes | None:
    """One SNTP exchange with the local server from a port the program does not use."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        s.settimeout(timeout)
        s.sendto(b"\x1b" + bytes(39) + ntp_timestamp(time.time()), ("127.0.0.1", port))
        try:
            return s.recvfrom(512)[0]
        except socket.timeout:
            return None


class Chronyd(Process):
    """Debian's chronyd serving its own clock, shifted by libfaketime. It runs with -x, so it
    never touches this machine's clock, and with no command socket."""

    def __init__(self, harness: Harness, shift: int):
        folder = harness.work / "chronyd"
        folder.mkdir(parents=True, exist_ok=True)
        self.pidfile = folder / "chronyd.pid"
        self.pidfile.unlink(missing_ok=True)
        conf = folder / "chrony.conf"
        conf.write_text("local stratum 3\n"
                        "allow 127.0.0.1\n"
                        f"port {NTP_PORT}\n"
                        "cmdport 0\n"
                        "bindcmdaddress /\n"
                        f"pidfile {self.pidfile}\n"
                        f"driftfile {folder / 'drift'}\n")
        argv = ["faketime", "-f", f"{shift:+d}s", "chronyd", "-x", "-d", "-u", "root", "-f",
                str(conf)]
        super().__init__(f"chronyd shifted {shift:+d} s", argv,
                         harness.artefacts / f"{harness.case}.chronyd.log")
        wait_for(lambda: self.running and ask_time(), 20, "chronyd to answer")

    def stop(self) -> None:
        # faketime waits for the chronyd it started; chronyd's own pid is in its pidfile, and
        # port 123 is free for the next case only once that process is gone.
        try:
            pid = int(self.pidfile.read_text().split()[0])
        except (OSError, ValueError, IndexError):
            pid = None
        if pid:
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.kill(pid, sig)
                    wait_for(lambda: not Path(f"/proc/{pid}").exists(), 10, "chronyd to end")
                    break
                except ProcessLookupError:
                    break
                except CaseFailure:
                    continue
        super().stop()


class ScriptedServer(Process):
    """tests/e2e/scripted_server.py: answers by a plan of good, forged and unusable replies, and
    records every request it gets."""

    def __init__(self, harness: Harness, plan: list[list[str]], offset: float = 3600):
        self.events_path = harness.work / "scripted_server.jsonl"
        self.events_path.unlink(missing_ok=True)
        self.gate = harness.work / "gate"
        self.gate.unlink(missing_ok=True)
        argv = [sys.executable, str(HERE / "scripted_server.py"), "--log", str(self.events_path),
                "--plan", json.dumps(plan), "--offset", str(offset), "--gate", str(self.gate)]
        super().__init__("scripted SNTP server", argv,
                         harness.artefacts / f"{harness.case}.scripted_server.log")
        wait_for(lambda: self._check_running() and self.events(), 20, "the scripted server")

    def open_gate(self) -> None:
        self.gate.touch()

    def _check_running(self) -> bool:
        if not self.running:
            raise CaseFailure(f"the scripted server ended: {self.log_text()[-800:]}")
        return True

    def events(self, kind: str | None = None) -> list[dict]:
        if not self.events_path.exists():
            return []
        lines = self.events_path.read_text().splitlines()
        events = [json.loads(line) for line in lines if line.endswith("}")]
        return [e for e in events if kind is None or e["event"] == kind]

    def requests(self) -> list[dict]:
        return self.events("request")

    def replies(self, index: int | None = None) -> list[str]:
        return [e["kind"] for e in self.events("reply") if index is None or e["index"] == index]

    def wait_requests(self, count: int, timeout: float = 30) -> list[dict]:
        return wait_for(lambda: self._check_running() and len(self.requests()) >= count
                        and self.requests(), timeout, f"{count} request(s) at the server")

    def wait_replies(self, index: int, count: int, timeout: float = 30) -> None:
        wait_for(lambda: len(self.replies(index)) >= count, timeout,
                 f"{count} replies to request {index}")
