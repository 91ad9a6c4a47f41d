#!/usr/bin/env python3
"""The answering modem's dialogue before a mailer: ATZ, wait for RING, ATA, wait for CONNECT, then PROG runs
on the tty as its standard input and output.

usage: answer.py TTY -- PROG ARGS...
"""
import os
import sys
import time
import tty

dev = sys.argv[1]
prog = sys.argv[sys.argv.index('--') + 1:]
fd = os.open(dev, os.O_RDWR | os.O_NOCTTY)
tty.setraw(fd)


def wait(word, seconds=60):
    seen = b''
    end = time.time() + seconds
    while time.time() < end:
        seen += os.read(fd, 256)
        if word in seen:
            return seen
    sys.exit('timeout waiting for %r' % word)


os.write(fd, b'ATZ\r')
wait(b'OK')
sys.stderr.write('ready\n')
sys.stderr.flush()
wait(b'RING')
os.write(fd, b'ATA\r')
wait(b'CONNECT')
os.dup2(fd, 0)
os.dup2(fd, 1)
os.execvp(prog[0], prog)
