#!/usr/bin/python3
"""grpcio's own client for the lab's gRPC bridge (grpc_bridge.py): its bound, without our library.

Listens on loopback ports and carries each accepted TCP connection as one call of the bridge's
bidirectional method /<service>/Tun (Hunk messages), with a VLESS request header for the
connection's destination in front, so the bridge relays it to the same VLESS server as our
client's calls. The VLESS response header is dropped before the bytes reach the connection.
Prints "ready" once every port listens.
"""
import argparse
import ipaddress
import socket
import sys
import threading
import uuid

import grpc

from grpc_bridge import decode, encode


def vless_request(user, host, port):
    # version 0, user id, no add-ons, command TCP, port, IPv4 address
    return (b"\x00" + uuid.UUID(user).bytes + b"\x00\x01" + port.to_bytes(2, "big") + b"\x01" +
            ipaddress.IPv4Address(host).packed)


class ResponseHeader:
    """Drops the VLESS response header (version, add-on length, add-ons) from the first bytes."""

    def __init__(self):
        self.pending = b""
        self.done = False

    def strip(self, chunk):
        if self.done:
            return chunk
        self.pending += chunk
        if len(self.pending) < 2 or len(self.pending) < 2 + self.pending[1]:
            return b""
        rest = self.pending[2 + self.pending[1]:]
        self.done, self.pending = True, b""
        return rest


def carry(conn, call, header):
    def requests():
        yield header
        while True:
            data = conn.recv(65536)
            if not data:
                return
            yield data

    answer = ResponseHeader()
    try:
        for chunk in call(requests()):
            data = answer.strip(chunk)
            if data:
                conn.sendall(data)
        conn.shutdown(socket.SHUT_WR)
    except (OSError, grpc.RpcError):
        pass
    finally:
        conn.close()


def listen(port, call, header):
    server = socket.create_server(("127.0.0.1", port), backlog=128)

    def accept():
        while True:
            conn, _ = server.accept()
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            threading.Thread(target=carry, args=(conn, call, header), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True, help="host:port of the gRPC bridge")
    parser.add_argument("--ca", required=True, help="the authority of the bridge's certificate")
    parser.add_argument("--service", default="api/v2/grpc")
    parser.add_argument("--user", required=True, help="the VLESS user id")
    parser.add_argument("--forward", action="append", required=True,
                        help="LOCALPORT:HOST:PORT, a loopback port and the destination its calls name")
    args = parser.parse_args()

    with open(args.ca, "rb") as ca:
        credentials = grpc.ssl_channel_credentials(root_certificates=ca.read())
    channel = grpc.secure_channel(args.server, credentials)
    grpc.channel_ready_future(channel).result(timeout=10)
    call = channel.stream_stream("/" + args.service.lstrip("/") + "/Tun", request_serializer=encode,
                                 response_deserializer=decode)
    for forward in args.forward:
        local, host, port = forward.split(":")
        listen(int(local), call, vless_request(args.user, host, int(port)))
    print("ready", flush=True)
    threading.Event().wait()


if __name__ == "__main__":
    sys.exit(main())
