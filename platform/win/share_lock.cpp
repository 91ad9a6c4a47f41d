#include "platform/win/share_lock.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdint>

#include "platform/win/file.h"

namespace platform::win {

namespace {

// Lock bytes at the top of the offset range, where no record of any file lies. Bit n of a mask stands for the
// byte kMarkBase + 1 + n.
constexpr off_t kMarkBase = static_cast<off_t>(INT64_C(0x7FFFFFFFFFFF0000));
constexpr unsigned kReads = 1u << 0;
constexpr unsigned kWrites = 1u << 1;
constexpr unsigned kRefusesReading = 1u << 2;
constexpr unsigned kRefusesWriting = 1u << 3;
constexpr int kMarks = 4;

struct flock ByteLock(short type, int first, int count)
{
    struct flock fl
    {
    };
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kMarkBase + 1 + first;
    fl.l_len = count;
    fl.l_pid = 0;
    return fl;
}

bool Unsupported(int error_number)
{
    return error_number == EINVAL || error_number == ENOLCK || error_number == EOPNOTSUPP;
}

// Calls what for each run of neighbouring bytes of the mask (first byte, count), so that one lock call covers a
// run; stops at the first call that fails.
template <class What> bool ForEachRun(unsigned mask, What&& what)
{
    for (int first = 0; first < kMarks;) {
        if ((mask & (1u << first)) == 0) {
            ++first;
            continue;
        }
        int count = 1;
        while (first + count < kMarks && (mask & (1u << (first + count))) != 0)
            ++count;
        if (!what(first, count))
            return false;
        first += count;
    }
    return true;
}

// Whether another open file description holds a mark on a byte of the mask.
bool MarkedByOther(int fd, unsigned mask)
{
    return !ForEachRun(mask, [fd](int first, int count) {
        struct flock fl = ByteLock(F_WRLCK, first, count);
        return fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type == F_UNLCK;
    });
}

bool SetMarks(int fd, unsigned mask, short type)
{
    return ForEachRun(mask, [fd, type](int first, int count) {
        struct flock fl = ByteLock(type, first, count);
        return fcntl(fd, F_OFD_SETLK, &fl) == 0;
    });
}

}  // namespace

bool TakeShareMarks(int fd, bool reads, bool writes, FileShare share)
{
    const bool shares_reading = (static_cast<unsigned>(share) & static_cast<unsigned>(FileShare::Read)) != 0;
    const bool shares_writing = (static_cast<unsigned>(share) & static_cast<unsigned>(FileShare::Write)) != 0;
    const unsigned marks = (reads ? kReads : 0) | (writes ? kWrites : 0) | (shares_reading ? 0 : kRefusesReading) |
                           (shares_writing ? 0 : kRefusesWriting);
    if (!SetMarks(fd, marks, F_RDLCK)) {
        const bool unsupported = Unsupported(errno);
        (void)SetMarks(fd, marks, F_UNLCK);
        return unsupported;
    }
    // The marks of others that exclude this opener. One refusing all sharing is excluded by every other opener,
    // and every opener marks its reading or its writing, so all four bytes are looked at in one call.
    const unsigned excluding = !shares_reading && !shares_writing
                                   ? kReads | kWrites | kRefusesReading | kRefusesWriting
                                   : (reads ? kRefusesReading : 0) | (writes ? kRefusesWriting : 0) |
                                         (shares_reading ? 0 : kReads) | (shares_writing ? 0 : kWrites);
    if (!MarkedByOther(fd, excluding))
        return true;
    (void)SetMarks(fd, marks, F_UNLCK);
    return false;
}

}  // namespace platform::win
