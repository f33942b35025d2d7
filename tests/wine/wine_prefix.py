#!/usr/bin/env python3
"""The Wine prefix the Windows build's tests run zizezed.exe in, and its wineserver.

    tests/wine/wine_prefix.py setup BUILD_DIR     (BUILD_DIR holds zizezed.exe)
    tests/wine/wine_prefix.py stop BUILD_DIR

The prefix lives in BUILD_DIR/wine-prefix and is made once (again when Wine's version changes).
A new prefix has an empty C:\\windows\\Fonts, so setup puts metric-compatible stand-ins there under
the file names of the program's font table: the program opens those literal paths, exactly as on
Windows. It sets the desktop to 96 DPI and leaves the prefix's wineserver running (persistent),
so that each run of the .exe starts warm; stop ends it and every Windows process of the prefix.
ctest runs these two around the Windows runs (the FIXTURES of tests/CMakeLists.txt); without a
zizezed.exe in BUILD_DIR, setup says so and ends with status 77, which ctest counts as skipped.
"""

import os
import re
import shutil
import subprocess
import sys
import time

SKIPPED = 77
LIBERATION = "/usr/share/fonts/truetype/liberation2"
# Arial Black has no metric-compatible face; the bold sans stands in for it.
FONT_STAND_INS = {
    "arial.ttf": "LiberationSans-Regular.ttf",
    "ariblk.ttf": "LiberationSans-Bold.ttf",
    "cour.ttf": "LiberationMono-Regular.ttf",
    "courbd.ttf": "LiberationMono-Bold.ttf",
    "times.ttf": "LiberationSerif-Regular.ttf",
    "timesbd.ttf": "LiberationSerif-Bold.ttf",
}
# Where Wine keeps the desktop's DPI, as Windows does.
DPI_KEYS = (r"HKCU\Control Panel\Desktop",
            r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts")
# No Mono or Gecko install prompts, no desktop menu entries in $HOME.
DLL_OVERRIDES = "mscoree,mshtml=;winemenubuilder.exe=d"


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def log(message):
    print("wine prefix: " + message, flush=True)


class Xvfb:
    def __init__(self, width=1280, height=720):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            self.display = ":" + numbers.readline().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def prefix_of(build_dir):
    return os.path.join(os.path.abspath(build_dir), "wine-prefix")


def wine_environment(prefix, display=None):
    """What every Wine command of the tests runs with; the end-to-end suites get the same from
    their ctest registration."""
    env = dict(os.environ, WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all",
               WINEDLLOVERRIDES=DLL_OVERRIDES)
    if display is not None:
        env["DISPLAY"] = display
    return env


class Wine:
    def __init__(self, build_dir, display):
        self.prefix = prefix_of(build_dir)
        self.env = wine_environment(self.prefix, display)

    def version(self):
        return subprocess.run(["wine", "--version"], env=self.env, capture_output=True,
                              text=True).stdout.strip()

    def ensure_prefix(self):
        stamp = os.path.join(self.prefix, ".zizezed-prefix")
        if os.path.exists(stamp) and open(stamp).read() == self.version():
            return
        self.stop_server()
        shutil.rmtree(self.prefix, ignore_errors=True)
        started = time.monotonic()
        subprocess.run(["wine", "wineboot", "--init"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_idle()
        with open(stamp, "w") as out:
            out.write(self.version())
        log("new Wine prefix in %.1f s" % (time.monotonic() - started))

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def install_fonts(self, missing=()):
        fonts = self.drive_c("windows", "Fonts")
        os.makedirs(fonts, exist_ok=True)
        for name, stand_in in FONT_STAND_INS.items():
            target = os.path.join(fonts, name)
            if name in missing:
                if os.path.exists(target):
                    os.remove(target)
            else:
                shutil.copyfile(os.path.join(LIBERATION, stand_in), target)

    def install_program(self, exe):
        """The .exe alone in a folder of its own: nothing beside it to load."""
        folder = self.drive_c("zizezed")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        shutil.copyfile(exe, os.path.join(folder, "zizezed.exe"))
        return "C:\\zizezed\\zizezed.exe"

    def set_dpi(self, dpi):
        for key in DPI_KEYS:
            subprocess.run(["wine", "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi),
                            "/f"], env=self.env, check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        set_to = subprocess.run(["wine", "reg", "query", DPI_KEYS[0], "/v", "LogPixels"], env=self.env,
                                capture_output=True, text=True).stdout
        check(re.search(r"LogPixels\s+REG_DWORD\s+0x%x\b" % dpi, set_to) is not None,
              "Wine's desktop DPI is not %d: %r" % (dpi, set_to))

    def start(self, program, error_log, extra_env=None):
        return subprocess.Popen(["wine", program], env=dict(self.env, **(extra_env or {})),
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=error_log,
                                cwd=self.drive_c())

    def wait_idle(self):
        subprocess.run(["wineserver", "--wait"], env=self.env)

    def keep_server(self):
        """A persistent wineserver: it outlives the runs, so the next one starts warm. It is a
        daemon of its own, holding none of this process's output open (ctest waits for that)."""
        subprocess.run(["wineserver", "--persistent"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
                       check=True)

    def stop_server(self):
        subprocess.run(["wineserver", "--kill"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)


def setup(build_dir):
    """The prefix ready for the runs, its wineserver kept up. Its commands run on a virtual screen
    of their own, gone again at the end, so that no Windows process of the prefix keeps a display:
    each run's desktop is made on that run's screen. The running wineserver keeps the size of the
    first screen its desktop met (Wine 8 asks X again only when RandR says it changed), so the .exe
    meets the tests' screen size here first, with its --check."""
    xvfb = Xvfb()
    try:
        wine = Wine(build_dir, xvfb.display)
        wine.ensure_prefix()
        wine.stop_server()
        wine.keep_server()
        wine.install_fonts()
        wine.set_dpi(96)
        checked = subprocess.run(["wine", os.path.join(build_dir, "zizezed.exe"), "--check"], env=wine.env,
                                 stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)
        check(checked.returncode == 0, "--check in the new prefix: status %d, %r %r" % (
            checked.returncode, checked.stdout, checked.stderr))
        log(" ".join(line for line in checked.stdout.splitlines() if line.startswith(("  0:", "Renderer:"))))
    finally:
        xvfb.stop()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("setup", "stop"):
        print("usage: wine_prefix.py setup|stop BUILD_DIR", file=sys.stderr)
        return 2
    command, build_dir = sys.argv[1], os.path.abspath(sys.argv[2])
    if command == "stop":
        Wine(build_dir, None).stop_server()
        return 0
    if not os.path.exists(os.path.join(build_dir, "zizezed.exe")):
        print("wine prefix: skipped, no %s (make windows builds it)" % os.path.join(build_dir, "zizezed.exe"))
        return SKIPPED
    started = time.monotonic()
    try:
        setup(build_dir)
    except CheckFailed as failure:
        log("FAILED: %s" % failure)
        return 1
    log("ready in %.1f s: %s" % (time.monotonic() - started, prefix_of(build_dir)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
