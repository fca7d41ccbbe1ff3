#!/usr/bin/env python3
"""A resolver for a capture: answers every A question on 127.0.0.1:53 with an address of its
own for that name (192.0.2.1, .2, ... in the order the names are first asked) and every other
question with no records, and writes "NAME ADDRESS" for each name it gave an address to.

The program under capture then connects to the address it was given, and the capture tells
which name each connection was for.
Usage: dns_answers.py LOG  (runs until it is stopped)
"""
import socket
import struct
import sys

TYPE_A = 1


def question(packet):
    """The question's name, its wire form and its type; None for a packet that holds none."""
    if len(packet) < 12 or struct.unpack("!H", packet[4:6])[0] != 1:
        return None
    labels, at = [], 12
    while at < len(packet) and packet[at] != 0:
        length = packet[at]
        if length > 63 or at + 1 + length > len(packet):
            return None
        labels.append(packet[at + 1 : at + 1 + length].decode("ascii", "replace"))
        at += 1 + length
    if at + 5 > len(packet):
        return None
    wire = packet[12 : at + 5]
    qtype = struct.unpack("!H", packet[at + 1 : at + 3])[0]
    return ".".join(labels).lower(), wire, qtype


def main(log_path):
    addresses = {}
    server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    server.bind(("127.0.0.1", 53))
    with open(log_path, "a", buffering=1) as log:
        while True:
            packet, peer = server.recvfrom(4096)
            asked = question(packet)
            if not asked:
                continue
            name, wire, qtype = asked
            answer = b""
            if qtype == TYPE_A and len(addresses) < 250:
                if name not in addresses:
                    addresses[name] = f"192.0.2.{len(addresses) + 1}"
                    log.write(f"{name} {addresses[name]}\n")
                answer = b"\xc0\x0c" + struct.pack("!HHIH", TYPE_A, 1, 60, 4) + socket.inet_aton(addresses[name])
            header = packet[:2] + struct.pack("!HHHHH", 0x8180, 1, 1 if answer else 0, 0, 0)
            server.sendto(header + wire + answer, peer)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: dns_answers.py LOG", file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1])
