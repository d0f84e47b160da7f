#!/usr/bin/env python3
"""Writes DIR/file_manifest_audio.txt.gz listing every file below DIR.

One line per file, "HASH SIZE PATH": the SHA-1 of the file in lower-case
hexadecimal, its size in bytes and its path relative to DIR with '/'
separators.  The client compares the hash only for equality.
"""
import gzip
import hashlib
import os
import sys

MANIFEST = 'file_manifest_audio.txt.gz'


def entries(top):
    for root, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(root, name)
            rel = os.path.relpath(full, top).replace(os.sep, '/')
            if rel == MANIFEST:
                continue
            with open(full, 'rb') as f:
                data = f.read()
            yield hashlib.sha1(data).hexdigest(), len(data), rel


def write_manifest(top):
    lines = ['# Soundpack manifest: hash size path\n']
    count = 0
    for digest, size, rel in entries(top):
        lines.append('%s %d %s\n' % (digest, size, rel))
        count += 1
    with gzip.open(os.path.join(top, MANIFEST), 'wb') as f:
        f.write(''.join(lines).encode('latin-1'))
    return count


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.stderr.write('usage: soundpack_manifest.py DIR\n')
        sys.exit(2)
    print('%d files listed' % write_manifest(sys.argv[1]))
