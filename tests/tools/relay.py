#!/usr/bin/env python3
"""A telephone line between two programs: two ptys, linked as LINK_A and LINK_B, whose bytes are relayed raw
in both directions, each direction capped at --rate bytes per second (0: as fast as the ptys go).

A side counts as connected once a program has opened its pty; when it closes it again, the line is hung up:
both ptys are closed, so the other side loses its carrier. With --cut-after N the line is hung up the same
way once N bytes (both directions together) have gone across. Writes "ready" to the log once both links
exist and "cut after N bytes" or "hung up by A|B" when it ends.

usage: relay.py LINK_A LINK_B [--rate 11520] [--cut-after N] [--log FILE]
"""
import argparse
import fcntl
import os
import select
import sys
import time
import tty

ap = argparse.ArgumentParser()
ap.add_argument('link_a')
ap.add_argument('link_b')
ap.add_argument('--rate', type=int, default=11520)
ap.add_argument('--cut-after', type=int, default=0)
ap.add_argument('--log', default='/dev/stderr')
a = ap.parse_args()
log = open(a.log, 'a', buffering=1)

HOLD = 4096       # bytes a direction holds before it stops reading its source
SLICE = 0.005     # the rate is dealt out in slices of this many seconds


def make_pty(link):
    master, slave = os.openpty()
    tty.setraw(slave)
    name = os.ttyname(slave)
    os.close(slave)
    flags = fcntl.fcntl(master, fcntl.F_GETFL)
    fcntl.fcntl(master, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    try:
        os.unlink(link)
    except FileNotFoundError:
        pass
    os.symlink(name, link)
    return master


masters = {'A': make_pty(a.link_a), 'B': make_pty(a.link_b)}
other = {'A': 'B', 'B': 'A'}
pending = {'A': b'', 'B': b''}      # bytes read from the side, waiting to go to the other
opened = {'A': False, 'B': False}
allowance = {'A': 0.0, 'B': 0.0}
total = 0
last = time.monotonic()
log.write('ready\n')


def finish(why):
    for fd in masters.values():
        os.close(fd)
    for link in (a.link_a, a.link_b):
        try:
            os.unlink(link)
        except OSError:
            pass
    log.write(why + '\n')
    sys.exit(0)


poller = select.poll()
while True:
    now = time.monotonic()
    for side in 'AB':
        if a.rate > 0:
            allowance[side] = min(allowance[side] + (now - last) * a.rate, max(a.rate * SLICE * 4, 64))
    last = now
    poller = select.poll()
    for side, fd in masters.items():
        events = select.POLLIN if len(pending[side]) < HOLD else 0
        if pending[other[side]]:
            events |= select.POLLOUT
        poller.register(fd, events)
    ready = dict(poller.poll(SLICE * 1000))
    waiting_for_open = False
    for side, fd in masters.items():
        ev = ready.get(fd, 0)
        if ev & select.POLLHUP:
            if opened[side]:
                finish('hung up by ' + side)
            waiting_for_open = True
        else:
            opened[side] = True
        if ev & select.POLLIN:
            try:
                data = os.read(fd, HOLD - len(pending[side]))
            except (BlockingIOError, InterruptedError):
                data = b''
            except OSError:
                data = b''
            pending[side] += data
    for side, fd in masters.items():
        src = other[side]
        if not pending[src]:
            continue
        n = len(pending[src])
        if a.rate > 0:
            n = min(n, int(allowance[src]))
        if a.cut_after > 0:
            n = min(n, a.cut_after - total)
        if n <= 0:
            continue
        try:
            done = os.write(fd, pending[src][:n])
        except (BlockingIOError, InterruptedError):
            done = 0
        except OSError:
            done = 0
        pending[src] = pending[src][done:]
        allowance[src] -= done
        total += done
        if a.cut_after > 0 and total >= a.cut_after:
            finish('cut after %d bytes' % total)
    if waiting_for_open:
        time.sleep(SLICE)
