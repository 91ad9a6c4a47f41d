#include "platform/serial/tty_device.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/serial/descriptor_line.h"
#include "platform/serial/library_owner.h"
#include "platform/serial/uucp_lock.h"

namespace platform::serial {

namespace {

std::string RealDevicePath(const std::string& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

}  // namespace

std::unique_ptr<Line> OpenTtyDevice(const std::string& path, std::string& error)
{
    error.clear();
    // Other programs lock the device by its own name, not by a link to it.
    const std::string device = RealDevicePath(path);
    const std::string lock_path = LockDirectory() + "/" + DeviceLockName(device);
    UucpLock lock;
    switch (lock.Acquire(lock_path)) {
    case UucpLock::Result::Taken: break;
    case UucpLock::Result::HeldByOther:
        error = device + " is locked by process " + std::to_string(lock.Holder());
        return nullptr;
    case UucpLock::Result::NotAvailable: LibraryLog("Cannot create lock file " + lock_path); break;
    }

    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = device + ": " + std::strerror(errno);
        return nullptr;
    }
    termios t{};
    if (!::isatty(fd) || ::tcgetattr(fd, &t) != 0) {
        error = device + ": not a terminal";
        ::close(fd);
        return nullptr;
    }
    if (::ioctl(fd, TIOCEXCL) != 0) {
        error = device + ": cannot be held exclusively: " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        error = device + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    auto line = std::make_unique<DescriptorLine>(fd, fd, true);
    line->AdoptLock(std::move(lock));
    return line;
}

}  // namespace platform::serial
