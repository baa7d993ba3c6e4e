"""Floods a local UDP port with datagrams of random sizes and contents from many loopback
addresses and ports. Only 127.0.0.0/8 is ever a destination or a source, and the number of
datagrams is fixed, so the flood ends by itself.

While the receiver keeps up, the sender waits whenever the receiver's queue is nearly full: that
way most datagrams are really read and handled, rather than dropped by the kernel unseen. Past
`pace_for` seconds it sends flat out and lets the kernel drop what does not fit."""

import random
import socket
import time
from dataclasses import dataclass

import wine_session as ws

MAX_SIZE = 1500
# Sources: 127.0.0.1 from ports other than the server's, and 127.0.0.2 and on.
OTHER_ADDRESSES = 40
# Bytes the receiver's queue may hold (the kernel counts a datagram with its bookkeeping, about
# 2 KiB more than its payload) before the sender pauses; checked every PACE_EVERY datagrams.
QUEUE_HIGH_WATER = 64 * 1024
PACE_EVERY = 16


@dataclass
class FloodReport:
    sent: int = 0
    payload_bytes: int = 0
    empty: int = 0
    reply_shaped: int = 0
    refused: int = 0
    dropped_by_kernel: int = 0
    seconds: float = 0.0

    def __str__(self):
        return ("%d datagrams (%d bytes, %d empty, %d shaped like SNTP replies) in %.1f s; "
                "%d dropped by the kernel, %d refused" % (
                    self.sent, self.payload_bytes, self.empty, self.reply_shaped, self.seconds,
                    self.dropped_by_kernel, self.refused))


def source_sockets():
    places = [("127.0.0.1", 0), ("127.0.0.1", 0)]
    places += [("127.0.0.%d" % (2 + i), 0) for i in range(OTHER_ADDRESSES)]
    sockets = []
    for place in places:
        sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sender.bind(place)
        sockets.append(sender)
    return sockets


def payload(rng, report):
    """Random bytes of a random size; one in ten is 48 bytes that start like a server's reply
    (mode 4, a valid stratum), so the reply checks get past the first bytes."""
    if rng.random() < 0.1:
        report.reply_shaped += 1
        return bytes([rng.choice([0x1C, 0x24]), rng.randint(1, 15)]) + rng.randbytes(46)
    size = rng.randint(0, MAX_SIZE)
    report.empty += size == 0
    return rng.randbytes(size)


def flood(port, count, seed, pace_for=45.0):
    rng = random.Random(seed)
    sockets = source_sockets()
    report = FloodReport()
    state = ws.udp_socket_state(port)
    drops_before = state[1] if state else 0
    began = time.monotonic()
    try:
        for index in range(count):
            if index % PACE_EVERY == 0 and time.monotonic() - began < pace_for:
                wait_for_room(port, began + pace_for)
            data = payload(rng, report)
            try:
                rng.choice(sockets).sendto(data, ("127.0.0.1", port))
            except ConnectionRefusedError:
                report.refused += 1  # nobody is bound to the port any more
                continue
            report.sent += 1
            report.payload_bytes += len(data)
    finally:
        for sender in sockets:
            sender.close()
    report.seconds = time.monotonic() - began
    state = ws.udp_socket_state(port)
    report.dropped_by_kernel = (state[1] - drops_before) if state else 0
    return report


def wait_for_room(port, until):
    while time.monotonic() < until:
        state = ws.udp_socket_state(port)
        if state is None or state[0] < QUEUE_HIGH_WATER:
            return
        time.sleep(0.0005)
