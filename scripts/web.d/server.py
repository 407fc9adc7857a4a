# SPDX-License-Identifier: GPL-3.0-or-later
"""A static web server for the site, on 127.0.0.1 only.

    server.py FOLDER [PORT]     PORT 0 (the default) takes a free one

Prints the site's address as its first line, then serves until stopped.
WebAssembly must come as application/wasm for the browser to compile it while
it downloads, and the app manifest as application/manifest+json.
"""
import functools
import http.server
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, format, *args):  # quiet: the tests read our first line
        pass


def serve(folder, port=0, handler=Handler):
    """A server for FOLDER on 127.0.0.1, not yet serving."""
    handler = functools.partial(handler, directory=folder)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def serve_in_background(folder, handler=Handler):
    """Serves FOLDER on a free port from a thread of its own: the server and
    the site's address."""
    httpd = serve(folder, handler=handler)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd, f"http://127.0.0.1:{httpd.server_address[1]}/"


if __name__ == "__main__":
    server = serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 0)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
