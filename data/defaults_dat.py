#!/usr/bin/env python3
# Writes defaults.dat: the records from which the station recreates a missing list file.
# Each record is 256 bytes: the file name (NUL-terminated in 20 bytes), the data length (u32 LE, at most 232)
# and the data (232 bytes, zero-padded).  Run from this folder: python3 defaults_dat.py
import struct


def record(name: str, data: bytes) -> bytes:
    assert len(name) <= 19 and len(data) <= 232
    return name.encode("ascii").ljust(20, b"\0") + struct.pack("<I", len(data)) + data.ljust(232, b"\0")


# "areadef.cfg", the defaults of new areas (62 bytes): group name (char[30]), mail limit, reception age
# limit (days), creation age limit (days), creation age rule, reception age rule, mail limit rule, extra
# days unread, 4 zero bytes. The rules are off: new areas keep their mail until the user sets a rule.
areadef = b"".ljust(30, b"\0") + struct.pack("<7i", 1000, 60, 60, 0, 0, 0, 0) + b"\0" * 4
assert len(areadef) == 62

# No record for "modem.cfg": its record is 968 bytes and a default record holds 232, so the port, the speed
# and the line flags could not be in it. Without the file the modem setup and the quick setup use their own
# defaults.

with open("defaults.dat", "wb") as f:
    f.write(record("areadef.cfg", areadef))
