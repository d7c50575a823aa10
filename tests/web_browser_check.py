#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The page of the WebAssembly build in headless Chromium, as a player uses
# it: the first screen, a typed problem analysed, saved and listed after a
# reload, "Descargar", a click on a menu item, a step of the practice round.
#
#     web_browser_check.py SITE NATIVE_BUILD [SCREENSHOT_FOLDER]
#
# NATIVE_BUILD holds first_screen_program (the headless driver's first
# screen) and numerante-solve (the quiz's draw of a seed).
import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading
import time

import dbfread
from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

site, native = sys.argv[1], sys.argv[2]
first_screen_program = os.path.join(native, "first_screen_program")
solve_program = os.path.join(native, "numerante-solve")
shots = sys.argv[3] if len(sys.argv) > 3 else None
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(
    ("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
threading.Thread(target=server.serve_forever, daemon=True).start()
address = "http://127.0.0.1:%d/" % server.server_address[1]
downloads = tempfile.mkdtemp(prefix="numerante-web-")


def start_browser(no_sandbox, phone=False):
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    # No connection but to the page: this machine may have no network.
    for flag in ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--window-size=1280,900",
                 "--user-data-dir=" + tempfile.mkdtemp(prefix="numerante-chromium-")]:
        options.add_argument(flag)
    if no_sandbox:
        options.add_argument("--no-sandbox")
    if phone:
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 3.0, "touch": True}})
    options.add_experimental_option("prefs", {
        "download.default_directory": downloads, "download.prompt_for_download": False})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


# Chromium's sandbox cannot start as root, nor where user namespaces are
# off; only then does it go.
sandbox_off = os.geteuid() == 0
try:
    browser = start_browser(sandbox_off)
except WebDriverException:
    sandbox_off = True
    browser = start_browser(True)


def screen_text():
    return browser.execute_script("return document.getElementById('pantalla').textContent")


def wait_for(text, what, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        if text in screen_text():
            return True
        time.sleep(0.05)
    fail("%s: no '%s' on the screen:\n%s" % (what, text, screen_text()))
    return False


def keys(*typed):
    ActionChains(browser).send_keys(*typed).perform()


def click_cell(column, line):
    box = browser.execute_script(
        "var b = document.getElementById('pantalla').getBoundingClientRect();"
        "return [b.left, b.top, b.width, b.height];")
    x = box[0] + (column - 0.5) * box[2] / 80
    y = box[1] + (line - 0.5) * box[3] / 25
    actions = ActionChains(browser)
    actions.w3c_actions.pointer_action.move_to_location(int(x), int(y))
    actions.w3c_actions.pointer_action.click()
    actions.perform()


def stored():
    # The working folder reaches IndexedDB after the program's save.
    end = time.time() + 10
    while time.time() < end:
        if browser.execute_script("return !numerante.storing && !numerante.storeAgain"):
            return
        time.sleep(0.05)
    fail("the tables were not stored in the browser")


def wait_notice(text, what, timeout=10):
    end = time.time() + timeout
    notice = ""
    while time.time() < end:
        notice = browser.execute_script("return document.getElementById('aviso').textContent")
        if text in notice:
            return True
        time.sleep(0.05)
    fail("%s: the notice beside the screen is '%s'" % (what, notice))
    return False


def two_record_table(table):
    # The table's one record twice: the count in the header, the end mark.
    header = int.from_bytes(table[8:10], "little")
    record = int.from_bytes(table[10:12], "little")
    doubled = bytearray(table[:header])
    doubled[4:8] = (2).to_bytes(4, "little")
    return bytes(doubled) + table[header:header + record] * 2 + b"\x1a"


def shot(name):
    if shots:
        browser.save_screenshot(os.path.join(shots, name))


def console_errors():
    for e in browser.get_log("browser"):
        if e["level"] == "SEVERE":
            fail("the page's console: " + e["message"])


def open_page():
    browser.get(address)
    wait_for("Elige una de las opciones", "the main menu")


try:
    # --- The first screen, cell for cell the headless driver's.
    open_page()
    print("web: the first screen %.2f s after the page began to load"
          % (browser.execute_script("return numerante.firstShownMs") / 1000))
    shot("web-start.png")
    lines = screen_text().split("\n")
    if len(lines) != 25 or any(len(line) != 80 for line in lines):
        fail("the page shows %d lines of lengths %s" % (len(lines), sorted({len(l) for l in lines})))
    expected = subprocess.run([first_screen_program], capture_output=True,
                              text=True).stdout.split("\n")[:25]
    for number, (shown, headless) in enumerate(zip(lines, expected), 1):
        if shown != headless:
            fail("line %d is '%s', the headless driver's '%s'" % (number, shown, headless))

    # --- The typed problem the form offers, analysed, then saved.
    keys(Keys.ENTER)
    wait_for("Introducción de problema extendido", "the source menu")
    keys("i")
    wait_for("ARRIBA: aumenta.", "the entry form's help")
    keys(Keys.ENTER)
    wait_for("Análisis concluido", "the end of the analysis")
    wait_for("Número obtenido: 500", "the result")
    wait_for("100 + 25 = 125", "the first operation")
    shot("web-result.png")
    keys("x")
    wait_for("¿Quieres grabar este problema?", "the saving question")
    keys("s")
    wait_for("no existe. ¿Lo creo?", "the question to create the file")
    keys("s")
    wait_for("Lectura de problema", "the source menu after saving")
    stored()

    # --- Kept across a reload: the browser lists the saved problem.
    open_page()
    keys(Keys.ENTER)
    wait_for("Lectura de problema", "the source menu after the reload")
    keys("l")
    wait_for("Estado de la base de problemas", "the browser")
    wait_for("Total de problemas: 1", "the saved problem listed after the reload")
    keys(Keys.ESCAPE)

    # --- Descargar: the table's exact bytes, which dbfread reads.
    browser.find_element("id", "descargar").click()
    table = os.path.join(downloads, "Numera.dbf")
    end = time.time() + 10
    while not os.path.exists(table) and time.time() < end:
        time.sleep(0.05)
    if not os.path.exists(table):
        fail("Descargar gave no Numera.dbf")
    else:
        records = list(dbfread.DBF(table))
        if len(records) != 1 or records[0]["META"] != 500:
            fail("the downloaded table holds %s" % records)
        page_bytes = browser.execute_script(
            "return Array.from(FS.readFile('/numerante/Numera.dbf'))")
        with open(table, "rb") as downloaded:
            if list(downloaded.read()) != page_bytes:
                fail("the downloaded bytes are not the table's")

    # --- Cargar una tabla: a bad file refused with the program's message,
    # a good one (the downloaded table with a second record) taken.
    bad = os.path.join(downloads, "mala.dbf")
    with open(bad, "wb") as out:
        out.write(b"META,DATO1\n952,25\n")
    before = browser.execute_script("return Array.from(FS.readFile('/numerante/Numera.dbf'))")
    upload = browser.find_element("id", "cargar")
    upload.send_keys(bad)
    wait_notice('El fichero "Numera.dbf" no tiene formato correcto', "a bad table refused")
    if browser.execute_script("return Array.from(FS.readFile('/numerante/Numera.dbf'))") != before:
        fail("a refused table replaced Numera.dbf")
    good = os.path.join(downloads, "dos.dbf")
    with open(good, "wb") as out:
        out.write(two_record_table(bytes(before)))
    upload.send_keys(good)
    wait_notice('Tabla cargada como "Numera.dbf".', "a good table taken")
    # Still on the source menu the browser was left for.
    keys("l")
    wait_for("Total de problemas: 2", "the loaded table in the browser")
    keys(Keys.ESCAPE)
    stored()

    # --- A shared address: its problem in the entry form; "Compartir"
    # names it again; a wrong one is the menu with the error, never in
    # the page.
    browser.get(address + "#952-25-50-75-100-3-6")
    wait_for("ARRIBA: aumenta.", "the entry form of the address's problem")
    browser.find_element("id", "compartir").click()
    wait_notice(address + "#952-25-50-75-100-3-6", "Compartir names the problem on the screen")
    keys(Keys.ENTER)
    wait_for("Número obtenido: 952", "the address's problem analysed")
    hostile = "#952-25-50<img src=x onerror=alert(1)>"
    browser.get(address + hostile)
    wait_for("La dirección no trae un problema válido", "the error of a wrong address")
    if "onerror" in browser.execute_script("return document.body.innerHTML"):
        fail("the address's fragment was written into the page")
    keys(" ")
    wait_for("Elige una de las opciones", "the menu after the error")
    browser.get(address)
    wait_for("Elige una de las opciones", "the main menu")
    browser.find_element("id", "del-dia").click()
    wait_for("ARRIBA: aumenta.", "the problem of the day in the entry form")
    # The quiz's draw seeded by the UTC date, as numerante-solve gives it.
    day = browser.execute_script("return location.hash.slice(1)")
    seed = time.strftime("%Y%m%d", time.gmtime())
    drawn = subprocess.run([solve_program, "--generate", "1", "--seed", seed],
                           capture_output=True, text=True).stdout.split()
    if day.split("-") != drawn:
        fail("the problem of the day is '%s', numerante-solve's draw of %s '%s'"
             % (day, seed, " ".join(drawn)))

    # --- A click on a menu item opens it.
    open_page()
    click_cell(screen_text().split("\n")[2].index("Opciones") + 2, 3)
    wait_for("Apagado", "the options menu opened by a click")

    # --- The practice round: the clock on, one step taken.
    keys("r")
    wait_for("Elige el tiempo del reloj", "the clock's dialog")
    keys("9")
    wait_for("Reloj       90 s", "the clock at 90 s")
    keys(Keys.ESCAPE)
    wait_for("IZQUIERDA, DERECHA: mueve", "back on the main menu")
    keys(Keys.ARROW_LEFT, Keys.ENTER)
    wait_for("Lectura de problema", "the source menu")
    keys("i", Keys.ENTER)
    wait_for("Tu operación:", "the round begins")
    wait_for("Reloj: 88 s", "the clock counts down")
    keys("100 + 25", Keys.ENTER)
    wait_for("100 + 25 = 125", "a step of the round")

    console_errors()

    # --- A phone, in Chromium's mobile emulation at 390x844: the keys
    # under the screen, the screen to the width, taps as clicks.
    browser.quit()
    browser = start_browser(sandbox_off, phone=True)
    open_page()
    shot("web-phone.png")
    if not browser.execute_script("return !document.getElementById('teclas').hidden"):
        fail("no keys under the screen on a touch screen")
    width = browser.execute_script(
        "return document.getElementById('pantalla').getBoundingClientRect().width")
    if not 300 <= width <= 390:
        fail("the screen is %s pixels wide on a phone 390 wide" % width)
    browser.find_element("css selector", "#teclas button[data-key='27']").click()
    wait_for("¿Quieres terminar el programa?", "ESC from the row of keys")
    browser.find_element("css selector", "#teclas button[data-key='27']").click()
    wait_for("Elige una de las opciones", "ESC again: no")
    click_cell(screen_text().split("\n")[2].index("Opciones") + 2, 3)
    wait_for("Apagado", "a tap on a menu item")
    console_errors()
finally:
    browser.quit()
    server.shutdown()

if failures:
    print("web: %d scenario checks failed" % len(failures))
    sys.exit(1)
print("web: every browser scenario passed")
