// base_holder FOLDER: holds "00000000.hdr" of the message base in FOLDER as a running station holds it for its
// run (read, every other opener admitted), says "HELD" on its standard output, and lets go when its standard
// input ends. Exit code 1 when the file could not be held.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/win/file.h"
#include "platform/win/path_names.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    namespace pw = platform::win;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    mode.share = pw::FileShare::ReadWrite;
    mode.disposition = pw::FileDisposition::OpenAlways;
    pw::File marker;
    if (marker.Open(pw::JoinPath(pw::FromSystemName(argv[1]), "00000000.hdr"), mode) != pw::FileError::None)
        return 1;
    std::printf("HELD\n");
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    return 0;
}
