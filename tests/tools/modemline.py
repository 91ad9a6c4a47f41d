#!/usr/bin/env python3
"""Virtual telephone line with two fake Hayes modems.

Creates two ptys and symlinks them as LINK_A (calling side) and LINK_B
(answering side).  Each side is a command-mode modem: "AT..." -> "OK".
When side A sends ATD<number>, side B gets "RING" every 2 s; when side B
answers with ATA both sides get "CONNECT <speed>" and the bytes are relayed
raw in both directions (data mode) until one side closes, or sends +++ with
guard time (not implemented: closing the pty or ATH in command mode ends it).
Side A gets "NO CARRIER" when B does not answer within --ring-timeout s.
With --autoanswer B gets no RING dialog: CONNECT is sent on both at once.

usage: modemline.py LINK_A LINK_B [--speed 33600] [--autoanswer] [--log FILE]
"""
import os, sys, tty, time, select, argparse

ap = argparse.ArgumentParser()
ap.add_argument('link_a'); ap.add_argument('link_b')
ap.add_argument('--speed', default='33600')
ap.add_argument('--autoanswer', action='store_true')
ap.add_argument('--ring-timeout', type=float, default=30)
ap.add_argument('--log', default='/dev/stderr')
a = ap.parse_args()
log = open(a.log, 'a', buffering=1)

def mkpty(link):
    m, s = os.openpty()
    tty.setraw(s)
    name = os.ttyname(s)
    try: os.unlink(link)
    except FileNotFoundError: pass
    os.symlink(name, link)
    log.write('%s -> %s\n' % (link, name))
    return m, s            # keep slave open so the master never sees EIO between users

ma, sa = mkpty(a.link_a)
mb, sb = mkpty(a.link_b)
names = {ma: 'A', mb: 'B'}
other = {ma: mb, mb: ma}
buf = {ma: b'', mb: b''}
state = 'idle'            # idle -> ringing -> data
ring_at = 0; dial_at = 0

def say(fd, s):
    os.write(fd, ('\r\n' + s + '\r\n').encode()); log.write('%s <- %r\n' % (names[fd], s))

def connect():
    global state
    time.sleep(0.3)
    say(ma, 'CONNECT ' + a.speed); say(mb, 'CONNECT ' + a.speed)
    state = 'data'; log.write('data mode\n')

while True:
    r, _, _ = select.select([ma, mb], [], [], 0.2)
    now = time.time()
    if state == 'ringing':
        if now - dial_at > a.ring_timeout:
            say(ma, 'NO CARRIER'); state = 'idle'
        elif now - ring_at > 2:
            say(mb, 'RING'); ring_at = now
    for fd in r:
        try:
            data = os.read(fd, 65536)
        except OSError:
            data = b''
        if not data:
            continue
        if state == 'data':
            os.write(other[fd], data)
            continue
        buf[fd] += data
        while b'\r' in buf[fd]:
            line, buf[fd] = buf[fd].split(b'\r', 1)
            line = line.strip(b'\n \x00').decode('latin-1').upper()
            if not line:
                continue
            log.write('%s -> %r\n' % (names[fd], line))
            if fd == ma and line.startswith('ATD'):
                if a.autoanswer:
                    connect()
                else:
                    state = 'ringing'; dial_at = now; ring_at = 0
            elif fd == mb and line.startswith('ATA') and state == 'ringing':
                connect()
            elif line.startswith('ATH') and state == 'ringing' and fd == ma:
                state = 'idle'; say(fd, 'OK')
            elif line.startswith('AT'):
                say(fd, 'OK')
            else:
                say(fd, 'ERROR')
        if state == 'data' and buf[fd]:
            os.write(other[fd], buf[fd]); buf[fd] = b''
