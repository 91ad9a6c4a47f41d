#!/usr/bin/env python3
"""Fake Class 2 fax modem on a tty: answers the DTE's AT commands with OK and,
after ATA, plays a remote fax machine sending one page (raw T.4 from a file,
e.g. made by `efix -i text -o fax`).  Data bits are sent reversed (LSB first
on the wire, as Class 2 modems do by default) unless --noreverse.
usage: fakefaxmodem.py TTY PAGE.fax [--noreverse] [--ring]"""
import os, sys, tty, select, time
dev, page = sys.argv[1], open(sys.argv[2], 'rb').read()
rev = '--noreverse' not in sys.argv
REV = bytes(int('{:08b}'.format(i)[::-1], 2) for i in range(256))
fd = os.open(dev, os.O_RDWR | os.O_NOCTTY); tty.setraw(fd)
def say(*lines):
    for l in lines: os.write(fd, b'\r\n' + l.encode() + b'\r\n'); print('DCE<', l, flush=True)
def readline(timeout=60):
    buf = b''; end = time.time() + timeout
    while time.time() < end:
        r, _, _ = select.select([fd], [], [], 0.2)
        if r:
            c = os.read(fd, 1)
            if c in (b'\r', b'\n'):
                if buf.strip(): return buf.strip().decode('latin-1')
                buf = b''
            elif c == b'\x12': return '<DC2>'
            else: buf += c
    return None
if '--ring' in sys.argv: say('RING')
state = 'cmd'; fdr = 0
while True:
    l = readline()
    if l is None: break
    print('DTE>', repr(l), flush=True); u = l.upper()
    if u.startswith('ATA'):
        time.sleep(0.3); say('+FCON', '+FDCS:0,3,0,2,0,0,0,0', 'OK')
    elif u.startswith('AT+FDR'):
        fdr += 1
        if fdr == 1:
            say('+FCFR', '+FDCS:0,3,0,2,0,0,0,0', 'CONNECT')
            l = readline(10); print('DTE>', repr(l), flush=True)      # expect <DC2>
            data = page.translate(REV) if rev else page
            data = data.replace(b'\x10', b'\x10\x10') + b'\x10\x03'
            for i in range(0, len(data), 512): os.write(fd, data[i:i+512]); time.sleep(0.005)
            print('DCE< [%d bytes page data + DLE ETX]' % len(data), flush=True)
            say('+FPTS:1', '+FET:2', 'OK')
        else:
            say('+FHNG:0', 'OK')
    elif u.startswith('AT+FCLASS=?'): say('0,1,2', 'OK')
    elif u.startswith('AT+FMFR?') or u.startswith('AT+FMDL?'): say('FAKE', 'OK')
    elif u.startswith('AT+FDIS?'): say('+FDIS:1,5,0,2,0,0,0,0', 'OK')
    elif u.startswith('AT'): say('OK')
