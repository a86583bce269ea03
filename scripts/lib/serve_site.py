#!/usr/bin/env python3
"""Serves the phone page's folder on localhost as a web host would: each file's precompressed copy
(.br, else .gz, as the browser accepts) with its Content-Encoding, the wasm's own type, and
revalidation instead of guessing how long a file stays fresh.

usage: serve_site.py FOLDER PORT   (port 0 picks a free one; the first line says which)
"""
import email.utils
import http.server
import os
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class SiteHandler(http.server.BaseHTTPRequestHandler):
    folder = '.'

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def answer(self, body):
        name = self.path.split('?', 1)[0].split('#', 1)[0].lstrip('/') or 'index.html'
        path = os.path.join(self.folder, name)
        kind = TYPES.get(os.path.splitext(name)[1])
        # Only the site's own files: no folders, no way out, no compressed copies by their own names.
        if '..' in name.split('/') or kind is None or not os.path.isfile(path):
            self.send_error(404)
            return
        accepted = [part.split(';')[0].strip() for part in self.headers.get('Accept-Encoding', '').split(',')]
        encoding = None
        for coding, suffix in ENCODINGS:
            if coding in accepted and os.path.isfile(path + suffix):
                encoding, path = coding, path + suffix
                break
        stat = os.stat(path)
        tag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, encoding or '')
        if self.headers.get('If-None-Match') == tag:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(stat.st_size))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        # The service worker keeps the page for offline visits; the browser asks again each time.
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        if body:
            with open(path, 'rb') as f:
                self.wfile.write(f.read())

    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    SiteHandler.folder = sys.argv[1]
    server = http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[2])), SiteHandler)
    # One write: a reader that stops at the port number sees the whole line.
    sys.stdout.write('serving %s on http://127.0.0.1:%d/ (port %d)\n' % (sys.argv[1], server.server_port,
                                                                          server.server_port))
    sys.stdout.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
