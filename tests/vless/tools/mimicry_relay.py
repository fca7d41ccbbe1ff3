#!/usr/bin/python3
"""The server side of the VLESS library's two mimicry transports, relaying to a VLESS server.

A POST to /vless/tunnel (the mimicry tunnel) must carry the expected bearer token; its answer is
a 200 head and the stream travels in frames of a 2-byte big-endian length both ways (two empty
frames end a direction). Any other POST (the mimicry connection) is answered with a chunked 200
and the stream travels as HTTP chunks both ways (the zero-size chunk ends a direction).
Prints "ready <port>" once it listens.
"""
import argparse
import asyncio
import ssl
import sys


async def chunks_up(reader, upstream):
    while True:
        line = await reader.readline()
        if not line:
            break
        text = line.strip()
        if not text:
            continue
        size = int(text.split(b";")[0], 16)
        if size == 0:
            break
        upstream.write(await reader.readexactly(size))
        await reader.readexactly(2)
        await upstream.drain()
    upstream.write_eof()


async def chunks_down(upstream, writer):
    while True:
        data = await upstream.read(65536)
        if not data:
            break
        writer.write(b"%x\r\n" % len(data) + data + b"\r\n")
        await writer.drain()
    writer.write(b"0\r\n\r\n")
    await writer.drain()


async def frames_up(reader, upstream):
    empty = 0
    while True:
        n = int.from_bytes(await reader.readexactly(2), "big")
        if n == 0:
            empty += 1
            if empty == 2:
                break
            continue
        empty = 0
        upstream.write(await reader.readexactly(n))
        await upstream.drain()
    upstream.write_eof()


async def frames_down(upstream, writer):
    while True:
        data = await upstream.read(65535)
        if not data:
            break
        writer.write(len(data).to_bytes(2, "big") + data)
        await writer.drain()
    writer.write(b"\0\0\0\0")
    await writer.drain()


def serve(args):
    host, port = args.relay.rsplit(":", 1)

    async def handle(reader, writer):
        try:
            head = await reader.readuntil(b"\r\n\r\n")
            request_line = head.split(b"\r\n", 1)[0].decode()
            tunnel = request_line.startswith("POST /vless/tunnel?")
            if tunnel and b"\r\nAuthorization: Bearer " + args.token.encode() + b"\r\n" not in head:
                writer.write(b"HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n")
                await writer.drain()
                return
            up_reader, up_writer = await asyncio.open_connection(host, int(port))
            if tunnel:
                writer.write(b"HTTP/1.1 200 OK\r\n\r\n")
                await asyncio.gather(frames_up(reader, up_writer), frames_down(up_reader, writer))
            else:
                writer.write(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
                await asyncio.gather(chunks_up(reader, up_writer), chunks_down(up_reader, writer))
        except (asyncio.IncompleteReadError, ConnectionError, ValueError, ssl.SSLError):
            pass
        finally:
            writer.close()

    return handle


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--listen", default="127.0.0.1:0")
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--relay", required=True, help="host:port of the VLESS server")
    parser.add_argument("--token", required=True, help="the bearer token the tunnel accepts")
    args = parser.parse_args()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_3
    context.load_cert_chain(args.cert, args.key)
    host, port = args.listen.rsplit(":", 1)
    server = await asyncio.start_server(serve(args), host, int(port), ssl=context)
    print("ready", server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    sys.exit(asyncio.run(main()))
