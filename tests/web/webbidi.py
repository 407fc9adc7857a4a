# SPDX-License-Identifier: GPL-3.0-or-later
"""Firefox driven through its own WebDriver BiDi, over a websocket: Debian has
no geckodriver, and Firefox speaks the protocol itself.

`firefox(...)` starts Firefox with a fresh profile and returns a `Driver`, which
answers what the tests ask of a Selenium driver (get, title,
execute_script, get_screenshot_as_png, quit) and performs WebDriver input
actions, so that the engine-neutral page (webengines.py) drives it like the
others.
"""
import asyncio
import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

import websockets

# A first run with nothing in the way: no welcome page, no default-browser
# question, no updates or reports, the browser's language as asked, and the
# asynchronous clipboard readable by the page without a paste prompt, as the
# tests read what the program copies.
_PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "startup.homepage_welcome_url": "about:blank",
    "startup.homepage_welcome_url.additional": "",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.sessionstore.resume_from_crash": False,
    "browser.translations.automaticallyPopup": False,
    "dom.events.testing.asyncClipboard": True,
    "remote.prefs.recommended": True,
}


class BiDiError(Exception):
    pass


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _serialise(value):
    """A Python value as a BiDi local value."""
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [_serialise(v) for v in value]}
    raise TypeError(f"cannot pass {value!r} to the page")


def _deserialise(remote):
    """A BiDi remote value as a Python value, as Selenium would return it."""
    kind, value = remote.get("type"), remote.get("value")
    if kind in ("undefined", "null"):
        return None
    if kind == "number" and isinstance(value, str):
        return float(value.replace("Infinity", "inf"))  # "NaN", "-0", "Infinity"
    if kind in ("string", "number", "boolean"):
        return value
    if kind in ("array", "set"):
        return [_deserialise(v) for v in value or []]
    if kind in ("object", "map"):
        return {k if isinstance(k, str) else _deserialise(k): _deserialise(v)
                for k, v in value or []}
    return remote  # nodes, windows and the like: as the protocol gave them


class Driver:
    """One Firefox and its first tab, through a BiDi session."""

    def __init__(self, process, profile, port):
        self.process = process
        self.profile = profile
        self.loop = asyncio.new_event_loop()
        asyncio.set_event_loop(self.loop)  # websockets 10 finds its loop there
        self.next_id = 0
        self.log = []  # the console's entries, as log.entryAdded gave them
        deadline = time.monotonic() + 60
        while True:
            try:
                self.socket = self.loop.run_until_complete(websockets.connect(
                    f"ws://127.0.0.1:{port}/session", max_size=None, open_timeout=5))
                break
            except (OSError, asyncio.TimeoutError, websockets.InvalidHandshake):
                if time.monotonic() > deadline or process.poll() is not None:
                    self.quit()
                    raise
                time.sleep(0.2)
        self.command("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": True}})
        self.context = self.command("browsingContext.getTree")["contexts"][0]["context"]
        self.command("session.subscribe", events=["log.entryAdded"])

    # --- The protocol -----------------------------------------------------

    def command(self, method, **params):
        self.next_id += 1
        return self.loop.run_until_complete(self._command(self.next_id, method, params))

    async def _command(self, number, method, params):
        await self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(await asyncio.wait_for(self.socket.recv(), 120))
            if message.get("type") == "event" or "id" not in message:
                if message.get("method") == "log.entryAdded":
                    self.log.append(message["params"])
                continue
            if message["id"] != number:
                continue
            if message.get("type") == "error" or "error" in message:
                raise BiDiError(f"{method}: {message.get('error')}: {message.get('message')}")
            return message["result"]

    # --- What the tests ask of a driver ---------------------------------

    def get(self, url):
        self.command("browsingContext.navigate", context=self.context, url=url, wait="complete")

    @property
    def title(self):
        return self.execute_script("return document.title")

    def execute_script(self, body, *args):
        """Runs BODY as a function's body with ARGS as `arguments`; a promise it
        returns is waited for, as WebDriver's Execute Script does."""
        answer = self.command(
            "script.callFunction", functionDeclaration=f"function() {{ {body}\n}}",
            target={"context": self.context}, awaitPromise=True,
            arguments=[_serialise(a) for a in args], resultOwnership="none")
        if answer.get("type") == "exception":
            raise BiDiError(answer["exceptionDetails"].get("text"))
        return _deserialise(answer["result"])

    def get_screenshot_as_png(self):
        answer = self.command("browsingContext.captureScreenshot", context=self.context)
        return base64.b64decode(answer["data"])

    def perform(self, *sources):
        """WebDriver input actions, one source (a dictionary) each."""
        self.command("input.performActions", context=self.context, actions=list(sources))

    def console_problems(self):
        """The console's errors and warnings so far, as text."""
        return [e.get("text") for e in self.log if e.get("level") in ("error", "warn")]

    def quit(self):
        try:
            if getattr(self, "socket", None):
                try:
                    self.command("browser.close")
                except (BiDiError, websockets.ConnectionClosed, asyncio.TimeoutError):
                    pass
                self.loop.run_until_complete(self.socket.close())
        finally:
            if self.process.poll() is None:
                self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.loop.close()
            shutil.rmtree(self.profile, ignore_errors=True)


def firefox(language="en-US", display=None, size=(1024, 768), prefs=None):
    """Firefox ESR with a fresh profile and the browser LANGUAGE, in kiosk mode
    on the X DISPLAY (its page then fills the screen; SIZE is the screen's), or
    headless without one; with PREFS besides."""
    profile = tempfile.mkdtemp(prefix="ecg-axis-firefox-")
    prefs = dict(_PREFS, **{"intl.accept_languages": language}, **(prefs or {}))
    with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as f:
        for name, value in prefs.items():
            f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
    port = _free_port()
    binary = os.environ.get("FIREFOX") or shutil.which("firefox-esr") or "firefox-esr"
    command = [binary, "--no-remote", "--profile", profile, f"--remote-debugging-port={port}"]
    env = dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1")
    if display:
        env["DISPLAY"] = display
        command += ["--kiosk", f"--width={size[0]}", f"--height={size[1]}"]
    else:
        command += ["--headless", f"--width={size[0]}", f"--height={size[1]}"]
    process = subprocess.Popen(command + ["about:blank"], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return Driver(process, profile, port)
