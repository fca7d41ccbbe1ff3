#!/usr/bin/env python3
"""service_call.py SOCKET METHOD [PAYLOAD_JSON]: one request to brelmvpn-service as the client sends
it; prints the answer's payload, or the service's error on stderr with exit status 1. Events the
service broadcasts meanwhile are skipped."""
import json
import socket
import sys

path, method = sys.argv[1], sys.argv[2]
request = {"id": "demo-test-" + method, "type": "request", "method": method}
if len(sys.argv) > 3:
    request["payload"] = json.loads(sys.argv[3])
with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as conn:
    conn.settimeout(60)
    conn.connect(path)
    conn.sendall(json.dumps(request).encode() + b"\n")
    decoder, buffered = json.JSONDecoder(), ""
    while True:
        chunk = conn.recv(65536)
        if not chunk:
            sys.exit(f"service_call: the service closed the socket before answering {method}")
        buffered += chunk.decode()
        while True:
            buffered = buffered.lstrip()
            try:
                message, end = decoder.raw_decode(buffered)
            except json.JSONDecodeError:
                break
            buffered = buffered[end:]
            if message.get("type") == "response" and message.get("id") == request["id"]:
                if message.get("error"):
                    sys.exit(f"service_call: {method}: {message['error']}")
                print(json.dumps(message.get("payload")))
                sys.exit(0)
