#!/usr/bin/env python3
"""The Windows build's checks that are not the card's behaviours, and the card where the Windows
desktop differs: zizezed.exe under Wine in Xvfb.

    tests/wine/wine_e2e.py BUILD_DIR      (BUILD_DIR holds zizezed.exe; default build-windows)

The card's behaviours on the .exe (the splash, typing, the arrows, the CTRL keys, ESC...) are the
end-to-end suites' own, run against it (e2e-wine. in ctest). Here: the .exe statically linked, its
resource (icon, version, per-monitor DPI-aware manifest) and the zip (the .exe, the operator's
guide as README.txt, LICENSE.txt and the notices of the libraries built in, all text with CRLF line
ends); --version and --check, with all faces and with arial.ttf missing; and two runs of the card
on what only Windows' folders and registry set up: arial.ttf missing from C:\\windows\\Fonts, where
the splash screen and the subtitle fall back to the built-in 8x16 font, and a desktop scaled to
144 DPI, where the card must still cover the screen at its real pixel size; and the HTTP control
over Winsock, asked from the Linux side: on the loopback (the state during the splash, the start, a
change of both lines shown in one frame, the keyboard still typing), and refused with one line when
its port is taken. Each run writes nothing on standard output or standard error. It runs in the tests' Wine prefix
(tests/wine/wine_prefix.py, BUILD_DIR/wine-prefix), made ready when not run by ctest's fixture.
Keys go in through XTest (xdotool); the screen is read back with xwd. Ends with the line
"windows: N passed, M failed". Without a zizezed.exe in BUILD_DIR there is nothing to check: it
says so and ends with status 77, which ctest counts as skipped.
"""

import json
import os
import re
import socket
import subprocess
import sys
import time
import traceback
import urllib.error
import urllib.request
import zipfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen import grab, rgb  # noqa: E402
from wine_prefix import CheckFailed, Wine, Xvfb, check  # noqa: E402

SKIPPED = 77  # ctest's SKIP_RETURN_CODE for this test
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 720
BLACK, WHITE, GREY = rgb(0, 0, 0), rgb(255, 255, 255), rgb(180, 180, 180)
SUBTITLE = rgb(128, 128, 255)  # the subtitle line's start colour
BUILTIN_WIDTH, BUILTIN_HEIGHT = 8, 16
# DLLs every Windows installation has; anything else would have to ship beside the .exe.
SYSTEM_DLLS = {
    "advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
    "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll", "version.dll", "winmm.dll",
    "comdlg32.dll", "winspool.drv", "dinput8.dll", "ws2_32.dll", "hid.dll", "cfgmgr32.dll",
}
WAIT_SECONDS = 30
# Resource types in the .exe's resource directory: RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST.
RESOURCE_TYPES = {3: "icon", 14: "icon group", 16: "version information", 24: "manifest"}


def log(message):
    print("wine e2e: " + message, flush=True)


class Session:
    """One run of the program: keys in, screens out."""

    def __init__(self, wine, display, program, name, failure_dir, extra_env=None):
        self.wine, self.display, self.name, self.failure_dir = wine, display, name, failure_dir
        self.error_path = os.path.join(failure_dir, "wine-e2e-%s.stderr" % name)
        with open(self.error_path, "wb") as error_log:
            self.process = wine.start(program, error_log, extra_env)
        self.last = None

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), check=True,
                       env=dict(os.environ, DISPLAY=self.display))

    def grab(self):
        self.last = grab(self.display)
        return self.last

    def keep(self, screen, what):
        """ZZ_WINE_E2E_SCREENS=DIR keeps the checked screens as PNG files, to look at."""
        folder = os.environ.get("ZZ_WINE_E2E_SCREENS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            screen.save_png(os.path.join(folder, "%s-%s.png" % (self.name, what)))
        return screen

    def wait_for(self, what, condition):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            check(self.process.poll() is None,
                  "the program ended (status %s) while waiting for %s" % (self.process.returncode, what))
            try:
                screen = self.grab()
            except subprocess.CalledProcessError:
                # xwd fails on a root window whose size changes while it reads (the program
                # taking its display mode): that read showed nothing, so read again.
                screen = None
            if screen is not None and condition(screen):
                return screen
            time.sleep(0.1)
        raise CheckFailed("no %s within %d s" % (what, WAIT_SECONDS))

    def save_failure_screen(self):
        if self.last is not None:
            path = os.path.join(self.failure_dir, "wine-e2e-%s.png" % self.name)
            self.last.save_png(path)
            log("last screen of the failed run: " + path)
        log("its standard error: " + self.error_path)

    def finish(self):
        try:
            output, _ = self.process.communicate(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.communicate()
            raise CheckFailed("the program did not end within %d s of ESC" % WAIT_SECONDS)
        return self.process.returncode, output

    def abandon(self):
        """The run ended here; the prefix's wineserver stays up for the runs after it."""
        if self.process.poll() is None:
            self.process.kill()
            self.process.communicate()


# Wine's X11 driver, tearing down a process whose run has ended, now and then unmaps a window its X
# connection no longer has, and Xlib's default handler ends the process with status 1 and this
# report: Wine's own, not the program's (the end-to-end harness takes it out in the same way).
WINE_TEARDOWN_ERROR = re.compile(rb"X Error of failed request:  BadWindow \(invalid Window parameter\)\n"
                                 rb"  Major opcode of failed request:  10 \(X_UnmapWindow\)\n(  .*\n)*\Z")


def without_wine_teardown_error(status, errors):
    found = WINE_TEARDOWN_ERROR.search(errors)
    if found is None:
        return status, errors
    return (0 if status == 1 else status), errors[:found.start()]


def is_exact(screen, box, colours):
    return screen.colours_in(box) <= set(colours)


def check_splash(screen, builtin):
    first = screen.box_of(WHITE, 0, 0, SCREEN_WIDTH, 90)
    check(first is not None, "no splash title line")
    x0, y0, x1, y1 = first
    check(50 <= x0 <= 54 and 50 <= y0 <= 58, "splash title line at (%d, %d), not at (50, 50)" % (x0, y0))
    everything = screen.box_of_other_than(BLACK)
    check(everything[0] >= 49 and everything[1] >= 49 and everything[3] <= 290,
          "splash lines reach outside their area: %s" % (everything,))
    for top in (100, 130, 160, 220, 250):
        line = screen.box_of(GREY, 0, top, SCREEN_WIDTH, top + 24)
        check(line is not None and 50 <= line[0] <= 56 and line[1] <= top + 8,
              "no grey splash line at y=%d: %s" % (top, line))
    title_colours = [BLACK, WHITE]
    if builtin:
        text = "Zizezed v1.0"
        check(x1 <= 50 + BUILTIN_WIDTH * len(text) and y1 <= 50 + BUILTIN_HEIGHT,
              "built-in font title line is %s, larger than its 8x16 cells" % (first,))
        check(is_exact(screen, first, title_colours), "built-in font title line is smoothed")
    else:
        check(not is_exact(screen, first, title_colours), "title line is not smoothed: no face loaded")
        # The 18-pixel face: its capitals are about 13 pixels tall, not scaled by the desktop's DPI.
        check(10 <= y1 - y0 <= 18, "splash title line is %d pixels tall, not that of an 18-pixel face" % (y1 - y0))


def subtitle_box(screen):
    return screen.box_of(SUBTITLE, 0, 560, SCREEN_WIDTH, SCREEN_HEIGHT)


def splash_gone(screen):
    return screen.box_of_other_than(BLACK, 0, 0, SCREEN_WIDTH, 300) is None


def name_box(screen):
    return screen.box_of_other_than(BLACK, 0, 470, SCREEN_WIDTH, 595)


def check_card(screen, subtitle_builtin):
    check(splash_gone(screen), "the splash screen is still there")
    name = name_box(screen)
    check(name is not None, "no name line")
    check(20 <= name[0] <= 28 and 500 <= name[1] <= 530, "name line at (%d, %d), not at (20, 500)" % name[:2])
    check(WHITE in screen.colours_in(name), "the name line is not white")
    check(not is_exact(screen, name, [BLACK, WHITE]), "the name line is not smoothed: no face loaded")
    subtitle = subtitle_box(screen)
    check(subtitle is not None, "no subtitle line")
    check(20 <= subtitle[0] <= 26 and 600 <= subtitle[1] <= 612,
          "subtitle line at (%d, %d), not at (20, 600)" % subtitle[:2])
    if subtitle_builtin:
        check(subtitle[2] <= 20 + BUILTIN_WIDTH * len("Untertitel") and subtitle[3] <= 600 + BUILTIN_HEIGHT,
              "built-in font subtitle is %s, larger than its 8x16 cells" % (subtitle,))
        check(is_exact(screen, subtitle, [BLACK, SUBTITLE]), "built-in font subtitle is smoothed")
    else:
        check(not is_exact(screen, subtitle, [BLACK, SUBTITLE]), "subtitle is not smoothed: no face loaded")
    return name


def check_full_screen_window(display):
    tree = subprocess.run(["xwininfo", "-root", "-tree", "-display", display], check=True,
                          capture_output=True, text=True).stdout
    sizes = re.findall(r'\("zizezed\.exe" "zizezed\.exe"\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)', tree)
    wanted = (str(SCREEN_WIDTH), str(SCREEN_HEIGHT), "0", "0")
    check(wanted in sizes, "no %sx%s+%s+%s window of zizezed.exe: %s" % (wanted + (sizes,)))


def run_program(wine, display, program, name, failure_dir, missing_arial):
    session = Session(wine, display, program, name, failure_dir)
    try:
        session.wait_for("splash screen", lambda s: s.box_of(GREY) is not None)
        # Both splash frames may come in quick succession; take the settled one.
        time.sleep(0.3)
        check_splash(session.keep(session.grab(), "splash"), builtin=missing_arial)
        check_full_screen_window(display)
        session.key("space")
        session.wait_for("title card", lambda s: subtitle_box(s) is not None and splash_gone(s))
        time.sleep(0.2)
        name = check_card(session.keep(session.grab(), "card"), subtitle_builtin=missing_arial)
        session.key("shift+x")
        typed = name_box(session.wait_for("typed X on the name line", lambda s: (
            (box := name_box(s)) is not None and box[2] >= name[2] + 20)))
        # Windows' own key codes: keypad 4 without NumLock is the left arrow there.
        session.key("KP_Left")
        session.wait_for("name line moved 5 pixels left by keypad 4", lambda s: (
            (box := name_box(s)) is not None and box[0] == typed[0] - 5))
        session.key("ctrl+b")
        session.wait_for("white background after CTRL+B", lambda s: s.at(0, 0) == WHITE)
        time.sleep(0.2)
        white = session.keep(session.grab(), "white")
        check(white.count(WHITE) >= 0.95 * SCREEN_WIDTH * SCREEN_HEIGHT and
              white.at(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1) == WHITE,
              "the white background does not cover the desktop")
        check(subtitle_box(white) is not None, "the subtitle is gone after CTRL+B")
        end_with_escape(session)
    except Exception:
        session.save_failure_screen()
        session.abandon()
        raise


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def ask(port, method, path, body=None):
    """One request to the control from the Linux side, as a script on the operator's machine sends
    it: the status and the JSON answer."""
    data = None if body is None else json.dumps(body).encode("utf-8")
    request = urllib.request.Request("http://127.0.0.1:%d%s" % (port, path), data=data, method=method)
    if data is not None:
        request.add_header("Content-Type", "application/json")
    try:
        with urllib.request.urlopen(request, timeout=WAIT_SECONDS) as answer:
            return answer.status, json.loads(answer.read())
    except urllib.error.HTTPError as refused:
        return refused.code, json.loads(refused.read())


def end_with_escape(session):
    session.key("Escape")
    status, output = session.finish()
    errors = open(session.error_path, "rb").read()
    status, errors = without_wine_teardown_error(status, errors)
    check(status == 0, "exit status %d after ESC" % status)
    check(output == b"", "unexpected output: %r" % output)
    check(errors == b"", "unexpected standard error: %r" % errors)


def run_control(wine, display, program, name, failure_dir):
    """The HTTP control on the loopback, over Winsock: the state read during the splash, the card
    started, a change of both lines shown together, and the keyboard still the card's. The suites'
    control cases run on the .exe too; this one waits for the screen, as Wine passes a frame on to
    its X server after the program's present (they read it the moment the answer comes)."""
    port = free_port()
    session = Session(wine, display, program, name, failure_dir, {"ZIZEZED_CONTROL": str(port)})
    try:
        session.wait_for("splash screen", lambda s: s.box_of(GREY) is not None)
        status, card = ask(port, "GET", "/api/card")
        check(status == 200 and card["splash"] is True, "GET /api/card during the splash: %d %r" % (status, card))
        status, tables = ask(port, "GET", "/api/tables")
        check(status == 200 and len(tables["backgrounds"]) >= 2, "GET /api/tables: %d %r" % (status, tables))
        status, refused = ask(port, "PATCH", "/api/card", {"help": True})
        check(status == 409, "a change during the splash: %d %r, not 409" % (status, refused))
        status, card = ask(port, "POST", "/api/start", {})
        check(status == 200 and card["splash"] is False, "POST /api/start: %d %r" % (status, card))
        session.wait_for("title card", lambda s: subtitle_box(s) is not None and splash_gone(s))
        time.sleep(0.2)
        name = check_card(session.grab(), subtitle_builtin=False)
        texts = ["Wine over HTTP, a longer name", ""]
        status, changed = ask(port, "PATCH", "/api/card", {"layers": [{"text": texts[0]}, {"text": texts[1]}]})
        check(status == 200 and [layer["text"] for layer in changed["layers"]] == texts and
              changed["revision"] > card["revision"], "PATCH /api/card: %d %r" % (status, changed))
        # Both lines in one frame: no screen with the one change and not the other.
        shown = session.wait_for("the longer name line and no subtitle", lambda s: (
            (box := name_box(s)) is not None and box[2] > name[2] + 40 or subtitle_box(s) is None))
        longer = name_box(shown)
        check(longer is not None and longer[2] > name[2] + 40 and subtitle_box(shown) is None,
              "the change showed in part: name line %s (was %s), subtitle %s" % (longer, name, subtitle_box(shown)))
        session.keep(shown, "control")
        status, card = ask(port, "GET", "/api/card")
        check(status == 200 and card == changed, "GET /api/card after the change: %r, not %r" % (card, changed))
        session.key("shift+x")
        session.wait_for("typed X on the name line", lambda s: (
            (box := name_box(s)) is not None and box[2] >= longer[2] + 20))
        status, card = ask(port, "GET", "/api/card")
        check(card["layers"][0]["text"] == texts[0] + "X" and card["revision"] > changed["revision"],
              "the typed X is not in the state: %r" % card)
        end_with_escape(session)
    except Exception:
        session.save_failure_screen()
        session.abandon()
        raise


def run_control_port_taken(wine, program):
    """A port that cannot be bound is refused with one line and status 1, before any window."""
    with socket.socket() as holder:
        holder.bind(("127.0.0.1", 0))
        holder.listen()
        port = holder.getsockname()[1]
        done = subprocess.run(["wine", program], env=dict(wine.env, ZIZEZED_CONTROL=str(port)),
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=WAIT_SECONDS,
                              cwd=wine.drive_c())
    status, errors = without_wine_teardown_error(done.returncode, done.stderr)
    lines = errors.decode("utf-8").replace("\r\n", "\n").splitlines()
    check(status == 1 and len(lines) == 1 and "cannot listen on 127.0.0.1 port %d" % port in lines[0],
          "port %d taken: status %d, standard error %r" % (port, status, errors))
    check(done.stdout == b"", "unexpected output: %r" % done.stdout)


def run_options(wine, program, missing_arial):
    """--version answers and --check reports the monitor and the faces, with nothing on standard error."""
    def run(option):
        done = subprocess.run(["wine", program, option], env=wine.env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=WAIT_SECONDS, cwd=wine.drive_c())
        check(done.stderr == b"", "standard error of %s: %r" % (option, done.stderr))
        return done.returncode, done.stdout.decode("utf-8").replace("\r\n", "\n")
    status, output = run("--version")
    check((status, output) == (0, "zizezed %s\n" % project_version(os.path.dirname(wine.prefix))),
          "--version: status %d, %r" % (status, output))
    status, output = run("--check")
    arial = "  arial.ttf: %s\n" % ("missing, drawn in the built-in font" if missing_arial else
                                   "C:\\WINDOWS\\Fonts\\arial.ttf")
    wanted = ["  0: ", ", %dx%d at 0,0, primary\n" % (SCREEN_WIDTH, SCREEN_HEIGHT),
              "Chosen monitor: 0 (ZIZEZED_DISPLAY is not set)\n", "Video driver: windows (", "Renderer: ",
              arial, "  timesbd.ttf: C:\\WINDOWS\\Fonts\\timesbd.ttf\n",
              "Not ready: a face is missing.\n" if missing_arial else "Ready: "]
    missing = [line for line in wanted if line not in output]
    check(not missing, "--check does not say %r: %r" % (missing, output))
    check(status == (1 if missing_arial else 0), "--check: status %d" % status)


def run_at_dpi(dpi, wine, *run):
    """A scaled desktop: the program still sees, and covers, the screen's real pixels."""
    wine.set_dpi(dpi)
    try:
        run_program(wine, *run)
    finally:
        wine.set_dpi(96)


def check_static(exe):
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], check=True, capture_output=True,
                          text=True).stdout
    dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}
    check(dlls and dlls <= SYSTEM_DLLS, "zizezed.exe needs DLLs beside it: %s" % sorted(dlls - SYSTEM_DLLS))


def project_version(build_dir):
    with open(os.path.join(build_dir, "CMakeCache.txt")) as cache:
        found = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(\S+)$", cache.read(), re.MULTILINE)
    check(found is not None, "no project version in %s/CMakeCache.txt" % build_dir)
    return found.group(1)


def check_resource(exe, version):
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], check=True, capture_output=True,
                          text=True).stdout
    check("The .rsrc Resource Directory section" in dump, "zizezed.exe has no resource")
    # The type level of the resource tree: its entries are the first level below the root.
    types = {int(found, 16) for found in re.findall(r"^\S+\s{3}Entry: ID: (0x[0-9a-f]+)", dump, re.MULTILINE)}
    missing = [name for number, name in RESOURCE_TYPES.items() if number not in types]
    check(not missing, "zizezed.exe's resource lacks its %s (types found: %s)" % (", ".join(missing), sorted(types)))
    content = open(exe, "rb").read()
    check(b"PerMonitorV2" in content and b"true/pm" in content,
          "the manifest does not declare per-monitor DPI awareness")
    for text in ("ProductName", "zizezed", "FileDescription", version):
        check(text.encode("utf-16-le") in content, "the version information lacks %r" % text)


def header_version(path, *names):
    """A version as a header #defines its parts, such as "2.12.1" from FREETYPE_MAJOR and the rest."""
    with open(path) as header:
        text = header.read()
    parts = [re.search(r"#define\s+%s\s+(\d+)" % name, text) for name in names]
    check(all(parts), "no version in %s" % path)
    return ".".join(part.group(1) for part in parts)


def quoted_version(path, name):
    """A version a header #defines as a string, such as "0.11.4" from CPPHTTPLIB_VERSION."""
    with open(path) as header:
        found = re.search(r'#define\s+%s\s+"([0-9.]+)"' % name, header.read())
    check(found is not None, "no version in %s" % path)
    return found.group(1)


def check_windows_text(zip_file, name, source_text=None):
    """A text a Windows user opens: CRLF line ends only, and SOURCE_TEXT's lines where given."""
    data = zip_file.read(name)
    check(b"\n" not in data.replace(b"\r\n", b""), "%s has line ends other than CRLF" % name)
    text = data.decode("utf-8")
    if source_text is not None:
        check(text == source_text.replace("\n", "\r\n"), "%s is not its source with CRLF line ends" % name)
    return text


def check_zip(build_dir, version):
    """One folder: the .exe, the operator's guide, the licence and the third-party notices."""
    path = os.path.join(build_dir, "zizezed-%s-windows-x86_64.zip" % version)
    check(os.path.exists(path), "no %s" % path)
    folder = "zizezed-%s-windows-x86_64/" % version
    wanted = {folder + name for name in ("zizezed.exe", "README.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt")}
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    with zipfile.ZipFile(path) as zip_file:
        names = {name for name in zip_file.namelist() if not name.endswith("/")}
        check(names == wanted, "the zip holds %s, not %s" % (sorted(names), sorted(wanted)))
        check_windows_text(zip_file, folder + "README.txt",
                           open(os.path.join(source, "docs", "operators-guide.md")).read())
        check_windows_text(zip_file, folder + "LICENSE.txt", open(os.path.join(source, "LICENSE")).read())
        notices = check_windows_text(zip_file, folder + "THIRD-PARTY-NOTICES.txt")
    prefix = os.path.join(build_dir, "deps", "prefix", "include")
    built_in = {
        "FreeType " + header_version(os.path.join(prefix, "freetype2", "freetype", "freetype.h"),
                                     "FREETYPE_MAJOR", "FREETYPE_MINOR", "FREETYPE_PATCH"),
        "SDL " + header_version(os.path.join(prefix, "SDL2", "SDL_version.h"),
                                "SDL_MAJOR_VERSION", "SDL_MINOR_VERSION", "SDL_PATCHLEVEL"),
        "nlohmann-json (JSON for Modern C++) " + header_version(
            os.path.join(prefix, "nlohmann", "detail", "abi_macros.hpp"),
            "NLOHMANN_JSON_VERSION_MAJOR", "NLOHMANN_JSON_VERSION_MINOR", "NLOHMANN_JSON_VERSION_PATCH"),
        "cpp-httplib " + quoted_version(os.path.join(prefix, "httplib.h"), "CPPHTTPLIB_VERSION"),
        "libpng " + quoted_version(os.path.join(prefix, "png.h"), "PNG_LIBPNG_VER_STRING"),
        "zlib " + quoted_version(os.path.join(prefix, "zlib.h"), "ZLIB_VERSION"),
        "winpthreads", "MinGW-w64 runtime", "GCC runtime",
        # The credit FreeType's licence asks binary distributions for.
        "Portions of this software are copyright (C) 2022 The FreeType Project",
        # The built-in font's licence.
        "Bitstream Vera",
    }
    missing = sorted(text for text in built_in if text not in notices)
    check(not missing, "THIRD-PARTY-NOTICES.txt does not name %s" % missing)
    placeholder = re.search(r"@[A-Z0-9_]+@", notices)
    check(placeholder is None, "THIRD-PARTY-NOTICES.txt has %s left in" % (placeholder and placeholder.group(0)))


def main():
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-windows")
    exe = os.path.join(build_dir, "zizezed.exe")
    passed, failed = 0, 0

    def case(name, function, *args):
        nonlocal passed, failed
        started = time.monotonic()
        try:
            function(*args)
            passed += 1
            log("%s: ok (%.1f s)" % (name, time.monotonic() - started))
        except Exception as error:
            failed += 1
            log("%s: FAILED: %s" % (name, error))
            if not isinstance(error, CheckFailed):
                traceback.print_exc()

    if not os.path.exists(exe):
        print("windows: skipped, no %s (make windows builds it)" % exe)
        return SKIPPED
    case("statically linked", check_static, exe)
    version = project_version(build_dir)
    case("resource: icon, version %s, DPI-aware manifest" % version, check_resource, exe, version)
    case("zip", check_zip, build_dir, version)
    xvfb = Xvfb()
    wine = Wine(build_dir, xvfb.display)
    try:
        wine.ensure_prefix()
        program = wine.install_program(exe)
        wine.set_dpi(96)
        wine.install_fonts()
        case("--version and --check, all faces", run_options, wine, program, False)
        wine.install_fonts(missing=("arial.ttf",))
        case("--check, arial.ttf missing", run_options, wine, program, True)
        case("arial.ttf missing", run_program, wine, xvfb.display, program, "arial-missing", build_dir, True)
        wine.install_fonts()
        case("desktop at 144 DPI", run_at_dpi, 144, wine, xvfb.display, program, "dpi-144", build_dir, False)
        case("HTTP control on the loopback", run_control, wine, xvfb.display, program, "control", build_dir)
        case("HTTP control, its port taken", run_control_port_taken, wine, program)
    finally:
        # The prefix's wineserver is left as it was: ctest's fixture ends it after the suites' runs.
        wine.install_fonts()
        xvfb.stop()
    print("windows: %d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
