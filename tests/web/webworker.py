# SPDX-License-Identifier: GPL-3.0-or-later
"""The service worker where a host carries two copies of the site, under /a/
and /b/, of different builds: after a visit to both, each still opens with the
server stopped (neither copy's worker drops the other's cache). Then /a/ is
built again with files changed, its worker made by the site's own build step
(nothing edited by hand): a returning visitor gets the changed files after the
update, from the worker's cache even offline, and /b/ still opens offline.
"""
import os
import shutil
import subprocess
import tempfile
import threading

from webserver import server

# Files changed in the second build, and what is added to each: the page's
# style, which the page shows, and a file that only a link would fetch.
CHANGES = {"page.css": "\n:root { --site-build: changed; }\n",
           "licences/ecg-axis.txt": "\nChanged in the second build.\n"}
PRECOMPRESSED = (".br", ".gz")

# Resolves once the page's worker is active, in control and has nothing newer
# on its way: with the names of the origin's caches, or null after 60 s.
SETTLED = """
const done = arguments[arguments.length - 1];
const deadline = Date.now() + 60000;
(function poll() {
  navigator.serviceWorker.getRegistration().then((r) => {
    if (r && r.active && r.active.state === "activated" && !r.installing && !r.waiting &&
        navigator.serviceWorker.controller)
      return caches.keys().then((names) => done(names.sort()));
    if (Date.now() > deadline)
      return done(null);
    setTimeout(poll, 200);
  }).catch((e) => done(String(e)));
})();
"""
# Resolves once the browser has found a new worker for the page and it has
# taken over (true), or after 30 s without one (false).
UPDATED = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then((r) => {
  let found = !!(r.installing || r.waiting);
  r.addEventListener("updatefound", () => { found = true; });
  const deadline = Date.now() + 30000;
  (function poll() {
    if (found && r.active && r.active.state === "activated" && !r.installing && !r.waiting)
      return done(true);
    if (Date.now() > deadline)
      return done(false);
    setTimeout(poll, 200);
  })();
}).catch((e) => done(String(e)));
"""
CHANGED_STYLE = ("return getComputedStyle(document.documentElement)"
                 ".getPropertyValue('--site-build').trim() === 'changed';")
CHANGED_LICENCE = ("const done = arguments[arguments.length - 1];"
                   "fetch('licences/ecg-axis.txt').then((r) => r.text())"
                   ".then((t) => done(t.endsWith(%r))).catch((e) => done(String(e)));"
                   % CHANGES["licences/ecg-axis.txt"])


def copy_site(site, to):
    shutil.copytree(site, to, ignore=lambda folder, names: [
        n for n in names if n.endswith(PRECOMPRESSED)])


def remake_worker(folder, sources):
    """Makes the worker of the site FOLDER again, as the site's build does
    after the site's files."""
    subprocess.run(["cmake", f"-DCMAKE_INSTALL_PREFIX={folder}",
                    f"-Dsw_template={sources}/resources/web/sw.js.in",
                    "-P", f"{sources}/cmake/serviceworker.cmake"],
                   check=True, capture_output=True)


def rebuild(folder, sources):
    """Changes the files of CHANGES in the site FOLDER, and its worker."""
    for file, text in CHANGES.items():
        with open(os.path.join(folder, file), "a", encoding="utf-8") as f:
            f.write(text)
    remake_worker(folder, sources)


def worker_of(folder):
    with open(os.path.join(folder, "sw.js"), encoding="utf-8") as f:
        return f.read()


class Host:
    """The folder HOST served on one port, stopped and started again on it.
    Stopped, it answers nothing, not even on a connection the browser opened
    beforehand and kept for later."""

    def __init__(self, host):
        self.host = host
        self.online = True
        online = lambda: self.online  # noqa: E731

        class Handler(server.Handler):
            def parse_request(self):
                return online() and super().parse_request()

        self.handler = Handler
        self.httpd, self.url = server.serve_in_background(host, Handler)
        self.port = self.httpd.server_address[1]

    def stop(self):
        if self.online:
            self.online = False
            self.httpd.shutdown()
            self.httpd.server_close()

    def start(self):
        self.httpd = server.serve(self.host, self.port, self.handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.online = True


def settled(driver):
    return driver.execute_async_script(SETTLED)


def offline(host, page):
    """The server stopped and the browser's own HTTP cache emptied: only the
    service worker can answer."""
    host.stop()
    page.cdp("Network.clearBrowserCache")


def run(site, sources, chromium, page_for, first_chart, report):
    host = tempfile.mkdtemp(prefix="ecg-axis-host-")
    copy_site(site, os.path.join(host, "a"))
    copy_site(site, os.path.join(host, "b"))
    # The worker made from the files in the site's folder is the one its
    # install made from the install's list: that list holds them all.
    remake_worker(os.path.join(host, "b"), sources)
    report(worker_of(os.path.join(host, "b")) == worker_of(site),
           "the service worker keeps every file of the site: made again from the site's "
           "folder, it is the one the site was installed with")
    rebuild(os.path.join(host, "b"), sources)
    served = Host(host)
    driver = chromium()
    driver.set_script_timeout(90)
    page = page_for(driver, "worker")
    a, b = served.url + "a/", served.url + "b/"
    try:
        names = []
        for copy in (a, b):
            picture, _ = first_chart(page, copy, "01-online.png")
            names.append(settled(driver) if picture else None)
        report(None not in names and len(names[1]) == 2,
               f"two copies of the site on one host, of two builds, each with a cache of its "
               f"own: after /a/ {names[0]}, after /b/ {names[1]}")
        offline(served, page)
        for copy in (a, b):
            picture, took = first_chart(page, copy, "02-offline.png", timeout=30)
            report(picture is not None,
                   f"offline after a visit to both copies, {copy[len(served.url) - 1:]} opens"
                   + (f" after {took:.1f} s" if took else ""))
        served.start()
        rebuild(os.path.join(host, "a"), sources)
        # The first visit shows what the cache holds while the browser finds
        # the new worker, which then takes over for the next.
        changed, visits = False, 0
        while visits < 5:
            visits += 1
            driver.get(a)
            changed = driver.execute_script(CHANGED_STYLE)
            if changed:
                break
            driver.execute_async_script(UPDATED)
        report(changed and visits == 2,
               f"a returning visitor to /a/ gets its changed style with the next opening after "
               f"the update: on visit {visits}" if changed else
               f"a returning visitor to /a/ never gets its changed style ({visits} visits)")
        names = settled(driver)
        offline(served, page)
        picture, took = first_chart(page, a, "03-changed-offline.png", timeout=30)
        style = picture is not None and driver.execute_script(CHANGED_STYLE)
        licence = picture is not None and driver.execute_async_script(CHANGED_LICENCE)
        report(picture is not None and style and licence is True,
               f"offline after the update, /a/ opens with the changed style ({style}) and the "
               f"changed licence ({licence}), of the caches {names}")
        picture, took = first_chart(page, b, "04-other-offline.png", timeout=30)
        report(picture is not None, "offline after /a/ was updated, /b/ still opens"
               + (f" after {took:.1f} s" if took else ""))
    finally:
        driver.quit()
        served.stop()
        shutil.rmtree(host, ignore_errors=True)
