#!/usr/bin/python3
"""The operator's page in a real browser: Debian's Chromium, headless, driven by Selenium against the
real program on a private Xvfb, as an operator uses it.

    tests/page/page_test.py PROGRAM [unittest arguments, e.g. -k Token]

Each case starts the program (ZIZEZED_CONTROL on a free loopback port, so each case is an origin
of its own with its own storage), opens the page in the suite's one browser, finds the controls by
their accessible names, clicks and types, and waits for what the page, the card's answers and the
screen (xwd) show. The browser's console must hold no error after any case. A failed case keeps its
last screen and the picture it compared in e2e-failures/ of the working folder.
"""

import base64
import csv
import glob
import io
import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.common.exceptions import (JavascriptException, NoSuchElementException,
                                        StaleElementReferenceException, WebDriverException)
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

sys.dont_write_bytecode = True  # nothing written into the source tree

WAIT_SECONDS = 30
SCREEN_SIZE = (1280, 720)
TOKEN = "page-test-token-0123456789"
FAILURE_DIR = os.path.join(os.getcwd(), "e2e-failures")
CONNECTED = "Connected"
NOT_ANSWERING = "The card is not answering"
# Every control of the page that has a name of its own (the rows' fields are named by number).
CONTROL_NAMES = ("Take", "Next", "Previous", "Add row", "Remove row", "Move up", "Move down",
                 "Paste rows", "Export CSV", "Import CSV", "Name", "Subtitle", "Background", "Help",
                 "Prepared list")
# What the browser itself logs while the card is away: its own lines about refused connections,
# not the page's errors.
OUTAGE_MESSAGES = ("net::ERR_CONNECTION_REFUSED", "net::ERR_CONNECTION_RESET", "net::ERR_EMPTY_RESPONSE",
                   "net::ERR_INCOMPLETE_CHUNKED_ENCODING", "net::ERR_CONNECTION_CLOSED")

PROGRAM = None
XVFB = None
BROWSER = None


def log(message):
    print("page: " + message, file=sys.stderr, flush=True)


# ---------------------------------------------------------------------------------------------
# The X server and the screen


class Xvfb:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            # -noreset: a server that resets as its last client leaves refuses the next program
            # for a moment.
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN_SIZE,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            self.display = ":" + numbers.readline().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def grab_screen():
    """The root window as xwd reads it, an RGB image."""
    data = subprocess.run(["xwd", "-root", "-silent", "-display", XVFB.display], check=True,
                          capture_output=True).stdout
    fields = struct.unpack_from(">25I", data)
    header_size, pixmap_format, width, height = fields[0], fields[2], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, colours = fields[7], fields[11], fields[12], fields[19]
    if pixmap_format != 2 or bits_per_pixel != 32 or fields[14:17] != (0xFF0000, 0xFF00, 0xFF):
        raise ValueError("unsupported xwd image")
    start = header_size + colours * 12
    mode = "BGRX" if byte_order == 0 else "XRGB"
    return Image.frombuffer("RGB", (width, height), data[start:start + bytes_per_line * height], "raw",
                            mode, bytes_per_line, 1).copy()


def differing_pixels(a, b):
    if a.size != b.size:
        return a.size[0] * a.size[1]
    difference = ImageChops.difference(a.convert("RGB"), b.convert("RGB")).convert("L")
    return sum(1 for value in difference.getdata() if value)


def keep(image, name):
    os.makedirs(FAILURE_DIR, exist_ok=True)
    path = os.path.join(FAILURE_DIR, "page-%s.png" % name)
    image.save(path)
    return path


# ---------------------------------------------------------------------------------------------
# The program


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Card:
    """One run of the program on the suite's X server, its control on a loopback port."""

    def __init__(self, port, token=None):
        self.port, self.token = port, token
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_VIDEO_DRIVER", "ZIZEZED_CONTROL_TOKEN")}
        env.update(DISPLAY=XVFB.display, NO_AT_BRIDGE="1", ZIZEZED_CONTROL=str(port))
        if token:
            env["ZIZEZED_CONTROL_TOKEN"] = token
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([PROGRAM], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self.errors)
        try:
            self._wait_until_it_answers()
            # The operator starts the card with SPACE once its splash screen shows.
            wait_for("the splash screen", lambda: grab_screen().crop((0, 0, 700, 300)).getbbox())
            self.key("space")
            wait_for("the card after SPACE", lambda: not self.card()["splash"])
        except BaseException:
            log("the program's standard error: %r" % self.standard_error()[-2000:])
            self.stop()
            raise

    def ask(self, method, path, body=None):
        """The card's answer to one request as a script sends it: its JSON, or its bytes."""
        headers = {"Host": "127.0.0.1:%d" % self.port}
        data = None
        if body is not None:
            data = json.dumps(body).encode()
            headers["Content-Type"] = "application/json"
        if self.token:
            headers["Authorization"] = "Bearer " + self.token
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path), data=data,
                                         headers=headers, method=method)
        with urllib.request.urlopen(request, timeout=WAIT_SECONDS) as answer:
            content = answer.read()
            if answer.headers.get_content_type() == "application/json":
                return json.loads(content)
            return content

    def _wait_until_it_answers(self):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError("the program ended (status %s): %s" % (self.process.returncode,
                                                                          self.standard_error()))
            try:
                self.ask("GET", "/api/card")
                return
            except (urllib.error.URLError, ConnectionError):
                time.sleep(0.05)
        raise AssertionError("the control did not answer within %d s" % WAIT_SECONDS)

    def card(self):
        return self.ask("GET", "/api/card")

    def lines(self):
        return [layer["text"] for layer in self.card()["layers"]]

    def rows(self):
        return [row["lines"] for row in self.ask("GET", "/api/list")["rows"]]

    def on_air(self):
        return self.ask("GET", "/api/list")["onAir"]

    def put_rows(self, rows):
        self.ask("PUT", "/api/list", {"rows": [{"lines": list(row)} for row in rows]})

    def standard_error(self):
        self.errors.seek(0)
        return self.errors.read().decode(errors="replace")

    def key(self, *keys):
        """Keys typed at the card's keyboard (XTest), once its window has the X focus."""
        wait_for("the card's window to have the keyboard", self._has_focus)
        subprocess.run(["xdotool", "key", "--delay", "40"] + list(keys), check=True,
                       env=dict(os.environ, DISPLAY=XVFB.display))

    def _has_focus(self):
        def ask(*arguments):
            return subprocess.run(["xdotool"] + list(arguments), capture_output=True, text=True,
                                  env=dict(os.environ, DISPLAY=XVFB.display)).stdout.split()
        focused = ask("getwindowfocus")
        return bool(focused) and focused[0] in ask("search", "--pid", str(self.process.pid))

    def end_with_escape(self):
        self.key("Escape")
        status = self.process.wait(timeout=WAIT_SECONDS)
        assert status == 0, "the program ended with status %d: %s" % (status, self.standard_error())

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=WAIT_SECONDS)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.errors.close()


def wait_for(what, condition, seconds=WAIT_SECONDS, now=None):
    """Polls condition until it returns something true, and returns that; else fails naming what
    was awaited and, with now, what there was instead."""
    deadline = time.monotonic() + seconds
    last_error = None
    while time.monotonic() < deadline:
        try:
            value = condition()
            if value:
                return value
        except (StaleElementReferenceException, NoSuchElementException, JavascriptException,
                urllib.error.URLError, ConnectionError) as error:
            last_error = error
        time.sleep(0.05)
    instead = ""
    if now is not None:
        instead = " (instead: %s)" % safe(now)
    elif last_error is not None:
        instead = " (last: %s)" % getattr(last_error, "msg", last_error)
    raise AssertionError("no %s within %d s%s" % (what, seconds, instead))


def safe(read):
    try:
        return read()
    except (WebDriverException, urllib.error.URLError, ConnectionError) as error:
        return "(%s)" % getattr(error, "msg", error)


# ---------------------------------------------------------------------------------------------
# The browser


def start_browser(download_dir):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="zz-page-profile-")
    for argument in ("--headless=new", "--no-sandbox", "--user-data-dir=" + profile, "--no-first-run",
                     "--disable-gpu", "--disable-dev-shm-usage", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-extensions",
                     "--window-size=1280,1000"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"download.default_directory": download_dir,
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.profile_dir = profile
    driver.set_script_timeout(WAIT_SECONDS)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": download_dir})
    return driver


def literal(text):
    """text as an XPath 1.0 string literal."""
    if '"' not in text:
        return '"%s"' % text
    return "concat(%s)" % ", '\"', ".join('"%s"' % part for part in text.split('"'))


def candidates_xpath(name):
    q = literal(name)
    return ("//*[@aria-label={q}] | //button[normalize-space(.)={q}] | //input[@value={q}]"
            " | //img[@alt={q}] | //*[@title={q}]"
            " | //*[@id=//label[normalize-space(.)={q}]/@for]"
            " | //label[normalize-space(.)={q}]//*[self::input or self::select or self::textarea]"
            " | //*[@aria-labelledby=//*[normalize-space(.)={q}]/@id]"
            " | //table[normalize-space(caption)={q}]").format(q=q)


def named_all(name):
    """Every element of the page whose accessible name, as the browser computes it, is name."""
    found = []
    for element in BROWSER.find_elements(By.XPATH, candidates_xpath(name)):
        try:
            if element.accessible_name.strip() == name:
                found.append(element)
        except StaleElementReferenceException:
            pass
    return found


CONTROL_XPATH = ("self::button or self::input or self::select or self::textarea or self::img or self::table"
                 " or @role='grid' or @role='listbox' or @role='button' or @role='checkbox'")


def named(name):
    """The one control of that name (a heading or a region of the same name is not a control)."""
    found = [element for element in named_all(name)
             if element.find_elements(By.XPATH, "self::*[%s]" % CONTROL_XPATH)]
    if len(found) != 1:
        raise NoSuchElementException("%d controls named %r" % (len(found), name))
    return found[0]


def shown(name):
    try:
        return named(name).is_displayed()
    except NoSuchElementException:
        return False


def wait_named(name, displayed=True):
    return wait_for("control named %r%s" % (name, " shown" if displayed else ""),
                    lambda: (lambda e: e if (e.is_displayed() or not displayed) else None)(named(name)))


def wait_page(what, condition, now=None):
    return wait_for("%s on the page" % what, condition, now=now)


def click(name):
    element = wait_named(name)
    BROWSER.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
    element.click()
    return element


def status_text():
    return BROWSER.find_element(By.XPATH, "//*[@role='status']").text.strip()


def wait_status(start):
    wait_page("status starting with %r" % start, lambda: status_text().startswith(start), now=status_text)


def page_rows():
    """The rows as the page's fields show them, [name, subtitle] each."""
    rows = []
    while True:
        fields = named_all("Row %d name" % (len(rows) + 1))
        if not fields:
            return rows
        subtitle = named("Row %d subtitle" % (len(rows) + 1))
        rows.append([fields[0].get_attribute("value"), subtitle.get_attribute("value")])


def row_element(number):
    """The selectable row holding row number's fields (from 1)."""
    return named("Row %d name" % number).find_element(
        By.XPATH, "./ancestor::*[self::tr or @role='row' or @role='option'][1]")


def select_row(number):
    def tap():  # again when the page draws its rows anew under the tap
        row = row_element(number)
        BROWSER.execute_script("arguments[0].scrollIntoView({block: 'center'})", row)
        row.click()
        return True
    wait_for("row %d to tap" % number, tap)
    wait_page("row %d selected" % number, lambda: row_element(number).get_attribute("aria-selected") == "true")


def wait_rows(card, rows):
    rows = [list(row) for row in rows]
    wait_page("rows %s" % rows, lambda: page_rows() == rows, now=page_rows)
    wait_for("list %s at the card" % rows, lambda: card.rows() == rows, now=card.rows)


def insert_text(element, text):
    """Text put into a field as a paste puts it: tabs and line feeds included, in one input."""
    element.click()
    BROWSER.execute_cdp_cmd("Input.insertText", {"text": text})


def paste_rows(rows):
    """Rows pasted as two columns copied from a spreadsheet: a tab between the lines, a line a row."""
    if not shown("Rows to paste"):
        click("Paste rows")
    insert_text(wait_named("Rows to paste"), "\n".join("\t".join(row) for row in rows) + "\n")
    click("Paste rows")


def choose(select, text):
    """The option of a <select> whose text is text, in any case."""
    for option in Select(select).options:
        if option.text.strip().lower() == text:
            option.click()
            return
    raise AssertionError("no option %r in %s" % (text, [o.text for o in Select(select).options]))


def picture(alt):
    """The pixels of the page's <img> with this alt, as the browser decoded them (drawn into a
    canvas: the page's policy lets no script fetch its blobs)."""
    image = wait_named(alt, displayed=False)
    encoded = BROWSER.execute_script("""
        const img = arguments[0];
        if (!img.complete || !img.naturalWidth || !img.src) return null;
        const canvas = document.createElement('canvas');
        canvas.width = img.naturalWidth;
        canvas.height = img.naturalHeight;
        const context = canvas.getContext('2d', {colorSpace: 'srgb'});
        context.drawImage(img, 0, 0);
        const bytes = context.getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return [canvas.width, canvas.height, btoa(text)];""", image)
    if encoded is None:
        return None
    width, height, pixels = encoded
    return Image.frombytes("RGBA", (width, height), base64.b64decode(pixels)).convert("RGB")


def on_air_revision():
    value = named("On air").get_attribute("data-revision")
    return int(value) if value not in (None, "") else -1


def wait_on_air_picture(card):
    """The page's "On air" picture of the card's revision now, once the page shows it."""
    revision = card.card()["revision"]
    wait_page("\"On air\" picture of revision %d" % revision, lambda: on_air_revision() == revision,
              now=on_air_revision)
    return wait_for("readable \"On air\" picture", lambda: picture("On air"))


class PageCase(unittest.TestCase):
    """One program a case, on a port of its own; the suite's browser opened on its page."""

    token = None
    allowed_console = ()

    def setUp(self):
        self.card = Card(free_port(), self.token)
        self.base = "http://127.0.0.1:%d/" % self.card.port
        BROWSER.get_log("browser")  # what earlier cases left is theirs
        self.last_screen = None

    def open_page(self, query=""):
        BROWSER.get(self.base + query)
        wait_status(CONNECTED)

    def tearDown(self):
        result = self._outcome.result  # failures are in it as soon as they happen
        failed = any(getattr(test, "test_case", test) is self for test, _ in result.failures + result.errors)
        if failed:
            name = self.id().rsplit(".", 1)[-1]
            try:
                log("last screen: " + keep(grab_screen(), name + "-screen"))
                BROWSER.save_screenshot(os.path.join(FAILURE_DIR, "page-%s-browser.png" % name))
            except Exception as error:  # the report of a failure must not hide it
                log("could not keep the screens: %s" % error)
            log("the program's standard error: %r" % self.card.standard_error()[-2000:])
        errors = [entry for entry in BROWSER.get_log("browser") if entry["level"] == "SEVERE" and
                  not any(allowed in entry["message"] for allowed in self.allowed_console)]
        BROWSER.get("about:blank")
        self.card.stop()
        self.assertEqual(errors, [], "errors in the browser's console")

    def assert_screen_is(self, image, what):
        """The screen read back must become image, pixel for pixel."""
        self.assertEqual(image.size, SCREEN_SIZE, what + " is not at the output's size")
        try:
            wait_for("screen equal to " + what, lambda: differing_pixels(self._grab(), image) == 0, seconds=10)
        except AssertionError:
            name = self.id().rsplit(".", 1)[-1]
            self.fail("%d pixels of the screen differ from %s (kept as %s and %s)" % (
                differing_pixels(self.last_screen, image), what, keep(image, name + "-picture"),
                keep(self.last_screen, name + "-screen-read")))

    def _grab(self):
        self.last_screen = grab_screen()
        return self.last_screen


ROWS = [["Ada Lovelace", "Mathematician"], ["Grace Hopper", "Rear Admiral"],
        ["Mueller, Hans", 'Says "hello", twice']]


class ThePreparedList(PageCase):
    def test_pasted_reordered_exported_and_imported(self):
        self.open_page()
        paste_rows(ROWS)
        wait_rows(self.card, ROWS)

        select_row(3)
        click("Move up")
        wait_rows(self.card, [ROWS[0], ROWS[2], ROWS[1]])
        select_row(1)
        click("Move down")
        reordered = [ROWS[2], ROWS[0], ROWS[1]]
        wait_rows(self.card, reordered)

        exported = self.export()
        self.assertEqual(exported, reordered, "the exported CSV holds other rows")

        others = [["Katherine Johnson", "Mathematician"], ["Alan Turing", "Computer scientist"]]
        self.import_rows(others)
        wait_rows(self.card, others)
        self.import_file(self.exported_path)
        wait_rows(self.card, reordered)

    def test_rows_added_edited_and_removed(self):
        self.card.put_rows(ROWS[:2])
        self.open_page()
        wait_rows(self.card, ROWS[:2])  # a list sent by anyone shows on the page
        click("Add row")
        wait_page("a third row", lambda: len(page_rows()) == 3)
        for line, text in enumerate(("Hedy Lamarr", "Inventor")):
            self.type_row_field(3, line, text)
        wait_rows(self.card, ROWS[:2] + [["Hedy Lamarr", "Inventor"]])
        select_row(1)
        click("Remove row")
        wait_rows(self.card, [ROWS[1], ["Hedy Lamarr", "Inventor"]])

    def type_row_field(self, number, line, text):
        """Types a row's line and leaves the field; typed again if the page drew its rows anew
        under the typing (each list the card answers is drawn)."""
        field = "Row %d %s" % (number, ("name", "subtitle")[line])
        for _ in range(5):
            try:
                element = wait_named(field)
                element.click()
                element.send_keys(Keys.CONTROL, "a")
                element.send_keys(text, Keys.TAB)
                break
            except StaleElementReferenceException:
                continue
        wait_for("%s at the card" % field, lambda: self.card.rows()[number - 1][line] == text,
                 now=self.card.rows)

    def export(self):
        folder = BROWSER.download_dir
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        click("Export CSV")
        self.exported_path = wait_for("exported CSV file", lambda: next(
            (path for path in glob.glob(os.path.join(folder, "*.csv"))), None))
        wait_for("download finished", lambda: not glob.glob(os.path.join(folder, "*.crdownload")))
        with open(self.exported_path, newline="", encoding="utf-8-sig") as exported:
            rows = [row for row in csv.reader(exported) if row]
        kept = shutil.copy(self.exported_path, os.path.join(BROWSER.work_dir, "exported.csv"))
        self.exported_path = kept
        return rows

    def import_rows(self, rows):
        path = os.path.join(BROWSER.work_dir, "import.csv")
        with open(path, "w", newline="", encoding="utf-8") as out:
            csv.writer(out).writerows(rows)
        self.import_file(path)

    def import_file(self, path):
        field = wait_named("Import CSV", displayed=False)
        field.send_keys(path)


class TakingRows(PageCase):
    def test_selected_rows_preview_is_the_screen_after_take(self):
        self.card.put_rows(ROWS)
        # A card that is not the one the program starts with: another background, the subtitle
        # in another colour, size and face, moved.
        self.card.ask("PATCH", "/api/card", {"background": 3, "layers": [
            {"size": 4}, {"colour": 5, "size": 3, "face": 4, "x": 60, "y": 640}]})
        self.open_page()
        wait_rows(self.card, ROWS)
        for number in (2, 3):
            select_row(number)
            # The page says which row its preview shows once it is decoded.
            wait_page("preview of row %d" % number, lambda: (
                named("Preview").get_attribute("data-state") == "ready" and
                named("Preview").get_attribute("data-name") == ROWS[number - 1][0]))
            preview = wait_for("readable preview", lambda: picture("Preview"))
            click("Take")
            wait_for("row %d on air" % number, lambda: self.card.lines() == ROWS[number - 1])
            self.assert_screen_is(preview, "the preview of row %d" % number)
            self.assert_screen_is(wait_on_air_picture(self.card), "the \"On air\" picture")

    def test_next_previous_and_the_keyboard(self):
        self.card.put_rows(ROWS)
        self.open_page()
        wait_rows(self.card, ROWS)
        for button, row in (("Next", 0), ("Next", 1), ("Next", 2), ("Previous", 1)):
            click(button)
            wait_for("row %d on air after %s" % (row, button),
                     lambda: self.card.on_air() == row and self.card.lines() == ROWS[row])
        self.assertEqual(len(named_all("Take")), 1)
        self.assertEqual(len(named_all("Next")), 1)
        self.assertEqual(len(named_all("Previous")), 1)

        # Row 3 chosen by keyboard alone (Tab to the list, arrows), then taken with Enter outside
        # any text field.
        target = row_element(1)
        for _ in range(100):
            active = BROWSER.switch_to.active_element
            inside = BROWSER.execute_script("return arguments[0].contains(arguments[1])", target, active)
            if inside and active.tag_name.lower() not in ("input", "textarea", "select"):
                break
            active.send_keys(Keys.TAB)
        else:
            self.fail("Tab never reaches row 1 outside its text fields")
        active.send_keys(Keys.ARROW_DOWN)
        BROWSER.switch_to.active_element.send_keys(Keys.ARROW_DOWN)
        wait_page("row 3 selected by the arrows", lambda: row_element(3).get_attribute("aria-selected") == "true")
        BROWSER.switch_to.active_element.send_keys(Keys.SPACE)
        BROWSER.switch_to.active_element.send_keys(Keys.ENTER)
        wait_for("row 3 on air after Enter", lambda: self.card.on_air() == 2 and self.card.lines() == ROWS[2])


class FollowingTheCard(PageCase):
    def test_a_keyboard_edit_at_the_card_shows_on_the_page(self):
        self.open_page()
        name = self.card.lines()[0]
        self.card.key("shift+z", "shift+z")
        wait_for("ZZ typed at the card", lambda: self.card.lines()[0] == name + "ZZ")
        wait_page("the typed name in the Name field",
                  lambda: named("Name").get_attribute("value") == name + "ZZ")
        self.assert_screen_is(wait_on_air_picture(self.card), "the \"On air\" picture")

    def test_edits_on_the_page_go_to_air(self):
        self.open_page()
        revision = self.card.card()["revision"]
        field = named("Name")
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE, "Ada Lovelace")
        field.send_keys(Keys.ENTER)
        wait_for("the typed name on air", lambda: self.card.lines()[0] == "Ada Lovelace")
        self.assertEqual(self.card.card()["revision"], revision + 1, "the name went to air before Enter")
        field = named("Subtitle")
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE, "Mathematician", Keys.ENTER)
        wait_for("the typed subtitle on air", lambda: self.card.lines()[1] == "Mathematician")

        choose(named("Background"), "green")
        wait_for("green background", lambda: self.card.card()["background"] == 2)
        wait_for("green screen", lambda: self._grab().getpixel((0, 0)) == (0, 255, 0))
        click("Help")
        wait_for("help on", lambda: self.card.card()["help"] is True)
        self.assert_screen_is(wait_on_air_picture(self.card), "the \"On air\" picture")


class TheCardAway(PageCase):
    allowed_console = OUTAGE_MESSAGES

    def test_the_card_ending_and_coming_back(self):
        self.open_page()
        paste_rows(ROWS[:2])
        wait_rows(self.card, ROWS[:2])

        self.card.end_with_escape()
        wait_status(NOT_ANSWERING)
        self.assertEqual(page_rows(), ROWS[:2], "the page lost the list while the card was away")

        # Started again, on the same port, the card has an empty list: the page that kept the
        # list sends it back.
        self.card.stop()
        self.card = Card(self.card.port)
        wait_status(CONNECTED)
        wait_rows(self.card, ROWS[:2])
        click("Next")
        wait_for("the first row on air", lambda: self.card.lines() == ROWS[0])

        # A page opened afresh on a card started again offers the list the browser kept (the
        # page is closed first, or it would send its list back itself).
        BROWSER.get("about:blank")
        self.card.stop()
        self.card = Card(self.card.port)
        self.open_page()
        click("Restore saved list")
        wait_rows(self.card, ROWS[:2])


class TokenInTheAddress(PageCase):
    token = TOKEN

    def test_the_page_works_with_the_token_it_was_given(self):
        self.card.put_rows(ROWS[:2])
        self.open_page("?token=" + TOKEN)
        self.assertNotIn(TOKEN, BROWSER.current_url, "the token stays in the address bar")
        wait_rows(self.card, ROWS[:2])
        select_row(2)
        click("Take")
        wait_for("row 2 on air", lambda: self.card.lines() == ROWS[1])
        BROWSER.refresh()  # the tab keeps its token
        wait_status(CONNECTED)
        click("Previous")
        wait_for("row 1 on air", lambda: self.card.lines() == ROWS[0])


class SmallScreens(PageCase):
    def test_every_control_reachable_on_a_phone_and_a_tablet(self):
        self.card.put_rows(ROWS[:2])
        for width, height, scale in ((360, 740, 3), (768, 1024, 2)):
            with self.subTest(size="%dx%d" % (width, height)):
                BROWSER.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
                BROWSER.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
                try:
                    self.open_page()
                    wait_rows(self.card, ROWS[:2])
                    self.assertEqual(BROWSER.execute_script("return window.innerWidth"), width,
                                     "the page is laid out wider than the device")
                    self.assertLessEqual(
                        BROWSER.execute_script("return document.documentElement.scrollWidth"), width,
                        "the page is wider than the screen")
                    for name in CONTROL_NAMES + ("Row 1 name", "Row 2 subtitle"):
                        self.assert_reachable(name, width, height)
                    select_row(2)
                    click("Take")
                    wait_for("row 2 on air", lambda: self.card.lines() == ROWS[1])
                finally:
                    BROWSER.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
                    BROWSER.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def assert_reachable(self, name, width, height):
        """Scrolled to, the control lies inside the screen and is what a tap at its middle hits
        (a file field may be hidden behind its label, which the tap then hits)."""
        element = named(name)
        hit = BROWSER.execute_script("""
            const element = arguments[0];
            let target = element;
            if (element.type === 'file' && element.getBoundingClientRect().width === 0)
              target = element.labels && element.labels[0];
            if (!target) return 'hidden, without a label to tap';
            target.scrollIntoView({block: 'center', inline: 'center'});
            const r = target.getBoundingClientRect();
            if (r.width < 1 || r.height < 1) return 'of no size';
            if (r.left < 0 || r.right > innerWidth + 0.5 || r.top < 0 || r.bottom > innerHeight + 0.5)
              return 'outside the screen: ' + JSON.stringify(r);
            const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            if (!at || !(target.contains(at) || at.contains(target) && at.tagName === 'LABEL'))
              return 'covered by ' + (at ? at.outerHTML.slice(0, 80) : 'nothing');
            return '';""", element)
        self.assertEqual(hit, "", "%r at %dx%d is not reachable" % (name, width, height))


def main():
    global PROGRAM, XVFB, BROWSER
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    PROGRAM = os.path.abspath(sys.argv[1])
    work_dir = tempfile.mkdtemp(prefix="zz-page-")
    XVFB = Xvfb()
    try:
        download_dir = os.path.join(work_dir, "downloads")
        os.makedirs(download_dir)
        BROWSER = start_browser(download_dir)
        BROWSER.download_dir, BROWSER.work_dir = download_dir, work_dir
        try:
            program = unittest.main(argv=[sys.argv[0]] + sys.argv[2:], exit=False, verbosity=2)
        finally:
            BROWSER.quit()
            shutil.rmtree(BROWSER.profile_dir, ignore_errors=True)
    finally:
        XVFB.stop()
        shutil.rmtree(work_dir, ignore_errors=True)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
