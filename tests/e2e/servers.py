"""The time servers the cases run on 127.0.0.1:123 inside the sandbox's network namespace."""

from __future__ import annotations

import json
import os
import signal
import socket
import subprocess
import sys
import time
from pathlib import Path

from harness import CaseFailure, Harness, Process, wait_for
from sntp import NTP_PORT, ntp_timestamp

HERE = Path(__file__).resolve().parent
# The sandbox's own hosts file, where the time server's name means 127.0.0.1.
HOSTS = Path("/etc/hosts")


def hosts_without_time_server(hosts: str) -> str:
    """The hosts text with the time server's line taken out: the name no longer resolves there,
    as on a machine whose network is not up yet."""
    return "".join(line + "\n" for line in hosts.splitlines() if "ntp.tencent.com" not in line)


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


class SilentDns(Process):
    """tests/e2e/silent_dns.py as the sandbox's only name server, with the time server's name
    taken out of the sandbox's hosts file: every lookup of it waits on a server that never
    answers, for as long as the resolver `options` let it wait. It listens on 127.0.0.1, the
    resolver's choice where no resolv.conf names one; a resolv.conf that exists is covered by
    one naming it, and the options also go to the programs started after it through RES_OPTIONS.
    Stopping it puts hosts, resolv.conf and the environment back."""

    ADDRESS = "127.0.0.1"
    RESOLV_CONF = Path("/etc/resolv.conf")

    def __init__(self, harness: Harness, options: str = "timeout:30 attempts:3"):
        self.log = harness.work / "silent_dns.jsonl"
        self.log.unlink(missing_ok=True)
        argv = [sys.executable, str(HERE / "silent_dns.py"), "--address", self.ADDRESS,
                "--log", str(self.log)]
        super().__init__("silent DNS server", argv,
                         harness.artefacts / f"{harness.case}.silent_dns.log")
        wait_for(lambda: self._check_running() and self._events(), 20, "the silent DNS server")
        os.environ["RES_OPTIONS"] = options
        if self.RESOLV_CONF.exists():
            conf = harness.work / "resolv.conf"
            conf.write_text(f"nameserver {self.ADDRESS}\noptions {options}\n")
            # The sandbox has a mount namespace of its own: the machine's file is untouched.
            subprocess.run(["mount", "--bind", str(conf), str(self.RESOLV_CONF)], check=True,
                           timeout=20)
            self._mounted = True
        self._hosts = HOSTS.read_text()
        HOSTS.write_text(hosts_without_time_server(self._hosts))

    def _check_running(self) -> bool:
        if not self.running:
            raise CaseFailure(f"the silent DNS server ended: {self.log_text()[-800:]}")
        return True

    def _events(self) -> list[dict]:
        if not self.log.exists():
            return []
        return [json.loads(line) for line in self.log.read_text().splitlines()
                if line.endswith("}")]

    def queries(self, name: str = "ntp.tencent.com") -> list[dict]:
        return [e for e in self._events() if e["event"] == "query" and e["name"] == name]

    def wait_query(self, timeout: float = 60) -> float:
        """When the first query for the time server's name came (time.time())."""
        return wait_for(lambda: self._check_running() and self.queries(), timeout,
                        "a lookup of the time server's name at the DNS server")[0]["at"]

    def stop(self) -> None:
        os.environ.pop("RES_OPTIONS", None)
        if hasattr(self, "_hosts"):
            HOSTS.write_text(self._hosts)
        if getattr(self, "_mounted", False):
            subprocess.run(["umount", str(self.RESOLV_CONF)], check=True, timeout=20)
            self._mounted = False
        super().stop()
