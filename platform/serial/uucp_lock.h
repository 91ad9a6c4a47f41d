#pragma once
// UUCP lock files, so that other programs on a serial device (a getty, another mailer) and this station keep out
// of each other's way: "LCK..<device>" in the lock folder holds the owner's pid as ASCII, ten characters wide
// and a line end. A lock whose process is gone is taken over; a live one refuses the device.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform::serial {

// The lock folder; /var/lock unless set (tests use a folder of their own).
void SetLockDirectory(std::string directory);
std::string LockDirectory();

// "LCK..ttyS0" for /dev/ttyS0, "LCK..pts_3" for /dev/pts/3: the device path below /dev (or its file name when
// it lies elsewhere) with each '/' as '_'.
std::string DeviceLockName(std::string_view device_path);

class UucpLock
{
public:
    enum class Result {
        Taken,         // the lock file is ours
        HeldByOther,   // a live process holds it (holder())
        NotAvailable,  // the lock folder is missing or not writable: the device goes without a lock
    };

    UucpLock() = default;
    ~UucpLock();
    UucpLock(UucpLock&& other) noexcept;
    UucpLock& operator=(UucpLock&& other) noexcept;
    UucpLock(const UucpLock&) = delete;
    UucpLock& operator=(const UucpLock&) = delete;

    Result Acquire(const std::string& path);
    // Removes the lock file when it is ours.
    void Release();
    bool Held() const { return !m_path.empty(); }
    pid_t Holder() const { return m_holder; }

private:
    std::string m_path;
    pid_t m_holder = 0;
};

}  // namespace platform::serial
