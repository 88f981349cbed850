#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""What Windows shows of each shipped program and of the installer
(tools/windows/test.sh identity), read from the files themselves: the
version information (Explorer's Details tab, Task Manager), the manifest of
each program and the icon. Needs no Wine.

  identity_test.py ROOT [FOLDER SETUP]

FOLDER (the gathered programs' bin/) and SETUP (the installer) default to
those of build-windows/. Debian's python3-pefile reads them, hence
/usr/bin/python3.
"""
import os
import sys
import xml.etree.ElementTree as ET

import pefile

ROOT = sys.argv[1]
BUILD = os.path.join(ROOT, "build-windows")


def project_version():
    with open(os.path.join(BUILD, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:STATIC="):
                return line.split("=", 1)[1].strip()
    sys.exit("identity_test: no project version in build-windows/CMakeCache.txt")


VERSION = project_version()
BIN = sys.argv[2] if len(sys.argv) > 2 else os.path.join(BUILD, "deploy/Vantor/bin")
SETUP = sys.argv[3] if len(sys.argv) > 3 else os.path.join(BUILD, "Vantor-Setup-%s.exe" % VERSION)
ICO = os.path.join(BUILD, "windows/vantor.ico")
PUBLISHER = "Vantor Developers"
COPYRIGHT = "Copyright \u00a9 2026 Vantor Developers"

failures = []


def check(ok, what):
    print(("ok      " if ok else "FAILED  ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def strings(pe):
    """The version information's strings, decoded."""
    found = {}
    for info in getattr(pe, "FileInfo", None) or []:
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                found.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return found


def fixed_version(pe):
    """FILEVERSION as "major.minor.build.revision", or None."""
    fixed = getattr(pe, "VS_FIXEDFILEINFO", None)
    if not fixed:
        return None
    ms, ls = fixed[0].FileVersionMS, fixed[0].FileVersionLS
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def resources(pe, kind):
    """[(name or id, data)] of the resources of type `kind`, first language each."""
    out = []
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for entry in directory.entries if directory else []:
        if entry.id != kind:
            continue
        for item in entry.directory.entries:
            key = str(item.name) if item.name is not None else item.id
            language = item.directory.entries[0]
            out.append((key, pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)))
    return out


def icon_images(pe):
    """The images of every icon group, as bytes, by their size in pixels."""
    by_id = dict(resources(pe, pefile.RESOURCE_TYPE["RT_ICON"]))
    groups = {}
    for name, data in resources(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"]):
        count = int.from_bytes(data[4:6], "little")
        images = {}
        for i in range(count):
            entry = data[6 + 14 * i:6 + 14 * (i + 1)]
            size = entry[0] or 256
            images[size] = by_id.get(int.from_bytes(entry[12:14], "little"))
        groups[name] = images
    return groups


def ico_images(path):
    """The images of an .ico file by their size in pixels."""
    with open(path, "rb") as f:
        data = f.read()
    images = {}
    for i in range(int.from_bytes(data[4:6], "little")):
        entry = data[6 + 16 * i:6 + 16 * (i + 1)]
        length = int.from_bytes(entry[8:12], "little")
        offset = int.from_bytes(entry[12:16], "little")
        images[entry[0] or 256] = data[offset:offset + length]
    return images


NS = {
    "asm1": "urn:schemas-microsoft-com:asm.v1",
    "asm3": "urn:schemas-microsoft-com:asm.v3",
    "compat": "urn:schemas-microsoft-com:compatibility.v1",
    "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
    "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
}
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def manifest(pe):
    """The process manifest (RT_MANIFEST 1) parsed, or None."""
    for key, data in resources(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"]):
        if key == 1:
            try:
                return ET.fromstring(data)
            except ET.ParseError:
                return None
    return None


def text_of(root, path):
    node = root.find(path, NS)
    return node.text.strip() if node is not None and node.text else None


expected_ico = ico_images(ICO) if os.path.exists(ICO) else {}
check(sorted(expected_ico) == [16, 20, 24, 32, 40, 48, 64, 256],
      "the icon file holds 16 to 256 pixels: %s" % sorted(expected_ico))

# (program, FileDescription, whether it has a window)
programs = [
    ("vantor", "Vantor", True),
    ("vantor-cli", "Vantor command line", False),
    ("vantor-sim", "Vantor device emulator", False),
]
for name, description, window in programs:
    path = os.path.join(BIN, name + ".exe")
    if not check(os.path.exists(path), "%s: shipped" % name):
        continue
    pe = pefile.PE(path)
    got = strings(pe)
    wanted = {
        "CompanyName": PUBLISHER,
        "FileDescription": description,
        "FileVersion": VERSION,
        "ProductVersion": VERSION,
        "ProductName": "Vantor",
        "LegalCopyright": COPYRIGHT,
        "OriginalFilename": name + ".exe",
        "InternalName": name,
    }
    for key, value in wanted.items():
        check(got.get(key) == value, "%s: %s is %r: %r" % (name, key, value, got.get(key)))
    check(fixed_version(pe) == VERSION + ".0.0", "%s: the numeric version is %s.0.0: %s" % (name, VERSION, fixed_version(pe)))

    root = manifest(pe)
    if check(root is not None, "%s: a manifest that parses" % name):
        level = root.find(".//asm3:requestedExecutionLevel", NS)
        check(level is not None and level.get("level") == "asInvoker" and level.get("uiAccess") == "false",
              "%s: runs with the user's own rights (asInvoker)" % name)
        oses = [node.get("Id") for node in root.findall(".//compat:supportedOS", NS)]
        check(WINDOWS_10 in oses, "%s: made for Windows 10 and 11: %s" % (name, oses))
        check(text_of(root, ".//ws2016:longPathAware") == "true", "%s: long paths" % name)
        awareness = text_of(root, ".//ws2016:dpiAwareness")
        if window:
            check(awareness == "PerMonitorV2", "%s: draws at each monitor's scale: %r" % (name, awareness))
            check(text_of(root, ".//ws2005:dpiAware") == "true/pm", "%s: the older per-monitor setting too" % name)
        else:
            check(awareness is None, "%s: a console program declares no DPI awareness: %r" % (name, awareness))

    groups = icon_images(pe)
    # Qt gives its windows the icon of this name; Explorer shows the first group.
    check(list(groups) == ["IDI_ICON1"], "%s: one icon, IDI_ICON1: %s" % (name, list(groups)))
    images = groups.get("IDI_ICON1", {})
    check(bool(expected_ico) and images == expected_ico,
          "%s: the icon is the application's at every size: %s" % (name, sorted(images)))

if check(os.path.exists(SETUP), "the installer is built: %s" % SETUP):
    pe = pefile.PE(SETUP)
    got = strings(pe)
    check(got.get("ProductVersion") == VERSION, "installer: ProductVersion %s: %r" % (VERSION, got.get("ProductVersion")))
    check(got.get("CompanyName") == PUBLISHER, "installer: CompanyName: %r" % got.get("CompanyName"))
    check(got.get("LegalCopyright") == COPYRIGHT, "installer: LegalCopyright: %r" % got.get("LegalCopyright"))
    root = manifest(pe)
    check(root is not None and text_of(root, ".//ws2005:dpiAware") == "true", "installer: DPI-aware")
    # The installer's own icon (its first group) is the application's.
    groups = icon_images(pe)
    first = next(iter(groups.values()), {})
    check(bool(expected_ico) and first == expected_ico,
          "installer: its icon is the application's: %s" % sorted(first))

if failures:
    print("identity_test: %d checks failed" % len(failures))
    sys.exit(1)
print("identity_test: every check passed")
