# SPDX-License-Identifier: GPL-3.0-or-later
"""The web bench's shared measures: the time from navigation to the whole
first frame, read from screenshots, and a throttled line and processor."""
import time


def first_frame(driver, url, timeout=60):
    """Seconds from navigation to the whole first frame of URL in DRIVER: the
    frame counts as whole once the page has not changed for 1.5 s with the
    canvas shown, from the first screenshot that shows it."""
    start = time.monotonic()
    driver.get(url)
    shots = []  # (seconds, bytes)
    while time.monotonic() - start < timeout:
        data = driver.get_screenshot_as_png()
        now = time.monotonic() - start
        if not shots or shots[-1][1] != data:
            shots.append((now, data))
        elif now - shots[-1][0] >= 1.5 and driver.execute_script(
                "return document.getElementById('screen').style.display") == "block":
            return shots[-1][0]
        time.sleep(0.02)
    raise RuntimeError(f"{url}: the page did not settle in {timeout} s")


def throttle(driver, mbits=None, slower=None):
    """DRIVER's page at MBITS megabits a second down (a quarter of it up,
    20 ms each way) if given, on a processor SLOWER times slower if given."""
    if slower:
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": slower})
    if mbits:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 40, "downloadThroughput": mbits * 125_000,
            "uploadThroughput": mbits * 125_000 / 4})
