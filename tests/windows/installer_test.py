#!/usr/bin/env python3
"""installer_test.py WINE BUILD: the Windows release made from BUILD (a Windows build) by
scripts/package-windows.sh --no-build, then its installer run silently in the fresh Wine prefix
the test is given (with-wine-prefix.sh), once for the current user and once for all users. Each
time the install puts the program folder, the Start-menu shortcut and the Apps & features entry
in place, the installed runner plays a short script from any folder exactly as the build's own
does, and the silent uninstall leaves none of the three behind. The import check is seen to
refuse a DLL that needs others beside it."""
import os
import subprocess
import sys
import tempfile
import time
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Plimsett"
# A point played from the menu and the window closed: the textures and clips are read.
SCRIPT = "answer no\ntrace\nat 2 key-down 0x0D\nat 3 key-up 0x0D\nat 40 close\n"
# The mode's switch, its registry hive, and where its folder and shortcut go.
MODES = [
    ("/CurrentUser", "HKCU", r"\AppData\Local\Programs\Plimsett",
     r"\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Plimsett.lnk"),
    ("/AllUsers", "HKLM", r"C:\Program Files\Plimsett",
     r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Plimsett.lnk"),
]
FILES = ["plimsett.exe", "plimsett-headless.exe", "LICENSE", "README.txt", "uninstall.exe",
         os.path.join("data", "texture", "wood4.bmp"), os.path.join("data", "tennis.wav")]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*command, cwd=None):
    return subprocess.run(command, cwd=cwd, capture_output=True, timeout=60)


def unix_path(wine, windows_path):
    return run(wine, "winepath.exe", "-u", windows_path).stdout.decode().strip()


def entry(wine, hive):
    """The uninstall entry's values, or None where there is no such key."""
    result = run(wine, "reg.exe", "query", f"{hive}\\{KEY}")
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.decode(errors="replace").splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2]
    return values


def import_check_refuses_dependent_dll():
    compiler = "x86_64-w64-mingw32-g++-posix"
    dll = run(compiler, "-print-file-name=libstdc++-6.dll").stdout.decode().strip()
    result = run(os.path.join(ROOT, "scripts", "check-windows-imports.sh"), dll)
    check(result.returncode == 1 and b"imports libgcc_s_seh-1.dll" in result.stderr,
          f"the import check on {dll}: {result.returncode} {result.stderr!r}")


def zip_checked(folder):
    """Why the zip in FOLDER is not the release, or None."""
    names = [name for name in os.listdir(folder) if name.endswith("-windows-x64.zip")]
    if len(names) != 1:
        return f"zips: {names}"
    top = names[0][:-len("-windows-x64.zip")]
    with zipfile.ZipFile(os.path.join(folder, names[0])) as archive:
        listed = set(archive.namelist())
        missing = [name for name in FILES if name != "uninstall.exe" and
                   f"{top}/{name.replace(os.sep, '/')}" not in listed]
        if missing:
            return f"no {missing} in {sorted(listed)}"
        readme = archive.read(f"{top}/README.txt")
        if readme.count(b"\r\n") != readme.count(b"\n") or not readme.endswith(b"\r\n"):
            return "README.txt's lines do not all end in CR LF"
    return None


def main():
    wine, build = sys.argv[1], os.path.abspath(sys.argv[2])
    started = time.monotonic()
    import_check_refuses_dependent_dll()
    with tempfile.TemporaryDirectory(prefix="plimsett-installer-") as folder:
        made = run(os.path.join(ROOT, "scripts", "package-windows.sh"), "--no-build",
                   "--build", build, "--dist", folder)
        if made.returncode != 0:
            print(made.stderr.decode(errors="replace"))
            return 1
        zip_problem = zip_checked(folder)
        check(zip_problem is None, f"the zip: {zip_problem}")
        setup, version = None, None
        for name in os.listdir(folder):
            if name.endswith("-setup.exe"):
                setup, version = name, name[len("plimsett-"):-len("-setup.exe")]
        with open(os.path.join(folder, "tiny.script"), "w", encoding="ascii") as out:
            out.write(SCRIPT)
        expected_log = run(wine, os.path.join(build, "plimsett-headless.exe"), "tiny.script",
                           cwd=folder)
        check(expected_log.returncode == 0 and b"swap frame=39\n" in expected_log.stdout,
              f"the build's own runner: {expected_log.returncode} {expected_log.stdout[-300:]!r}")
        for switch, hive, location, shortcut in MODES:
            installed = run(wine, os.path.join(folder, setup), "/S", switch)
            check(installed.returncode == 0, f"{switch}: the installer's status "
                  f"{installed.returncode}")
            values = entry(wine, hive) or {}
            directory = values.get("InstallLocation", "")
            check(directory.endswith(location), f"{switch}: installed in {directory!r}")
            exe = directory + "\\plimsett.exe"
            uninstaller = f'"{directory}\\uninstall.exe"'
            for name, value in (("DisplayName", "Plimsett"), ("DisplayVersion", version),
                                ("DisplayIcon", exe + ",0"), ("Publisher", "Plimsett developers"),
                                ("UninstallString", uninstaller),
                                ("QuietUninstallString", uninstaller + " /S")):
                check(values.get(name) == value, f"{switch}: {name} is {values.get(name)!r}")
            size = int(values.get("EstimatedSize", "0"), 16)
            check(1000 < size < 100000, f"{switch}: EstimatedSize {size} KB")
            other = "HKLM" if hive == "HKCU" else "HKCU"
            check(entry(wine, other) is None, f"{switch}: an entry in {other} too")

            home = unix_path(wine, directory)
            for name in FILES:
                check(os.path.isfile(os.path.join(home, name)), f"{switch}: no {name}")
            link_path = shortcut if shortcut.startswith("C:") else (
                run(wine, "cmd.exe", "/c", "echo %USERPROFILE%").stdout.decode().strip()
                + shortcut)
            link = unix_path(wine, link_path)
            try:
                with open(link, "rb") as lnk:
                    target = lnk.read()
            except OSError as error:
                target = b""
                check(False, f"{switch}: the shortcut: {error}")
            # The target and the icon's file are one path, in the link's strings; its
            # flags (at 20) say it has an icon location (0x40), its index (at 56) is 0.
            check(exe.encode("utf-16-le") in target and len(target) > 60 and
                  int.from_bytes(target[20:24], "little") & 0x40 and
                  int.from_bytes(target[56:60], "little") == 0,
                  f"{switch}: the shortcut does not start {exe} with its icon")

            for arguments in (["--version"], ["tiny.script"]):
                played = run(wine, os.path.join(home, "plimsett-headless.exe"), *arguments,
                             cwd=folder)
                if arguments == ["--version"]:
                    check(played.returncode == 0 and version.encode() in played.stdout,
                          f"{switch}: --version: {played.returncode} {played.stdout!r}")
                else:
                    check(played.returncode == 0 and played.stdout == expected_log.stdout,
                          f"{switch}: the installed runner's log is not the build's")

            # The uninstaller copies itself out of the folder and starts the copy: wait
            # for the copy's work to be done.
            removed = run(wine, os.path.join(home, "uninstall.exe"), "/S")
            check(removed.returncode == 0, f"{switch}: the uninstaller's status "
                  f"{removed.returncode}")
            deadline = time.monotonic() + 20
            while time.monotonic() < deadline and (
                    os.path.exists(home) or os.path.exists(link) or entry(wine, hive)):
                time.sleep(0.2)
            check(not os.path.exists(home), f"{switch}: {home} is left")
            check(not os.path.exists(link), f"{switch}: the shortcut is left")
            check(entry(wine, hive) is None, f"{switch}: the uninstall entry is left")
    print(f"{len(failures)} failures in {time.monotonic() - started:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
