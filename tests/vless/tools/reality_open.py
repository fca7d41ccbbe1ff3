#!/usr/bin/env python3
"""Opens a REALITY session id with python3-cryptography, an implementation independent of ours.

Arguments (hex): the ClientHello handshake message as sent, the client's X25519 public key,
the server's X25519 private key. Prints the auth key and the opened 16 bytes, in hex."""
import sys

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.asymmetric.x25519 import X25519PrivateKey, X25519PublicKey
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.hkdf import HKDF

hello = bytes.fromhex(sys.argv[1])
client_public = X25519PublicKey.from_public_bytes(bytes.fromhex(sys.argv[2]))
server_private = X25519PrivateKey.from_private_bytes(bytes.fromhex(sys.argv[3]))
random = hello[6:38]
session_id = hello[39:71]
shared = server_private.exchange(client_public)
auth_key = HKDF(algorithm=hashes.SHA256(), length=32, salt=random[:20], info=b"REALITY").derive(shared)
aad = hello[:39] + bytes(32) + hello[71:]
plain = AESGCM(auth_key).decrypt(random[20:], session_id, aad)
print(auth_key.hex(), plain.hex())
