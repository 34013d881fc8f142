#!/usr/bin/python3
# open-in-chromium.py PAGE.html [--info INFO.json | --logbook LOGBOOK.json] [--follow] [--screenshot OUT.png]
#
# Opens a zrf report or logbook page from its file path in Debian's headless Chromium, through the DevTools
# protocol (python3-websocket), and prints what a test checks, one fact a line:
#   request URL      each request the page made besides loading itself
#   error TEXT       each exception, console error and logged error
#   drawn_ms N       from the navigation to the first frame drawn after the load event
#   count NAME N     elements of the page (the selectors below)
#   data equals info --json | data differs from info --json | data unreadable
#   data equals logbook --format json | data differs from logbook --format json | data unreadable
#   link PATH        each link of the logbook, as the local file it leads to
#   skipped TEXT     each file the logbook lists as skipped
#   followed PATH    --follow: the first link clicked, the page it opened (then "followed page holds
#                    its report's data" or "followed page holds no report")
#   cursor moved | cursor did not move   (the pointer moved over the altitude profile)
# --screenshot writes the top of the page, 1000 px wide and up to 1400 high, as PNG (the README's picture).
import argparse, base64, json, os, pathlib, shutil, subprocess, sys, tempfile, time, urllib.parse, urllib.request
import websocket

COUNTS = {
    "track": "#map .track polyline, #map .track circle",
    "runways": "#map .runway",
    "profiles": "svg.chart:not(#timeline)",
    "profile_lines": "svg.chart:not(#timeline) .series polyline",
    "events": "#timeline .event",
    "landing_cards": "article.landing",
    "runway_diagrams": "article.landing svg.runway-diagram",
    "last50_rows": "article.landing table.last50 tr",
    "scripts": "script",
    "logbook_rows": "table.logbook tbody tr",
    "report_links": "table.logbook a[href]",
    "skipped": "#skipped li",
}


class Page:
    def __init__(self, ws):
        self.ws, self.next_id, self.events = ws, 0, []

    def send(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        return self.next_id

    def receive(self):
        message = json.loads(self.ws.recv())
        if message.get("method") == "Page.javascriptDialogOpening":   # a dialog would stop the page: dismissed, and an error
            self.send("Page.handleJavaScriptDialog", accept=False)
        return message

    def call(self, method, **params):
        sent = self.send(method, **params)
        while True:
            message = self.receive()
            if message.get("id") == sent:
                if "error" in message:
                    raise RuntimeError(method + ": " + json.dumps(message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def wait_for(self, method, seconds, since=0):
        end = time.time() + seconds
        while time.time() < end:
            for e in self.events[since:]:
                if e.get("method") == method:
                    return True
            self.ws.settimeout(max(0.05, end - time.time()))
            try:
                message = self.receive()
                if "method" in message:
                    self.events.append(message)
            except websocket.WebSocketTimeoutException:
                break
            finally:
                self.ws.settimeout(60)
        return False

    def value(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(expression + ": " + json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")


def start_chromium(profile):
    command = ["chromium", "--headless", "--disable-gpu", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--remote-debugging-port=0", "--remote-allow-origins=*", "--user-data-dir=" + profile,
               "--hide-scrollbars", "--font-render-hinting=none", "about:blank"]
    browser = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    for _ in range(300):
        if os.path.exists(port_file) and open(port_file).read().count("\n") >= 1:
            break
        time.sleep(0.05)
    port = open(port_file).read().split("\n")[0]
    for _ in range(100):
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port))
        pages = [t for t in targets if t.get("type") == "page"]
        if pages:
            return browser, pages[0]["webSocketDebuggerUrl"]
        time.sleep(0.05)
    raise RuntimeError("chromium showed no page")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--info")
    parser.add_argument("--logbook")
    parser.add_argument("--follow", action="store_true")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    url = pathlib.Path(os.path.abspath(args.page)).as_uri()
    profile = tempfile.mkdtemp(prefix="zrf-chromium-")
    browser = None
    try:
        browser, address = start_chromium(profile)
        page = Page(websocket.create_connection(address, suppress_origin=True, timeout=60))
        for domain in ("Page", "Network", "Runtime", "Log"):
            page.call(domain + ".enable")
        page.call("Emulation.setDeviceMetricsOverride", width=1000, height=1400, deviceScaleFactor=1, mobile=False)
        page.call("Page.navigate", url=url)
        if not page.wait_for("Page.loadEventFired", 30):
            print("error the page did not load within 30 s")
        drawn = page.value("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(performance.now()))))")
        print("drawn_ms %.0f" % drawn)
        for name, selector in COUNTS.items():
            print("count %s %d" % (name, page.value("document.querySelectorAll(%s).length" % json.dumps(selector))))
        if args.info:
            text = page.value("(e => e ? e.textContent : null)(document.getElementById('zrf-report'))")
            info = json.loads(open(args.info, encoding="utf-8").read())
            expected = {"summary": {k: v for k, v in info.items() if k != "flights"}, "flights": info.get("flights")}
            try:
                print("data equals info --json" if json.loads(text) == expected else "data differs from info --json")
            except (TypeError, ValueError):
                print("data unreadable")
        if args.logbook:
            text = page.value("(e => e ? e.textContent : null)(document.getElementById('zrf-logbook'))")
            expected = json.loads(open(args.logbook, encoding="utf-8").read())
            try:
                print("data equals logbook --format json" if json.loads(text) == expected else "data differs from logbook --format json")
            except (TypeError, ValueError):
                print("data unreadable")
        links = page.value("Array.from(document.querySelectorAll('table.logbook a[href]'), a => a.href)")
        for href in links:
            print("link " + urllib.parse.unquote(urllib.parse.urlparse(href).path))
        for item in page.value("Array.from(document.querySelectorAll('#skipped li'), e => e.textContent)"):
            print("skipped " + item)
        if args.screenshot:
            height = min(1400, page.value("Math.ceil(document.body.getBoundingClientRect().bottom)"))
            shot = page.call("Page.captureScreenshot", format="png", clip={"x": 0, "y": 0, "width": 1000, "height": height, "scale": 1})
            open(args.screenshot, "wb").write(base64.b64decode(shot["data"]))
        if page.value("document.getElementById('altitude') !== null"):
            before = page.value("document.getElementById('marker').getAttribute('cx')")
            box = page.value("(e => { e.scrollIntoView(); const r = e.getBoundingClientRect();"
                             " return [r.left + r.width * 0.6, r.top + r.height / 2]; })(document.getElementById('altitude'))")
            page.call("Input.dispatchMouseEvent", type="mouseMoved", x=box[0], y=box[1])
            after = page.value("[document.getElementById('marker').getAttribute('cx'),"
                               " getComputedStyle(document.querySelector('#altitude .cursor')).visibility]")
            print("cursor moved" if after[0] != before and after[1] == "visible" else "cursor did not move")
        followed = None
        if args.follow and links:
            since = len(page.events)
            page.value("document.querySelector('table.logbook a[href]').click()")
            if not page.wait_for("Page.loadEventFired", 30, since):
                print("error the followed link did not load within 30 s")
            followed = urllib.parse.unquote(page.value("location.href"))
            print("followed " + urllib.parse.unquote(urllib.parse.urlparse(page.value("location.href")).path))
            print("followed page holds its report's data" if page.value("document.getElementById('zrf-report') !== null")
                  else "followed page holds no report")
        page.wait_for("never", 0.3)   # whatever the page still logs
        for e in page.events:
            method, params = e.get("method"), e.get("params", {})
            if method == "Network.requestWillBeSent" and urllib.parse.unquote(params["request"]["url"]) not in (urllib.parse.unquote(url), followed):
                print("request " + params["request"]["url"])
            elif method == "Runtime.exceptionThrown":
                print("error " + params["exceptionDetails"].get("text", "") + " " +
                      params["exceptionDetails"].get("exception", {}).get("description", ""))
            elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert", "warning"):
                print("error console: " + " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
            elif method == "Page.javascriptDialogOpening":
                print("error dialog: " + params.get("message", ""))
            elif method == "Log.entryAdded" and params["entry"]["level"] in ("error", "warning"):
                print("error log: " + params["entry"]["text"])
    finally:
        if browser:
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
