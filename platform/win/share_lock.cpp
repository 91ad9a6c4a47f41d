#include "platform/win/share_lock.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdint>

#include "platform/win/file.h"

namespace platform::win {

namespace {

// Lock bytes at the top of the offset range, where no record of any file lies.
constexpr off_t kMarkBase = static_cast<off_t>(INT64_C(0x7FFFFFFFFFFF0000));
constexpr off_t kReads = kMarkBase + 1;
constexpr off_t kWrites = kMarkBase + 2;
constexpr off_t kRefusesReading = kMarkBase + 3;
constexpr off_t kRefusesWriting = kMarkBase + 4;

struct flock ByteLock(short type, off_t offset)
{
    struct flock fl
    {
    };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    fl.l_pid = 0;
    return fl;
}

bool Unsupported(int error_number)
{
    return error_number == EINVAL || error_number == ENOLCK || error_number == EOPNOTSUPP;
}

// Whether another open file description holds a mark on the byte.
bool MarkedByOther(int fd, off_t offset)
{
    struct flock fl = ByteLock(F_WRLCK, offset);
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return false;
    return fl.l_type != F_UNLCK;
}

bool SetMark(int fd, off_t offset, short type)
{
    struct flock fl = ByteLock(type, offset);
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

}  // namespace

bool TakeShareMarks(int fd, bool reads, bool writes, FileShare share)
{
    const bool shares_reading = (static_cast<unsigned>(share) & static_cast<unsigned>(FileShare::Read)) != 0;
    const bool shares_writing = (static_cast<unsigned>(share) & static_cast<unsigned>(FileShare::Write)) != 0;
    const struct
    {
        bool wanted;
        off_t offset;
    } marks[] = {
        {reads, kReads}, {writes, kWrites}, {!shares_reading, kRefusesReading}, {!shares_writing, kRefusesWriting}};

    for (const auto& m : marks) {
        if (m.wanted && !SetMark(fd, m.offset, F_RDLCK))
            return Unsupported(errno);
    }
    const bool refused =
        (reads && MarkedByOther(fd, kRefusesReading)) || (writes && MarkedByOther(fd, kRefusesWriting)) ||
        (!shares_reading && MarkedByOther(fd, kReads)) || (!shares_writing && MarkedByOther(fd, kWrites));
    if (!refused)
        return true;
    for (const auto& m : marks) {
        if (m.wanted)
            (void)SetMark(fd, m.offset, F_UNLCK);
    }
    return false;
}

}  // namespace platform::win
