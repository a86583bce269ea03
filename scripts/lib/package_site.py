#!/usr/bin/env python3
"""Readies the phone page's folder to be served: stamps the build's version and the files' sizes
into the page and its service worker (the `const site = {};` line of each), then writes a brotli
and a gzip copy of every file that compresses beside it, for a server to send as they are.

usage: package_site.py FOLDER
"""
import gzip
import hashlib
import json
import os
import subprocess
import sys

STAMPED = ('index.html', 'sw.js')
PLACEHOLDER = 'const site = {};'
# Fetched by the page's loader (with a progress bar, by versioned addresses); the rest but the page
# and the worker (the manifest, the icons) the browser fetches by their names.
DOWNLOADS = ('roostrush.js', 'roostrush.wasm', 'roostrush.data')


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    files = sorted(name for name in os.listdir(folder) if not name.endswith(('.br', '.gz')))
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(folder, name), 'rb') as f:
            digest.update(name.encode() + b'\0' + f.read())
    site = {
        'version': digest.hexdigest()[:12],
        'sizes': {name: os.path.getsize(os.path.join(folder, name)) for name in DOWNLOADS},
        'files': [name for name in files if name not in STAMPED + DOWNLOADS],
    }
    stamp = 'const site = %s;' % json.dumps(site, sort_keys=True)
    for name in STAMPED:
        path = os.path.join(folder, name)
        with open(path, encoding='utf-8') as f:
            text = f.read()
        if text.count(PLACEHOLDER) != 1:
            sys.exit('%s: expected one line "%s" to stamp' % (path, PLACEHOLDER))
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text.replace(PLACEHOLDER, stamp))
    for name in files:
        path = os.path.join(folder, name)
        with open(path, 'rb') as f:
            data = f.read()
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if len(packed) > 0.95 * len(data):
            continue  # already compressed (the icons): sent as it is
        with open(path + '.gz', 'wb') as f:
            f.write(packed)
        subprocess.run(['brotli', '--force', '--quality=11', '--output=' + path + '.br', path], check=True)
    print('site version %s' % site['version'])


if __name__ == '__main__':
    main()
