#!/usr/bin/env python3
"""An SNTP server on 127.0.0.1:123 that answers by a script: good replies with a known clock
shift, or forged and unusable ones, each kind breaking exactly one thing about a good reply.

    scripted_server.py --log FILE --plan '[["kod-rate", "gate", "good"], ["good"]]'
                       [--offset SECONDS] [--gate FILE]

The plan's entry i lists the replies sent, in order, to the i-th request; the last entry serves
every later request. The step "gate" waits until the gate file exists, so a test can look at the
program between two replies. The step "again" sends the request's previous reply once more, byte
for byte, from where it left: straight after it, as a network that duplicates datagrams delivers
the copies, or after a gate, as someone who recorded it replays it. Every request and reply is
written to the log as one JSON line; the first line says the server is ready.
"""

from __future__ import annotations

import argparse
import json
import os
import select
import socket
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sntp import NTP_PORT, Request, ntp_timestamp, reply  # noqa: E402

SERVER = "127.0.0.1"
# A second loopback address: inside the test's own network namespace all of 127.0.0.0/8 is lo.
OTHER_ADDRESS = "127.0.0.2"
OTHER_PORT = 124


def zero_seconds(stamp: bytes) -> bytes:
    return b"\0\0\0\0" + stamp[4:]


def other_seconds(stamp: bytes) -> bytes:
    return struct.pack(">I", (struct.unpack(">I", stamp[:4])[0] + 1) & 0xFFFFFFFF) + stamp[4:]


def other_fraction(stamp: bytes) -> bytes:
    return stamp[:4] + struct.pack(">I", struct.unpack(">I", stamp[4:])[0] ^ 0x00010000)


def second_before(stamp: bytes) -> bytes:
    return struct.pack(">I", (struct.unpack(">I", stamp[:4])[0] - 1) & 0xFFFFFFFF) + stamp[4:]


# kind -> (the socket it leaves from, how it is made from the request and the server's time)
KINDS = {
    "good": ("server", lambda r, t: reply(r, t)),
    "originate-seconds": ("server", lambda r, t: reply(r, t, originate=other_seconds(r.transmit))),
    "originate-fraction": ("server",
                           lambda r, t: reply(r, t, originate=other_fraction(r.transmit))),
    "version-0": ("server", lambda r, t: reply(r, t, version=0)),
    "version-5": ("server", lambda r, t: reply(r, t, version=5)),
    "version-7": ("server", lambda r, t: reply(r, t, version=7)),
    "client-mode": ("server", lambda r, t: reply(r, t, mode=3)),
    "broadcast-mode": ("server", lambda r, t: reply(r, t, mode=5)),
    "unsynchronised": ("server", lambda r, t: reply(r, t, leap=3)),
    "kod-rate": ("server", lambda r, t: reply(r, t, stratum=0, refid=b"RATE")),
    "stratum-16": ("server", lambda r, t: reply(r, t, stratum=16)),
    "zero-receive": ("server",
                     lambda r, t: reply(r, t, receive=zero_seconds(ntp_timestamp(t)))),
    "zero-transmit": ("server",
                      lambda r, t: reply(r, t, transmit=zero_seconds(ntp_timestamp(t)))),
    # Sent a second before it was received: no real exchange looks like that.
    "transmit-before-receive": ("server", lambda r, t: reply(
        r, t, transmit=second_before(ntp_timestamp(t)))),
    "short-47": ("server", lambda r, t: reply(r, t)[:47]),
    "short-44": ("server", lambda r, t: reply(r, t)[:44]),
    "other-port": ("other-port", lambda r, t: reply(r, t)),
    "other-address": ("other-address", lambda r, t: reply(r, t)),
}
FORGED = [k for k in KINDS if k != "good"]


def bound(address: str, port: int) -> socket.socket:
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind((address, port))
    return s


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--plan", required=True)
    parser.add_argument("--offset", type=float, default=3600.0)
    parser.add_argument("--gate")
    parser.add_argument("--lifetime", type=float, default=600.0)
    options = parser.parse_args()
    plan = json.loads(options.plan)
    unknown = {k for entry in plan for k in entry} - set(KINDS) - {"gate", "again"}
    if (not plan or unknown or (not options.gate and any("gate" in e for e in plan))
            or any([k for k in e if k != "gate"][:1] == ["again"] for e in plan)):
        parser.error(f"bad plan (unknown kinds {sorted(unknown)}, a gate without --gate, or "
                     "\"again\" before any reply)")

    sockets = {"server": bound(SERVER, NTP_PORT), "other-port": bound(SERVER, OTHER_PORT),
               "other-address": bound(OTHER_ADDRESS, NTP_PORT)}
    with open(options.log, "a", buffering=1) as log:
        def note(**event) -> None:
            log.write(json.dumps({"at": time.time(), **event}) + "\n")

        end = time.monotonic() + options.lifetime

        def gate_open() -> bool:
            while not os.path.exists(options.gate):
                if time.monotonic() > end:
                    return False
                time.sleep(0.05)
            return True

        note(event="ready")
        index = 0
        while time.monotonic() < end:
            readable, _, _ = select.select([sockets["server"]], [], [], 0.2)
            if not readable:
                continue
            data, sender = sockets["server"].recvfrom(2048)
            note(event="request", index=index, sender=list(sender), hex=data.hex())
            # A reply held back at a gate still tells when the request came: the program takes
            # the time in between for network delay, not for an offset.
            request = Request(data, received=time.time() + options.offset)
            steps = plan[min(index, len(plan) - 1)]
            last = None  # (socket, datagram) of this request's previous reply
            for position, kind in enumerate(steps):
                if kind == "gate":
                    if not gate_open():
                        return 1
                    continue
                if kind != "again":
                    source, make = KINDS[kind]
                    last = (sockets[source], make(request, time.time() + options.offset))
                last[0].sendto(last[1], sender)
                note(event="reply", index=index, kind=kind, hex=last[1].hex())
                if steps[position + 1:position + 2] != ["again"]:
                    time.sleep(0.05)  # each reply its own arrival event, copies back to back
            index += 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
