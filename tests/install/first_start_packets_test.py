"""The first start's packet reader against lines as tcpdump prints them, and the capture's
resolver's reading of a question as glibc writes it: a reader that lets another host's packet
pass would make the install test's capture check pass on a client that leaks."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import dns_answers  # noqa: E402

READER = os.path.join(HERE, "first_start_packets.py")
BACKEND_QUESTION = "IP 127.0.0.1.51234 > 127.0.0.1.53: 4660+ A? api.example.com. (34)"
BACKEND_ANSWER = "IP 127.0.0.1.53 > 127.0.0.1.51234: 4660 1/0/0 A 192.0.2.1 (50)"
BACKEND_SYN = "IP 192.0.2.1.40000 > 192.0.2.1.443: Flags [S], seq 1, length 0"
BACKEND_RESET = "IP 192.0.2.1.443 > 192.0.2.1.40000: Flags [R.], seq 0, ack 2, length 0"


def read(lines):
    with tempfile.NamedTemporaryFile("w", suffix=".answers", delete=False) as answers:
        answers.write("api.example.com 192.0.2.1\ngeo.example.net 192.0.2.2\n")
    try:
        run = subprocess.run([sys.executable, READER, answers.name, "api.example.com", "mirror.example.org"],
                             input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=30)
    finally:
        os.unlink(answers.name)
    return run.returncode, run.stdout


class FirstStartPacketsTest(unittest.TestCase):
    def test_the_backends_lookups_and_connections_pass(self):
        status, out = read([BACKEND_QUESTION, BACKEND_ANSWER, BACKEND_SYN, BACKEND_RESET,
                            "IP6 ::1.40000 > ::1.53: 4661+ [1au] AAAA? mirror.example.org. (47)"])
        self.assertEqual(status, 0, out)
        self.assertIn("connected to: api.example.com", out)

    def test_anything_else_is_named(self):
        cases = {
            "a look-up of another name": "IP 127.0.0.1.5000 > 127.0.0.1.53: 7+ A? geo.example.net. (33)",
            "a connection to another name's address": "IP 192.0.2.2.40002 > 192.0.2.2.443: Flags [S], seq 1",
            "a connection to an address no name gave": "IP 1.1.1.1.35966 > 1.1.1.1.443: Flags [S], seq 1",
            "a datagram to an address literal": "IP 8.8.8.8.41000 > 8.8.8.8.853: UDP, length 40",
            "IPv6": "IP6 2001:db8::1.40000 > 2001:db8::1.443: Flags [S], seq 1",
        }
        for name, line in cases.items():
            with self.subTest(name):
                status, out = read([BACKEND_QUESTION, BACKEND_ANSWER, line])
                self.assertEqual(status, 1, out)
                self.assertIn("not the backend's: " + line, out)

    def test_the_resolver_reads_a_question_as_glibc_writes_it(self):
        name = b"\x03api\x07example\x03com\x00"
        query = struct.pack("!HHHHHH", 0x1234, 0x0100, 1, 0, 0, 0) + name + struct.pack("!HH", 1, 1)
        self.assertEqual(dns_answers.question(query), ("api.example.com", name + b"\x00\x01\x00\x01", 1))
        self.assertIsNone(dns_answers.question(query[:20]))
        self.assertIsNone(dns_answers.question(query[:4] + b"\x00\x00" + query[6:]))


if __name__ == "__main__":
    unittest.main()
