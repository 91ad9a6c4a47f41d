#!/usr/bin/env python3
"""Virtual telephone line with two fake Hayes modems.

Creates two ptys and symlinks them as LINK_A (calling side) and LINK_B
(answering side).  Each side is a command-mode modem: "AT..." -> "OK".
When side A sends ATD<number>, side B gets "RING" every 2 s; when side B
answers with ATA both sides get "CONNECT <speed>" and the bytes are relayed
raw in both directions (data mode) until one side closes.  Side A gets
"NO CARRIER" when B does not answer within --ring-timeout s.  With
--cut-after N the line drops once N bytes went from B to A in data mode:
both ptys close and the script ends (the callers lose their carrier).
"ready" goes to the log once both links exist.

usage: modemline.py LINK_A LINK_B [--speed 33600] [--cut-after N] [--log FILE]
"""
import argparse
import os
import select
import sys
import time
import tty

ap = argparse.ArgumentParser()
ap.add_argument('link_a')
ap.add_argument('link_b')
ap.add_argument('--speed', default='33600')
ap.add_argument('--ring-timeout', type=float, default=30)
ap.add_argument('--cut-after', type=int, default=0)
ap.add_argument('--log', default='/dev/stderr')
a = ap.parse_args()
log = open(a.log, 'a', buffering=1)


def mkpty(link):
    m, s = os.openpty()
    tty.setraw(s)
    name = os.ttyname(s)
    try:
        os.unlink(link)
    except FileNotFoundError:
        pass
    os.symlink(name, link)
    log.write('%s -> %s\n' % (link, name))
    return m, s  # the slave stays open so the master never sees EIO between users


ma, sa = mkpty(a.link_a)
mb, sb = mkpty(a.link_b)
names = {ma: 'A', mb: 'B'}
other = {ma: mb, mb: ma}
buf = {ma: b'', mb: b''}
state = 'idle'  # idle -> ringing -> data
ring_at = 0
dial_at = 0
to_a = 0
log.write('ready\n')


def say(fd, s):
    os.write(fd, ('\r\n' + s + '\r\n').encode())
    log.write('%s <- %r\n' % (names[fd], s))


def connect():
    global state
    time.sleep(0.3)
    say(ma, 'CONNECT ' + a.speed)
    say(mb, 'CONNECT ' + a.speed)
    state = 'data'
    log.write('data mode\n')


def relay(fd, data):
    global to_a
    if fd == mb and a.cut_after:
        room = a.cut_after - to_a
        if len(data) >= room:
            os.write(ma, data[:room])
            log.write('cut after %d bytes\n' % a.cut_after)
            for f in (ma, sa, mb, sb):
                os.close(f)
            sys.exit(0)
        to_a += len(data)
    os.write(other[fd], data)


while True:
    r, _, _ = select.select([ma, mb], [], [], 0.2)
    now = time.time()
    if state == 'ringing':
        if now - dial_at > a.ring_timeout:
            say(ma, 'NO CARRIER')
            state = 'idle'
        elif now - ring_at > 2:
            say(mb, 'RING')
            ring_at = now
    for fd in r:
        try:
            data = os.read(fd, 65536)
        except OSError:
            data = b''
        if not data:
            continue
        if state == 'data':
            relay(fd, data)
            continue
        buf[fd] += data
        while b'\r' in buf[fd]:
            line, buf[fd] = buf[fd].split(b'\r', 1)
            line = line.strip(b'\n \x00').decode('latin-1').upper()
            if not line:
                continue
            log.write('%s -> %r\n' % (names[fd], line))
            if fd == ma and line.startswith('ATD'):
                state = 'ringing'
                dial_at = now
                ring_at = 0
            elif fd == mb and line.startswith('ATA') and state == 'ringing':
                connect()
            elif line.startswith('ATH') and state == 'ringing' and fd == ma:
                state = 'idle'
                say(fd, 'OK')
            elif line.startswith('AT'):
                say(fd, 'OK')
            else:
                say(fd, 'ERROR')
        if state == 'data' and buf[fd]:
            relay(fd, buf[fd])
            buf[fd] = b''
