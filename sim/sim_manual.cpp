// SPDX-License-Identifier: Apache-2.0
#include "sim_manual.h"

#include <QStringList>

namespace vantor::sim {
namespace {

// Holds the text that --help prints and the sample configuration shown inside it. The sample is a
// constant of its own so that it has one source: ManualText indents it into the CONFIGURATION
// section, and ConfigExampleText returns it as it stands. The rest is plain text that reads no
// constant or setting. A limit, default, port or log field changed elsewhere therefore has to be
// changed here by hand as well.
const char* const ConfigExample = R"({
  "devices": [
    {
      "mac": "02:00:5E:10:00:01",
      "ip": "203.0.113.10",
      "mask": "255.255.255.0",
      "name": "Dock 4",
      "firmware": "2.4.1",
      "serial": "QX-000123",
      "password": "secret",
      "link": {
        "ready": true,
        "firstText": "inet addr:203.0.113.10  Bcast:203.0.113.255  Mask:255.255.255.0",
        "counters": [1200, 0, 3, 0, 0, 980, 0, 0, 0, 0, 7, 1000],
        "secondText": "RX bytes:494400  TX bytes:380240"
      },
      "ping": "all",
      "delayMs": 20
    },
    { "mac": "02:00:5E:10:00:02", "ip": "203.0.113.11", "ping": {"count": 2} },
    { "mac": "02:00:5E:10:00:03", "ip": "10.0.0.1", "ping": {"message": "Host unreachable"},
      "link": {"ready": false} },
    { "mac": "02:00:5E:10:00:04", "ip": "192.168.1.250", "silent": true }
  ]
}
)";

}  // namespace

// Joins three pieces in a fixed order: the main text, which ends with the word "Example:" and a
// line break, then the indented sample, then the exit codes. ParseCommandLine wraps the result in
// a ShowText, and RunSim writes that out without adding anything, so the text has to end with its
// own line break. Because --help is answered before any option value is checked, nothing the user
// passed can alter what is built here.
QString ManualText()
{
    // A raw string: its line breaks and leading spaces are printed as they stand, and a closing
    // parenthesis followed directly by a double quote would end it early. Some figures in it
    // follow from others and must move together. A /15 network has 131072 addresses, and without
    // its first and last that leaves the 131070 devices given for --network. In the sample log
    // line, the 72 hex digits are the 36 bytes of "size", the third pair, 20, is the opcode 32,
    // and the keys stand in alphabetical order, as QJsonObject writes them.
    QString manual = QString(R"(vantor-sim - an emulator of QX9400 bridge devices

USAGE
  vantor-sim [--devices N] [--seed S] [--network CIDR] [OPTIONS]
  vantor-sim --config FILE [OPTIONS]

DESCRIPTION
  vantor-sim answers the requests of the Vantor tools as one or many QX9400
  devices would. It listens on UDP port 60000 on every IPv4 address and sends
  each reply by broadcast to 255.255.255.255, port 50000, out of one network
  interface, addressed inside the datagram to the MAC of the PC that asked (a
  device in another subnet than the PC can only reach it by broadcast).

  scan (opcode 0, to FF:FF:FF:FF:FF:FF)
      Every device that is not silent answers with its address, firmware
      version, serial number, name and password. A scan sent to one
      device's MAC is answered by that device alone.
  ping (opcode 32)
      The device whose MAC is the request's destination answers as its ping
      behaviour says: the count asked for, a fixed count, a message, or nothing.
  link test (opcode 48)
      The addressed device answers: ready, with its interface line, twelve
      counters and a second text; or failing.
  set address (opcode 16)
      The addressed device takes the fixed address and mask, or in DHCP mode
      the next free address of the DHCP pool. It sends no reply; the next scan
      shows the new address. Changes last until the sim stops.
  Anything else (replies, other opcodes, broken or truncated datagrams) is
  logged and ignored.

NETWORK SAFETY
  The sim sends broadcasts. Run it only inside a private network namespace
  (the project's lab, or unshare --net), never on the host's own network:
  its replies would reach every machine on that segment. Unless
  --allow-host-network is given, it refuses to start in the machine's own
  network namespace, and in any namespace with a default route (the lab's
  namespaces have none); on Windows, which has no namespaces, wherever the
  routing table holds a default route.
  A try by hand, with nothing but loopback:
    unshare --net bash -c 'ip link set lo up; vantor-sim --interface lo --devices 3'

OPTIONS
  Devices
    --devices N
        Make N devices (1 to 1000000, default 1). The same seed gives the
        same devices: unique locally administered unicast MACs, addresses
        from the first host of --network upward, names, firmware versions,
        serial numbers, passwords, link states and counters. Excludes
        --config.
    --seed S
        Seed for the generated devices, the reply jitter, the lost replies
        and the malformed replies (default 1). The same seed and the same
        requests give the same run.
    --network CIDR
        The network generated devices are numbered in (default 198.18.0.0/15,
        room for 131070 devices; prefix 0 to 30).
    --config FILE
        Read the devices from a JSON file instead (see CONFIGURATION).

  Behaviour
    --dhcp-pool FIRST-LAST
        The addresses a device set to DHCP is given, lowest free first; a
        device that had a lease gets the same address again. Addresses any
        device holds are skipped. Default: the upper half of --network. The
        mask given with a lease is that of --network when the pool lies in
        it, otherwise that of the smallest network around the pool.
    --delay MS
        Wait MS milliseconds (0 to 600000) before each reply (default 0). A
        device's "delayMs" replaces it for that device.
    --jitter MS
        Add 0 to MS milliseconds, evenly spread, to every reply's delay
        (default 0).
    --loss PERCENT
        Lose this share of the replies (0 to 100, fractions allowed;
        default 0), decided per reply from the seed. A lost reply's
        malformed companions are not sent either.
    --malformed N
        Send N broken replies (0 to 100) just before every real reply, to the
        same PC, so a test can show the PC drops them and still takes the
        real one. They take turns through: truncated, wrong marker, wrong
        direction, wrong addressee, fields running past the end, random
        bytes, oversized (more than 512 bytes).

  Network and output
    --interface NAME
        Send the replies out of NAME (default: the first interface that is
        up, can broadcast and is not loopback). Loopback is taken when named,
        for a try in a namespace that has nothing else.
    --log FILE
        Write the request log to FILE (replaced if it exists) instead of
        standard output. Messages go to standard error: the line saying the
        sim is ready, and any reply the system would not take even after
        retrying for a while (that reply is dropped).
    --allow-host-network
        Start even in the machine's own network namespace, or in one with a
        default route. Only for a network that is an isolated lab itself.
    -h, --help
        Show this manual.
    --version
        Show the version.

REQUEST LOG
  One JSON object per line for every datagram received on port 60000:
    time            when it arrived (UTC, ISO 8601 with milliseconds)
    from            sender address:port
    size            its length in bytes
    bytes           its bytes in hexadecimal (the first 1024; bytesCut: true
                    when it was longer)
    opcode          byte 2, when there is one
    request         scan, set-address, ping or link-test
    sourceMac, destinationMac
    target, count, pingSize         of a ping request
    mode, address, mask             of a set-address request
    replies         how many replies were lined up
    lost            how many replies --loss dropped
    malformed       how many broken replies were lined up beside them
    applied         a set-address request's effect: {device, mode, address,
                    mask}
    ignored         why a request for one device had no effect
    error           why the datagram is not a request (then no request fields)
  Passwords never appear in the log. Example, a ping request (one line in
  the log, wrapped here):
    {"bytes":"02012002112233445502005e10000101040101010a060400000004070400000020ff0100",
     "count":4,"destinationMac":"02:00:5E:10:00:01","from":"198.51.100.2:40123",
     "opcode":32,"pingSize":32,"replies":1,"request":"ping","size":36,
     "sourceMac":"02:11:22:33:44:55","target":"10.1.1.1",
     "time":"2026-05-02T09:41:07.125Z"}

CONFIGURATION
  A JSON object whose one field "devices" is a non-empty array of devices.
  Per device:
    mac         required; six hexadecimal pairs joined by colons or dashes;
                unicast; unique in the file
    ip          required; dotted quad
    mask        dotted quad (default: by the address's class)
    name        text, at most 255 bytes as UTF-8 (default "QX9400-" and the
                MAC's last three bytes)
    firmware    text, at most 255 bytes (default "1.0.0")
    serial      text, at most 255 bytes (default "QX-" and the MAC's last
                three bytes)
    password    text, at most 255 bytes (default empty); sent in scan replies
                as a device does, never logged
    link        object:
                  ready       true or false (default true)
                  firstText   text without NUL (default: an interface line
                              made from the device's current address and mask)
                  counters    12 whole numbers 0..4294967295: RX packets,
                              errors, dropped, overruns, frame; TX packets,
                              errors, dropped, overruns, carrier; collisions,
                              txqueuelen (default all 0)
                  secondText  text without NUL (default empty)
    ping        "all" (default: a count reply with the count asked for),
                {"count": N} (always N), {"message": TEXT} (a message reply,
                at most 255 bytes) or "silent" (no reply)
    silent      true: the device answers nothing and ignores set-address
                requests, as if switched off (default false)
    delayMs     0..600000: this device's delay instead of --delay
  A device's scan reply and its link-test reply must each fit in 512 bytes,
  the most a PC reads. Unknown fields are errors, to catch typing errors. An
  error names the file, the device (its index in "devices" and its mac) and
  the field, and ends the sim with exit code 2.
  Example:
)");
    // The sample ends with a line break, so split gives one empty piece after the last brace. It
    // starts right behind the opening of its raw string, so there is no empty piece in front.
    for (const QString& line : QString(ConfigExample).split('\n')) {
        // Skipping empty pieces keeps that last one from adding a line of bare spaces; a blank
        // line inside the sample would vanish from the manual too. The four spaces come on top of
        // the sample's own indentation, so "devices", indented by two there, is printed with six.
        if (!line.isEmpty()) manual += "    " + line + '\n';
    }
    // The literal opens with a line break, which makes the blank line between the sample's last
    // brace and this heading. The list has to agree with what RunSim returns: a normal end, --help
    // and --version share one code; a refused network, a missing interface, a server that cannot
    // start and an unwritable log share the second; a bad command line and a failed BuildEngine
    // share the third. A new way to fail in RunSim belongs under one of these lines.
    manual += R"(
EXIT CODES
  0  stopped by SIGINT or SIGTERM; or --help, --version
  1  cannot run: port 60000 in use, no usable interface, the log file cannot
     be written, a network that is not private (see NETWORK SAFETY), a socket
     failure
  2  a bad command line or configuration
)";
    return manual;
}

// Returns the sample without the manual's indentation, as a new string on each call. It has to
// remain valid JSON, which allows no comments or trailing commas, and to use only known fields,
// since unknown ones are errors. The first device shows every field but "silent"; the others lean
// on defaults and show a fixed count, a message and a silent device. Its twelve counters follow
// the order given under "counters": 1200 packets received with 3 dropped, 980 sent, 7 collisions
// and a queue length of 1000.
QString ConfigExampleText()
{
    return ConfigExample;
}

}  // namespace vantor::sim
