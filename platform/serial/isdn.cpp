#include "platform/serial/isdn.h"

#include <mutex>

namespace platform::serial {

namespace {

constexpr int kIsdnSendTimeoutMs = 10000;  // a block that has not left by then went to a dead line

struct IsdnState
{
    std::mutex lock;
    std::shared_ptr<IsdnBackend> backend;
    std::function<int()> abort_callback;
    std::uint8_t* status_block = nullptr;
};

IsdnState& State()
{
    static IsdnState state;
    return state;
}

std::shared_ptr<IsdnBackend> Backend()
{
    IsdnState& s = State();
    std::lock_guard guard(s.lock);
    return s.backend;
}

// Writes the connection flag into the status block's first integer.
void UpdateStatusBlock(bool connected)
{
    IsdnState& s = State();
    std::lock_guard guard(s.lock);
    if (!s.status_block)
        return;
    const std::uint32_t v = connected ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        s.status_block[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool Connected(const std::shared_ptr<IsdnBackend>& backend)
{
    if (!backend)
        return false;
    const auto line = backend->DataLine();
    return line && line->Carrier();
}

}  // namespace

void SetIsdnBackend(std::shared_ptr<IsdnBackend> backend)
{
    {
        IsdnState& s = State();
        std::lock_guard guard(s.lock);
        s.backend = std::move(backend);
    }
    UpdateStatusBlock(Connected(Backend()));
}

int IsdnRegister()
{
    const auto b = Backend();
    return b ? b->Register() : 0;
}

void IsdnRelease()
{
    if (const auto b = Backend())
        b->Release();
    UpdateStatusBlock(false);
}

int IsdnListen(int mode)
{
    const auto b = Backend();
    return b ? b->Listen(mode) : 0;
}

int IsdnPollIncoming(int)
{
    const auto b = Backend();
    const int r = b ? b->PollIncoming() : 0;
    UpdateStatusBlock(Connected(b));
    return r;
}

void IsdnBeginIncoming()
{
    if (const auto b = Backend())
        b->BeginIncoming();
}

void IsdnEndIncoming()
{
    if (const auto b = Backend())
        b->EndIncoming();
}

int IsdnDial(std::string_view number, std::span<const std::string> msns, const std::atomic<int>* abort_word)
{
    const auto b = Backend();
    if (!b)
        return 0;
    std::function<int()> callback;
    {
        IsdnState& s = State();
        std::lock_guard guard(s.lock);
        callback = s.abort_callback;
    }
    const std::function<bool()> aborted = [&] {
        return (abort_word && abort_word->load() != 0) || (callback && callback() != 0);
    };
    const int r = b->Dial(number, msns, aborted);
    UpdateStatusBlock(Connected(b));
    return r;
}

int IsdnConnected()
{
    const bool connected = Connected(Backend());
    UpdateStatusBlock(connected);
    return connected ? 1 : 0;
}

int IsdnHangUp()
{
    const auto b = Backend();
    const int r = b ? b->HangUp() : 1;
    UpdateStatusBlock(Connected(b));
    return r;
}

void IsdnSend(const void* data, std::uint16_t length)
{
    if (const auto line = IsdnDataLine())
        (void)line->Write(static_cast<const std::uint8_t*>(data), length, kIsdnSendTimeoutMs);
}

void IsdnSetAbortCallback(std::function<int()> callback)
{
    IsdnState& s = State();
    std::lock_guard guard(s.lock);
    s.abort_callback = std::move(callback);
}

void IsdnSetStatusBlock(std::uint8_t* block)
{
    {
        IsdnState& s = State();
        std::lock_guard guard(s.lock);
        s.status_block = block;
    }
    UpdateStatusBlock(Connected(Backend()));
}

std::shared_ptr<Line> IsdnDataLine()
{
    const auto b = Backend();
    return b ? b->DataLine() : nullptr;
}

}  // namespace platform::serial
