#!/usr/bin/env python3
"""headless_differential_test.py LINUX_RUNNER WINDOWS_RUNNER WINE: a table of scripts through
the Linux plimsett-headless and the Windows plimsett-headless.exe (under WINE, in the prefix and
on the display the test is given), their logs and statuses compared byte for byte. On a
difference it prints the first differing line of each and the frame it belongs to. The frames
the Windows runner dumps must be whole 800 x 600 PNG files; their pixels are not compared, as
Wine's GLU builds the textures' mipmaps a little differently from Mesa's."""
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

# Long enough to play several points: the rally's arithmetic (hypot, the spin, the
# paddles' steps) and the trace's number printing are what could differ. The long
# ones draw into a tiny area (TINY): every drawing call still runs, at little cost,
# and the size enters no rule; the others draw at the runner's own size.
TINY = "at 1 size 8 6\n"
SCRIPTS = {
    "PointFromTheMenu":
        "answer no\ntrace\n" + TINY + "at 2 key-down 0x0D\nat 3 key-up 0x0D\nat 1000 close\n",
    "PaddleMovedThroughRallies": (
        "answer no\ntrace\n" + TINY + "at 2 key-down 0x0D\nat 3 key-up 0x0D\n"
        "at 40 key-down 0x25\nat 90 key-up 0x25\nat 120 key-down 0x27\nat 300 key-up 0x27\n"
        "at 320 key-down 0x26\nat 500 key-up 0x26\nat 520 key-down 0x28\nat 560 key-up 0x28\n"
        "at 900 key-down 0x27\nat 1100 key-up 0x27\nat 1200 key-down 0x25\nat 1400 key-up 0x25\n"
        "at 1600 close\n"),
    "FullscreenMenuDownThenEnterExits": (
        "answer yes\ntrace\nat 5 key-down 0x28\nat 6 key-up 0x28\n"
        "at 30 key-down 0x0D\nat 31 key-up 0x0D\n"),
    "MinimisedRestoredResizedAltF4": (
        "answer no\ntrace\nat 2 key-down 0x0D\nat 3 key-up 0x0D\nat 50 minimize\n"
        "at 80 restore\nat 90 size 640 480\nat 200 deactivate\nat 220 activate\n"
        "at 300 sys-key-down 0x12\nat 301 sys-key-down 0x73\n"),
    "NoRenderingContext": "answer no\nfail create-context\n",
    "ModeRefusedThenWindowed": "answer yes\nfail display-mode\nanswer yes\nat 10 close\n",
    "FramesDumped": (
        "answer no\nat 1 dump menu.png\nat 2 key-down 0x0D\nat 3 key-up 0x0D\n"
        "at 60 dump rally.png\nat 61 close\n"),
}
# A game recorded on the Linux desktop: its check lines, the state's hash after their
# frames, must match on Windows too (the log says "-> ok" for each on Linux).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench",
                       "recording.script")) as recording:
    SCRIPTS["DesktopRecording"] = recording.read() + TINY
DUMPS = {"FramesDumped": ["menu.png", "rally.png"]}


def png_problem(path):
    """Why the file is no whole 800 x 600 RGB PNG, or None: every chunk's CRC and the image
    data's zlib stream (with its Adler-32) are checked, and the rows' length."""
    try:
        with open(path, "rb") as png:
            data = png.read()
    except OSError as error:
        return str(error)
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "no PNG signature"
    at, image, header = 8, b"", None
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            return f"bad CRC in {kind.decode(errors='replace')}"
        header = body[:10] if kind == b"IHDR" else header
        image += body if kind == b"IDAT" else b""
        at += 12 + length
    if header != struct.pack(">IIBB", 800, 600, 8, 2):
        return "not 800 x 600 at 8 bits a channel of RGB"
    try:
        rows = zlib.decompress(image)
    except zlib.error as error:
        return f"image data: {error}"
    return None if len(rows) == 600 * (1 + 800 * 3) else f"{len(rows)} bytes of rows"


def first_difference(linux, windows):
    linux_lines = linux.split(b"\n")
    windows_lines = windows.split(b"\n")
    frame = 0
    for number, (a, b) in enumerate(zip(linux_lines, windows_lines), 1):
        if a != b:
            return number, frame, a, b
        if a.startswith(b"swap frame="):
            frame = int(a.split(b"=")[1])
    number = min(len(linux_lines), len(windows_lines)) + 1
    return number, frame, b"(end)", b"(end)"


def main():
    linux_runner, windows_runner = (os.path.abspath(path) for path in sys.argv[1:3])
    wine = sys.argv[3]
    failures = 0
    with tempfile.TemporaryDirectory(prefix="plimsett-differential-") as folder:
        for name, text in SCRIPTS.items():
            script = os.path.join(folder, name + ".script")
            with open(script, "w", encoding="ascii") as out:
                out.write(text)
            # Started from a folder of each one's own under the scripts' (for its dumps):
            # each finds its data folder beside itself.
            runs = []
            seconds = []
            for side, command in (("linux", [linux_runner, script]),
                                  ("windows", [wine, windows_runner, script])):
                os.makedirs(os.path.join(folder, side), exist_ok=True)
                start = time.monotonic()
                runs.append(subprocess.run(command, cwd=os.path.join(folder, side),
                                           capture_output=True, timeout=300))
                seconds.append(time.monotonic() - start)
            linux, windows = runs
            for dump in DUMPS.get(name, []):
                problem = png_problem(os.path.join(folder, "windows", dump))
                if problem:
                    failures += 1
                    print(f"{name}: the Windows runner's {dump}: {problem}")
            if linux.returncode == windows.returncode and linux.stdout == windows.stdout:
                print(f"{name}: the same, {linux.stdout.count(b'swap frame=')} frames, "
                      f"status {linux.returncode} ({seconds[0]:.1f} s on Linux, "
                      f"{seconds[1]:.1f} s under Wine)")
                continue
            failures += 1
            number, frame, a, b = first_difference(linux.stdout, windows.stdout)
            print(f"{name}: differs at line {number} (after frame {frame}); "
                  f"status {linux.returncode} on Linux, {windows.returncode} on Windows\n"
                  f"  Linux:   {a.decode(errors='replace')}\n"
                  f"  Windows: {b.decode(errors='replace')}\n"
                  f"  Windows stderr: {windows.stderr.decode(errors='replace')[-400:]}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
