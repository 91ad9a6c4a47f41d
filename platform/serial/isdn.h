#pragma once
// The ISDN line of the serial-line library (port 250). This system has no ISDN device, so without a backend
// registration fails (`IsdnRegister` answers 0), dialling finds no answer and no call ever comes in; callers
// then take the paths they have for a missing line. A backend (the socket double of isdn_socket_double.h in
// tests) answers the operations instead; its data connection is what the byte operations of port 250 reach.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/serial/line.h"

namespace platform::serial {

constexpr std::size_t kIsdnStatusBlockSize = 172;

class IsdnBackend
{
public:
    virtual ~IsdnBackend() = default;
    virtual int Register() = 0;
    virtual void Release() = 0;
    virtual int Listen(int mode) = 0;
    virtual int PollIncoming() = 0;
    virtual void BeginIncoming() = 0;
    virtual void EndIncoming() = 0;
    // 0 or 2 for busy or no answer, else connected. aborted() answers whether to give up.
    virtual int Dial(std::string_view number, std::span<const std::string> msns,
                     const std::function<bool()>& aborted) = 0;
    virtual int HangUp() = 0;
    // The data connection while a call stands, else null.
    virtual std::shared_ptr<Line> DataLine() = 0;
};

// nullptr puts back the missing line.
void SetIsdnBackend(std::shared_ptr<IsdnBackend> backend);

// `IsdnRegister`: non-zero when the line is registered.
int IsdnRegister();
// `IsdnRelease`: at shut-down, when call acceptance goes off, after a failed answer.
void IsdnRelease();
// `IsdnListen`: 4 accepts incoming calls, 0 stops.
int IsdnListen(int mode);
// `IsdnPollIncoming`: non-zero when a call waits (it is then connected).
int IsdnPollIncoming(int unused = 0);
// `IsdnBeginIncoming`, `IsdnEndIncoming`: around an answer session.
void IsdnBeginIncoming();
void IsdnEndIncoming();
// `IsdnDial`: digits only, the own MSNs (up to 3), the session's abort word (non-zero stops the dial); 0 or 2
// for busy or no answer, else connected.
int IsdnDial(std::string_view number, std::span<const std::string> msns, const std::atomic<int>* abort_word);
// `IsdnConnected`: non-zero while the data connection stands.
int IsdnConnected();
// `IsdnHangUp`: non-zero when disconnected afterwards.
int IsdnHangUp();
// `IsdnSend`: a block over the data connection (all of it, or as much as the line takes).
void IsdnSend(const void* data, std::uint16_t length);
// `IsdnSetAbortCallback`: asked while dialling; non-zero stops.
void IsdnSetAbortCallback(std::function<int()> callback);
// `IsdnSetStatusBlock`: a zeroed block of kIsdnStatusBlockSize bytes that lives for the run; its first 32-bit
// integer (little-endian) is kept 1 while the data connection stands, else 0. nullptr forgets it.
void IsdnSetStatusBlock(std::uint8_t* block);

// The data connection of port 250 while a call stands.
std::shared_ptr<Line> IsdnDataLine();

}  // namespace platform::serial
