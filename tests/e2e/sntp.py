"""The SNTP wire format as the tests need it: reading the program's request and forging replies."""

from __future__ import annotations

import struct
from dataclasses import dataclass

NTP_PORT = 123
CLIENT_PORT = 2848
REQUEST_SIZE = 48
# Seconds from 1900-01-01 (the NTP era) to 1970-01-01 (the Unix epoch).
NTP_UNIX_DELTA = 2208988800


def ntp_timestamp(unix_time: float) -> bytes:
    seconds = int(unix_time) + NTP_UNIX_DELTA
    fraction = int((unix_time % 1) * (1 << 32)) or 1
    return struct.pack(">II", seconds & 0xFFFFFFFF, fraction)


@dataclass(frozen=True)
class Request:
    data: bytes
    # The server's time when the request arrived, for the reply's receive timestamp; a reply
    # without it is stamped as received when it is sent.
    received: float | None = None

    @property
    def first_byte(self) -> int:
        return self.data[0]

    @property
    def transmit(self) -> bytes:
        return self.data[40:48]

    @property
    def transmit_seconds(self) -> int:
        return struct.unpack(">I", self.data[40:44])[0]

    @property
    def transmit_fraction(self) -> int:
        return struct.unpack(">I", self.data[44:48])[0]


def reply(request: Request, server_time: float, *, leap: int = 0, version: int | None = None,
          mode: int = 4, stratum: int = 2, refid: bytes = b"\x7f\x00\x00\x01",
          originate: bytes | None = None, receive: bytes | None = None,
          transmit: bytes | None = None) -> bytes:
    """A server's answer to `request` at `server_time`; every field can be broken on its own.
    Unless told otherwise it answers in the request's version, as servers do."""
    if version is None:
        version = (request.first_byte >> 3) & 7 or 3
    header = struct.pack(">BBbb", (leap << 6) | (version << 3) | mode, stratum, 6, -20)
    return (header + struct.pack(">II", 0x00000100, 0x00000200) + refid
            + ntp_timestamp(server_time - 16)
            + (request.transmit if originate is None else originate)
            + (ntp_timestamp(server_time if request.received is None else request.received)
               if receive is None else receive)
            + (ntp_timestamp(server_time) if transmit is None else transmit))
