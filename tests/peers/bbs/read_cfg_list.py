#!/usr/bin/env python3
"""Prints the items of a list file of the station, one a line, TAB fields joined by '|'.

A list file is a header of 36 bytes (magic, item count, seven more 32-bit words, little-endian) followed by
the items, each ended by a line feed.

usage: read_cfg_list.py FILE
"""
import struct, sys

data = open(sys.argv[1], 'rb').read()
magic, count = struct.unpack_from('<II', data, 0)
items = data[36:].split(b'\n')
if items and items[-1] == b'':
    items.pop()
if len(items) != count:
    sys.exit('count %d in the header, %d items' % (count, len(items)))
for item in items:
    print('|'.join(f.decode('cp437') for f in item.split(b'\t')))
