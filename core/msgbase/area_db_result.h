#pragma once
// Result codes of every area database operation. Callers turn a failure into a catalog message with the code as
// argument.

namespace core {

enum [[nodiscard]] AreaDbResult : int{
    AREADB_OK = 1,
    AREADB_CANNOT_OPEN_AREAS = 10,  // "areas.wwd" cannot be opened or created
    AREADB_OUT_OF_MEMORY = 11,
    AREADB_BAD_RECORD_SIZE = 13,    // a record's size field is not 562
    AREADB_BAD_INDEX = 14,          // area index out of range
    AREADB_SAVE_FAILED = 15,        // "areas.wwd" could not be written whole
    AREADB_AREA_NOT_FOUND = 16,     // the area to update is not in the list
    AREADB_CANNOT_OPEN_FILES = 18,  // an area's header or text file cannot be opened
    AREADB_BAD_HEADER_SIZE = 19,    // a header's size field is not 238
    AREADB_TEXT_IO_FAILED = 20,     // writing or reading a text record failed
    AREADB_HEADER_WRITE_FAILED = 21,
    AREADB_HEADER_READ_FAILED = 22,   // reading the first or the next header failed (also: the end)
    AREADB_PURGE_CREATE_FAILED = 23,  // a purge cannot create its temporary files
    AREADB_PURGE_WRITE_FAILED = 24,   // a purge cannot write or read what it copies
    AREADB_DELETE_HDR_FAILED = 25,
    AREADB_DELETE_MES_FAILED = 26,
    AREADB_RENAME_HDR_FAILED = 27,
    AREADB_RENAME_MES_FAILED = 28,
    AREADB_HEADER_INDEX_FAILED = 30,  // reading header n failed
    AREADB_NO_SUCH_AREA = 37,         // no area has that tag and creation was not asked
    AREADB_NO_FILE_NAME = 38,         // all file base names 00000000 to 00000999 are in use
    AREADB_LOCKED = 39,               // the area is already locked
    AREADB_NO_BOSS = 40,              // no boss line has the area's uplink address
};

}  // namespace core
