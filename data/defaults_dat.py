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

# "modem.cfg", the first modem's record: only its first 232 bytes fit a record, the reader leaves the rest of
# the 968 bytes zero (so the port is still to be chosen in the modem setup): name at 0, init string at 100,
# dial command at 200 (100-byte fields, NUL-padded).
modem = b"*Default Modem*".ljust(100, b"\0") + b"ATS0=2".ljust(100, b"\0") + b"ATDT".ljust(32, b"\0")
assert len(modem) == 232

with open("defaults.dat", "wb") as f:
    f.write(record("areadef.cfg", areadef))
    f.write(record("modem.cfg", modem))
