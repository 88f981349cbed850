#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Broadcast round trips through the lab, with nothing but the standard library.

  lab_udp.py respond --tag TAG --ifname IF
      In a device namespace: answers every datagram on port 60000 with a
      broadcast to port 50000 out of IF, carrying "TAG SENDER PAYLOAD".
      Prints "ready" once it listens.
  lab_udp.py check
      In the PC namespace of a lab: starts a responder in every device
      namespace, asks out of each PC adapter in turn and checks that exactly
      the devices of that adapter's segment answer, and that the answers come
      in through the same adapter.
"""

import argparse
import ipaddress
import os
import select
import socket
import struct
import subprocess
import sys
import time

REQUEST_PORT = 60000
REPLY_PORT = 50000
BROADCAST = "255.255.255.255"
IP_PKTINFO = getattr(socket, "IP_PKTINFO", 8)  # Linux value; Python leaves it out
# A bound on the whole check, so a lost datagram fails the test instead of
# hanging it; nothing here waits for a fixed time.
DEADLINE_SECONDS = 20


def broadcast_socket(ifname, port=0):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_BINDTODEVICE, ifname.encode())
    if port:
        s.bind(("", port))
    return s


def respond(args):
    s = broadcast_socket(args.ifname, REQUEST_PORT)
    print("ready", flush=True)
    while True:
        data, (sender, _) = s.recvfrom(2048)
        s.sendto(args.tag.encode() + b" " + sender.encode() + b" " + data, (BROADCAST, REPLY_PORT))


class Failure(Exception):
    pass


def lab_lists():
    env = os.environ
    if env.get("VANTOR_LAB") != "1":
        raise Failure("not inside a lab (VANTOR_LAB is not 1)")
    pc = {
        "ifs": env["VANTOR_LAB_PC_IFS"].split(),
        "addrs": [a.split("/")[0] for a in env["VANTOR_LAB_PC_ADDRS"].split()],
    }
    devices = [
        {"ns": ns, "if": ifname, "addr": addr.split("/")[0], "segment": int(seg)}
        for ns, ifname, addr, seg in zip(
            env["VANTOR_LAB_DEVICES"].split(),
            env["VANTOR_LAB_DEVICE_IFS"].split(),
            env["VANTOR_LAB_DEVICE_ADDRS"].split(),
            env["VANTOR_LAB_DEVICE_SEGMENTS"].split(),
            strict=True,
        )
    ]
    return pc, devices


def start_responders(devices):
    procs = []
    for d in devices:
        p = subprocess.Popen(
            ["ip", "netns", "exec", d["ns"], sys.executable, os.path.abspath(__file__),
             "respond", "--tag", d["ns"], "--ifname", d["if"]],
            stdout=subprocess.PIPE, text=True)
        procs.append(p)
    for d, p in zip(devices, procs):
        if p.stdout.readline().strip() != "ready":
            raise Failure(f"responder in {d['ns']} did not start")
    return procs


def receive(sock, deadline):
    """One reply as (tag, asked_from, payload, source, arrival_ifindex)."""
    left = deadline - time.monotonic()
    if left <= 0 or not select.select([sock], [], [], left)[0]:
        raise Failure("replies missing when the deadline passed")
    data, anc, _, (source, _) = sock.recvmsg(2048, socket.CMSG_SPACE(12))
    ifindex = None
    for level, kind, value in anc:
        if level == socket.IPPROTO_IP and kind == IP_PKTINFO:
            ifindex = struct.unpack("i", value[:4])[0]
    tag, asked_from, payload = data.decode().split(" ", 2)
    return tag, asked_from, payload, source, ifindex


def check():
    pc, devices = lab_lists()
    ifindex = {name: socket.if_nametoindex(name) for name in pc["ifs"]}

    # No default route: a broadcast that names no adapter has nowhere to go.
    # That is why the tool must pick the adapter itself.
    plain = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    plain.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    try:
        plain.sendto(b"unbound", (BROADCAST, REQUEST_PORT))
        raise Failure("a broadcast without an adapter left the PC: is there a default route?")
    except OSError:
        pass

    listener = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    listener.setsockopt(socket.IPPROTO_IP, IP_PKTINFO, 1)
    listener.bind(("", REPLY_PORT))

    procs = start_responders(devices)
    try:
        senders = {name: broadcast_socket(name) for name in pc["ifs"]}
        for name, s in senders.items():
            s.sendto(b"probe " + name.encode(), (BROADCAST, REQUEST_PORT))
        # Each responder answers in the order it was asked, and an answer
        # travels the same path as the one before it: once a device's answer
        # to the fence is in, every answer it gave to the probes is in too.
        for name, s in senders.items():
            s.sendto(b"fence " + name.encode(), (BROADCAST, REQUEST_PORT))

        expected = set()
        for d in devices:
            adapter = pc["ifs"][d["segment"] - 1]
            expected.add((d["ns"], d["addr"], pc["addrs"][d["segment"] - 1], "probe " + adapter, ifindex[adapter]))
        fenced = set()
        got = set()
        deadline = time.monotonic() + DEADLINE_SECONDS
        while fenced != {d["ns"] for d in devices}:
            tag, asked_from, payload, source, arrived = receive(listener, deadline)
            if payload.startswith("fence "):
                fenced.add(tag)
            else:
                got.add((tag, source, asked_from, payload, arrived))
        if got != expected:
            names = {v: k for k, v in ifindex.items()}
            show = lambda rows: "\n  ".join(
                f"{t} from {src} asked by {asked} with '{p}', in on {names.get(i, i)}"
                for t, src, asked, p, i in sorted(rows))
            raise Failure(f"answers differ\nmissing:\n  {show(expected - got)}\nunexpected:\n  {show(got - expected)}")
        print(f"{len(devices)} device(s) answered through the adapter of their segment")
    finally:
        for p in procs:
            p.terminate()
        for p in procs:
            p.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    r = sub.add_parser("respond")
    r.add_argument("--tag", required=True)
    r.add_argument("--ifname", required=True)
    sub.add_parser("check")
    args = parser.parse_args()
    if args.command == "respond":
        respond(args)
        return 0
    try:
        check()
    except Failure as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
