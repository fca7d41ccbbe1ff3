#!/usr/bin/env python3
"""Reads what a client's first start sent, as `tcpdump -n -r CAPTURE` prints it, and says
whether all of it went to the backend.

The capture is of a network namespace whose only link is the loopback, with every address
routed to it: a connection to any address shows as a packet. The names the program looks up
reach dns_answers.py on 127.0.0.1:53, which gives each name an address of its own and lists
them in ANSWERS. Allowed are questions for the backend's host names, their answers, and
packets to and from the addresses those names were given; any other packet (a question for
another name, a connection to another address) is printed.
Usage: first_start_packets.py ANSWERS HOST... < tcpdump-output  (status 1 when anything else was sent)
"""
import re
import sys

# "IP 127.0.0.1.40000 > 127.0.0.1.53: 4660+ A? api.example.com. (34)"
QUESTION = re.compile(r"\bIP6? (?:127\.0\.0\.1|::1)\.\d+ > (?:127\.0\.0\.1|::1)\.53: \d+\+?(?: \[\d+au\])? (\w+)\? (\S+) ")
# The resolver's answer to a question.
ANSWER = re.compile(r"\bIP6? (?:127\.0\.0\.1|::1)\.53 > ")
# "IP 192.0.2.1.443 > 192.0.2.1.40000: Flags [R.]", either way round.
ENDS = re.compile(r"\bIP6? (\S+?)(?:\.\d+)? > (\S+?)(?:\.\d+)?: ")


def main(answers_path, allowed_hosts):
    allowed = {host.lower().rstrip(".") for host in allowed_hosts}
    given = {}
    with open(answers_path) as answers:
        for line in answers:
            name, address = line.split()
            given[address] = name
    backend = {address for address, name in given.items() if name in allowed}
    asked, reached, other = set(), set(), []
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        question = QUESTION.search(line)
        if question:
            name = question.group(2).lower().rstrip(".")
            asked.add(f"{name} ({question.group(1)})")
            if name not in allowed:
                other.append(line)
            continue
        if ANSWER.search(line):
            continue
        ends = ENDS.search(line)
        if ends and (ends.group(1) in backend or ends.group(2) in backend):
            reached.add(given.get(ends.group(1)) or given.get(ends.group(2)))
            continue
        other.append(line)
    for name in sorted(asked):
        print(f"     looked up: {name}")
    for name in sorted(reached):
        print(f"     connected to: {name}")
    for line in other:
        print(f"     not the backend's: {line}")
    print(f"     {len(asked)} look-ups, {len(reached)} backend hosts reached, {len(other)} packets to anything else")
    return 1 if other else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        print("usage: first_start_packets.py ANSWERS HOST... < tcpdump-output", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
