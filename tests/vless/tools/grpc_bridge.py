#!/usr/bin/python3
"""A gRPC server (Debian's grpcio, TLS) for the VLESS gRPC transport's tests.

One bidirectional streaming method /<service>/Tun whose messages are Hunks (protobuf field 1,
bytes). Each call's bytes are relayed to a TCP address (a VLESS server) or, without one, echoed.
Prints "ready <port>" once it listens.
"""
import argparse
import socket
import sys
import threading
from concurrent import futures

import grpc


def encode(data):
    out = bytearray(b"\x0a")
    n = len(data)
    while n >= 0x80:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    out.append(n)
    return bytes(out) + data


def decode(message):
    if not message:
        return b""
    if message[0] != 0x0A:
        raise ValueError("not a Hunk")
    n, shift, at = 0, 0, 1
    while True:
        b = message[at]
        at += 1
        n |= (b & 0x7F) << shift
        shift += 7
        if b < 0x80:
            break
    return bytes(message[at:at + n])


def echo(requests, context):
    for data in requests:
        yield data


class Largest:
    """The largest request message so far, written to a file for the tests when given one."""

    def __init__(self, path):
        self.path, self.size, self.lock = path, 0, threading.Lock()

    def saw(self, size):
        if not self.path or size <= self.size:
            return
        with self.lock:
            if size > self.size:
                self.size = size
                with open(self.path, "w") as out:
                    out.write(str(size))


def relay_to(host, port, largest):
    def relay(requests, context):
        upstream = socket.create_connection((host, port))

        def ended():
            # A cancelled call no longer drives this generator: without this the upstream stays
            # open, and its server waits for the rest of a conversation that never comes.
            try:
                upstream.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

        context.add_callback(ended)

        def up():
            try:
                for data in requests:
                    largest.saw(len(data))
                    upstream.sendall(data)
                upstream.shutdown(socket.SHUT_WR)
            except (OSError, grpc.RpcError):
                pass

        threading.Thread(target=up, daemon=True).start()
        try:
            while True:
                chunk = upstream.recv(65536)
                if not chunk:
                    break
                yield chunk
        finally:
            upstream.close()

    return relay


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--listen", default="127.0.0.1:0")
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--service", default="api/v2/grpc")
    parser.add_argument("--relay", help="host:port of the VLESS server; echo without it")
    parser.add_argument("--min-ping-ms", type=int, help="the server's allowed ping interval without data")
    parser.add_argument("--record-largest", help="a file that holds the largest relayed request message's size")
    args = parser.parse_args()

    options = []
    if args.min_ping_ms is not None:
        options.append(("grpc.http2.min_ping_interval_without_data_ms", args.min_ping_ms))
    handler = echo
    if args.relay:
        host, port = args.relay.rsplit(":", 1)
        handler = relay_to(host, int(port), Largest(args.record_largest))
    server = grpc.server(futures.ThreadPoolExecutor(max_workers=64), options=options)
    server.add_generic_rpc_handlers([grpc.method_handlers_generic_handler(args.service, {
        "Tun": grpc.stream_stream_rpc_method_handler(handler, request_deserializer=decode,
                                                     response_serializer=encode)})])
    with open(args.key, "rb") as k, open(args.cert, "rb") as c:
        credentials = grpc.ssl_server_credentials([(k.read(), c.read())])
    port = server.add_secure_port(args.listen, credentials)
    server.start()
    print("ready", port, flush=True)
    server.wait_for_termination()


if __name__ == "__main__":
    sys.exit(main())
