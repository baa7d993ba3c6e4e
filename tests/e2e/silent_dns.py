#!/usr/bin/env python3
"""A DNS server that reads every query and never answers, so that a name lookup waits as long as
the resolver lets it, as behind a network whose name server has gone silent. It listens on UDP
and TCP port 53 of one loopback address and writes each query's time and name to a JSON-lines log.
Usage: silent_dns.py --address 127.0.0.53 --log FILE"""

from __future__ import annotations

import argparse
import json
import select
import socket
import time


def query_name(message: bytes) -> str:
    """The first question's name, or "" when the message is too broken to read one."""
    labels, at = [], 12
    while at < len(message) and message[at] != 0:
        length = message[at]
        if length > 63:  # a pointer or junk: a question does not compress its first name
            return ""
        labels.append(message[at + 1:at + 1 + length].decode("ascii", "replace"))
        at += 1 + length
    return ".".join(labels)


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--address", required=True)
    parser.add_argument("--log", required=True)
    options = parser.parse_args()

    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.bind((options.address, 53))
    tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    tcp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    tcp.bind((options.address, 53))
    tcp.listen(16)
    held: list[socket.socket] = []  # TCP callers are kept waiting, never answered
    with open(options.log, "a", buffering=1) as log:
        log.write(json.dumps({"event": "ready", "at": time.time()}) + "\n")
        while True:
            readable, _, _ = select.select([udp, tcp, *held], [], [])
            for sock in readable:
                if sock is udp:
                    message, _ = udp.recvfrom(4096)
                    log.write(json.dumps({"event": "query", "at": time.time(),
                                          "name": query_name(message)}) + "\n")
                elif sock is tcp:
                    held.append(tcp.accept()[0])
                elif message := sock.recv(4096):
                    # Over TCP a message follows its 2-byte length.
                    log.write(json.dumps({"event": "query", "at": time.time(),
                                          "name": query_name(message[2:])}) + "\n")
                else:
                    held.remove(sock)
                    sock.close()


if __name__ == "__main__":
    main()
