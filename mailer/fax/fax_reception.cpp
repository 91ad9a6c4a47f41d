#include "mailer/fax/fax_reception.h"

#include <array>
#include <cstdio>

#include "core/logs/job_log.h"
#include "core/logs/mailer_log.h"
#include "mailer/fax/fax_notice.h"
#include "mailer/fax/fax_settings.h"
#include "mailer/status/session_status.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

namespace ps = platform::serial;
namespace pw = platform::win;

constexpr std::uint8_t kDle = 0x10;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::uint8_t kDc2 = 0x12;

constexpr int kLastPageName = 0xfffe;
constexpr std::size_t kPageBufferSize = 1024;
constexpr std::size_t kResponseLineSize = 100;
constexpr std::size_t kFinalLineSize = 255;
constexpr int kResponseLineMs = 1000;
constexpr int kWaitForOkMs = 9999;
constexpr int kWaitForConnectMs = 10000;
constexpr int kFinalResponseMs = 4000;
constexpr int kFinalResponseReads = 5;
constexpr int kCommandWriteMs = 5000;
constexpr int kStartWriteMs = 1000;
constexpr int kAfterDleMs = 5000;

// Entry n is n with its eight bits in reverse order.
const std::array<std::uint8_t, 256>& BitReversal()
{
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        for (int n = 0; n < 256; ++n) {
            int reversed = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (n & (1 << bit))
                    reversed |= 0x80 >> bit;
            t[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(reversed);
        }
        return t;
    }();
    return table;
}

void Log(const std::string& line)
{
    core::MailerLogLine(line);
}

void ShowFile(const std::string& name)
{
    MailerProgress().receive.status.Set(name);
}

void ShowCount(std::size_t count)
{
    MailerProgress().receive.position.store(static_cast<int>(count));
}

class FaxReceiver
{
public:
    FaxReceiver(ps::Port port, FaxCall& call) : m_port(port), m_call(call) {}

    int ReceiveFaxPage(int index);

private:
    std::int64_t Now() const { return ps::ComClockMs(m_port); }
    bool ReadByte(std::uint8_t& byte, int timeout_ms);
    std::string ReadFaxResponseLine(std::size_t size, int timeout_ms);
    void ReadFaxFinalResponse();
    // One response line (at most size - 1 characters within a second), logged and parsed; false when none came.
    bool ReadResponse(std::size_t size);
    int WaitForFaxPageStart();
    int ReceiveFaxPageData(pw::File& file);
    int FailPage();

    ps::Port m_port;
    FaxCall& m_call;
    // What was read with the end of a page's data and follows it: the modem's response, read first.
    std::string m_pending;
};

bool FaxReceiver::ReadByte(std::uint8_t& byte, int timeout_ms)
{
    if (m_pending.empty())
        return ps::ComReadByteTimeout(m_port, byte, timeout_ms);
    byte = static_cast<std::uint8_t>(m_pending.front());
    m_pending.erase(0, 1);
    return true;
}

std::string FaxReceiver::ReadFaxResponseLine(std::size_t size, int timeout_ms)
{
    std::string line;
    const std::int64_t end = Now() + timeout_ms;
    while (line.size() + 1 < size) {
        const std::int64_t left = end - Now();
        if (left <= 0)
            break;
        std::uint8_t byte = 0;
        if (!ReadByte(byte, static_cast<int>(left)))
            break;
        if (byte == '\n')
            continue;
        if (byte == '\r') {
            if (line.empty())
                continue;
            break;
        }
        line.push_back(static_cast<char>(byte));
    }
    return line;
}

bool FaxReceiver::ReadResponse(std::size_t size)
{
    const std::string line = ReadFaxResponseLine(size, kResponseLineMs);
    if (line.empty())
        return false;
    Log("FAX: Response " + core::EscapeLogText(line));
    const std::string log = ParseFaxResponse(line, m_call.state);
    if (!log.empty())
        Log(log);
    return true;
}

void FaxReceiver::ReadFaxFinalResponse()
{
    const std::int64_t end = Now() + kFinalResponseMs;
    while (Now() < end)
        if (ReadResponse(kFinalLineSize))
            return;
}

int FaxReceiver::WaitForFaxPageStart()
{
    FaxResponseState& s = m_call.state;
    s.received_bytes = 0;
    s.ok = false;
    s.connect = false;
    Log("FAX: Waiting for OK ...");
    const std::int64_t start = Now();
    while (!s.ok) {
        if (Now() - start > kWaitForOkMs)
            return kFaxError;
        if (!ReadResponse(kResponseLineSize))
            continue;
        if (s.hangup_code != -1)
            return kFaxHungUp;
        if (s.error)
            return kFaxError;
    }
    static constexpr char kCommand[] = "AT+FDR\r";
    (void)ps::ComWriteBlock(m_port, kCommand, sizeof kCommand - 1, kCommandWriteMs);
    Log("FAX: AT+FDR");
    Log("FAX: Waiting for CONNECT");
    const std::int64_t end = Now() + kWaitForConnectMs;
    while (Now() < end) {
        if (!ReadResponse(kResponseLineSize))
            continue;
        if (s.connect)
            return kFaxPageReceived;
        if (s.hangup_code != -1)
            return kFaxHungUp;
        if (s.error)
            break;
    }
    return kFaxError;
}

int FaxReceiver::FailPage()
{
    Log("!FAX Error receiving page");
    ReadFaxFinalResponse();
    return kFaxError;
}

int FaxReceiver::ReceiveFaxPageData(pw::File& file)
{
    FaxResponseState& s = m_call.state;
    s.page_status = -1;
    s.end_of_page = -1;
    m_pending.clear();
    ps::ComClearBuffer(m_port, ps::kReceiveBuffer);
    ps::ComClearBuffer(m_port, ps::kTransmitBuffer);
    const bool carrier = ps::ComCarrier(m_port);
    if (!carrier)
        Log("FAX: Modem doesn't set DCD");
    const int idle_limit_ms = carrier ? kFaxIdleWithCarrierMs : kFaxIdleWithoutCarrierMs;
    (void)ps::ComWriteByteTimeout(m_port, kDc2, kStartWriteMs);

    const auto& reversal = BitReversal();
    std::array<std::uint8_t, kPageBufferSize> buffer{};
    std::size_t filled = 0;
    const auto flush = [&] {
        if (filled > 0 && file.Write(buffer.data(), filled) != pw::FileError::None)
            return false;
        filled = 0;
        ShowCount(s.received_bytes);
        return true;
    };
    std::array<std::uint8_t, kPageBufferSize> chunk{};
    bool after_dle = false;
    for (;;) {
        std::size_t got = 0;
        const int waiting = ps::ComRxCount(m_port);
        if (waiting > 0)
            got = ps::ComReadBlock(m_port, chunk.data(), std::min<std::size_t>(chunk.size(), waiting), 0);
        if (got == 0) {
            // Nothing waits: one byte within the limit of this state.
            if (!ps::ComReadByteTimeout(m_port, chunk[0], after_dle ? kAfterDleMs : idle_limit_ms)) {
                if (after_dle)
                    s.received_bytes = 0;
                return FailPage();
            }
            got = 1;
        }
        for (std::size_t i = 0; i < got; ++i) {
            std::uint8_t byte = chunk[i];
            if (!after_dle && byte == kDle) {
                after_dle = true;
                continue;
            }
            if (after_dle) {
                after_dle = false;
                if (byte == kEtx) {
                    m_pending.assign(reinterpret_cast<const char*>(chunk.data()) + i + 1, got - i - 1);
                    if (!flush())
                        return FailPage();
                    // What came after DLE ETX is the modem's response.
                    Log("FAX: Waiting for +FET/+FHNG");
                    int reads = 0;
                    while (s.end_of_page == -1) {
                        ReadFaxFinalResponse();
                        if (s.page_status == 0)
                            return kFaxError;
                        if (++reads > kFinalResponseReads || s.error)
                            return kFaxError;
                        if (s.hangup_code != -1)
                            return kFaxHungUp;
                    }
                    return kFaxPageReceived;
                }
            }
            if (s.received_bytes >= kFaxMaxPageBytes)
                return FailPage();
            buffer[filled++] = reversal[byte];
            ++s.received_bytes;
            if (filled == buffer.size() && !flush())
                return FailPage();
        }
    }
}

int FaxReceiver::ReceiveFaxPage(int index)
{
    Log("FAX: Start receiving page ...");
    std::string path;
    for (int n = index;; ++n) {
        if (n >= kLastPageName) {
            Log("FAX: ERROR: Couldn't create output file");
            return kFaxError;
        }
        char name[16];
        std::snprintf(name, sizeof name, "PAGE%04x.FAX", n);
        path = m_call.folder + name;
        if (!pw::PathExists(path))
            break;
    }
    if (const int start = WaitForFaxPageStart(); start != kFaxPageReceived)
        return start;
    pw::File file;
    if (file.Open(path, {pw::FileAccess::Write, pw::FileShare::Read, pw::FileDisposition::CreateAlways}) !=
        pw::FileError::None) {
        Log("FAX: ERROR Couldn't create output file <" + path + ">");
        return kFaxError;
    }
    if (index == 0) {
        Log("FAX: Connected with " + core::EscapeLogText(m_call.state.remote_id));
        m_call.pages.push_back(m_call.state.remote_id);
    }
    m_call.pages.push_back(path + "\t" + std::to_string(index));
    ShowFile(path);
    char line[32];
    std::snprintf(line, sizeof line, "Receiving page %02x as file <", index);
    Log(line + path + ">");
    const int result = ReceiveFaxPageData(file);
    file.Close();
    if (m_call.state.received_bytes > kFaxShortPageBytes) {
        Log(" FAX File received <" + path + "> (" + std::to_string(m_call.state.received_bytes) + "b)");
    } else {
        (void)pw::DeleteFile(path);
    }
    return result;
}

}  // namespace

std::string FaxFolderName(const std::string& base, const platform::win::LocalTime& start)
{
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* month = start.month >= 1 && start.month <= 12 ? kMonths[start.month - 1] : "Jan";
    char name[64];
    std::snprintf(name, sizeof name, "%d_%s_%02d/%02d_%02d_%02d/", start.day % 100, month, start.year % 100,
                  start.hour % 100, start.minute % 100, start.second % 100);
    return pw::JoinPath(base, name);
}

FaxCall ReceiveFaxPages(platform::serial::Port port, const platform::win::LocalTime& start)
{
    FaxCall call;
    call.folder = FaxFolderName(FaxBaseFolder(FaxSettingsCopy()), start);
    (void)pw::CreateDirectoryPath(call.folder);
    Log("Receiving incomming FAX:");
    (void)core::SetMailerStateText("Receiving FAX");
    FaxReceiver receiver(port, call);
    for (int index = 0;; ++index) {
        const int result = receiver.ReceiveFaxPage(index);
        if (result == kFaxPageReceived) {
            Log("FAX: Page received successfully");
            continue;
        }
        call.pages_received = index;
        if (result == kFaxHungUp) {
            Log("FAX: Received total " + std::to_string(index) + " pages");
            call.state.page_count = index;
            (void)core::SetMailerStateText("FAX: Received " + std::to_string(index) + " pages");
            call.result = kFaxHungUp;
        } else {
            Log("FAX: Error during transmission <" + std::to_string(result) + ">");
            call.state.page_count = index;
            call.failed_page = index;
            call.result = kFaxError;
        }
        break;
    }
    // A caller gone before the first page leaves no identification.
    if (call.pages.empty())
        call.pages.emplace_back();
    return call;
}

int ReceiveFax(platform::serial::Port port)
{
    FaxCall call = ReceiveFaxPages(port, pw::GetLocalTime());
    // A fax that failed on a later page still has its pages on disk: they get their notice too.
    if (call.result == kFaxHungUp || call.pages.size() > 1)
        WriteFaxNotice(call);
    ShowFile("");
    ShowCount(0);
    return call.result;
}

}  // namespace mailer
