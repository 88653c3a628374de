#!/usr/bin/env python3
"""Serves the web build's folder over HTTP, compressed when the browser takes it.

A file's precompressed copy beside it (NAME.br, else NAME.gz, written by the
build) goes out as it is when the browser accepts that encoding and the copy
is not older than the file; other compressible files are gzipped once and
kept in memory. Any static host can do the same (README: "Serving the site").

    serve.py ROOT [--bind 127.0.0.1] [--port 8080]

Port 0 picks a free port. Prints "serving http://ADDR:PORT/" once listening.
Browsers allow service workers (install, offline play) only on HTTPS or on this
machine's own address: from another device over plain HTTP the game plays but
neither installs nor works offline.
"""
import argparse
import gzip
import http.server
import os
import signal
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
}
COMPRESS = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json"}
# The page and the worker are looked at anew on every load; the rest changes only with them.
REVALIDATE = {"index.html", "sw.js", "manifest.webmanifest", ""}


class Cache:
    """Gzipped bodies by path, dropped when the file changes."""

    def __init__(self):
        self.lock = threading.Lock()
        self.entries = {}

    def gzipped(self, path, raw):
        stamp = os.stat(path).st_mtime_ns
        with self.lock:
            hit = self.entries.get(path)
            if hit and hit[0] == stamp:
                return hit[1]
        body = gzip.compress(raw, 6)
        with self.lock:
            self.entries[path] = (stamp, body)
        return body


def accepted_encodings(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in header.split(","):
        fields = [f.strip() for f in part.split(";")]
        if not fields[0]:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if q > 0:
            out.add(fields[0].lower())
    return out


def make_handler(root, cache, quiet):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            if not quiet:
                sys.stderr.write("serve: " + fmt % args + "\n")

        def do_HEAD(self):
            self.respond(head=True)

        def do_GET(self):
            self.respond(head=False)

        def respond(self, head):
            rel = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/")
            name = rel or "index.html"
            path = os.path.realpath(os.path.join(root, name))
            if not path.startswith(root + os.sep) or not os.path.isfile(path):
                self.send_error(404)
                return
            ext = os.path.splitext(path)[1]
            accepted = accepted_encodings(self.headers.get("Accept-Encoding", ""))
            encoding, body = None, None
            if ext in COMPRESS:
                for enc, suffix in (("br", ".br"), ("gzip", ".gz")):
                    copy = path + suffix
                    if enc in accepted and os.path.isfile(copy) and os.stat(copy).st_mtime_ns >= os.stat(path).st_mtime_ns:
                        with open(copy, "rb") as f:
                            encoding, body = enc, f.read()
                        break
            raw_size = os.stat(path).st_size
            if body is None:
                with open(path, "rb") as f:
                    body = f.read()
                if ext in COMPRESS and "gzip" in accepted:
                    encoding, body = "gzip", cache.gzipped(path, body)
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            if ext in COMPRESS:
                self.send_header("Vary", "Accept-Encoding")
            if encoding:
                self.send_header("Content-Encoding", encoding)
                self.send_header("X-Uncompressed-Length", str(raw_size))
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-cache" if rel in REVALIDATE else "max-age=60")
            self.end_headers()
            if not head:
                self.wfile.write(body)

    return Handler


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("root")
    ap.add_argument("--bind", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--quiet", action="store_true", help="no line per request")
    args = ap.parse_args()
    root = os.path.realpath(args.root)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), make_handler(root, Cache(), args.quiet))
    host, port = server.server_address[:2]
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print(f"serving http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
