#include "mailer/emsi/session_traces.h"

#include <mutex>
#include <string>

#include "core/logs/mailer_log.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

constexpr std::size_t kFlushAt = 16 * 1024;

class ByteTrace
{
public:
    explicit ByteTrace(const char* name) : m_name(name) {}

    void Add(const void* data, std::size_t length)
    {
        if (core::DiagnosticLevel() < kByteTraceLevel)
            return;
        std::lock_guard guard(m_lock);
        m_buffer.append(static_cast<const char*>(data), length);
        if (m_buffer.size() >= kFlushAt)
            FlushLocked();
    }
    void Flush()
    {
        std::lock_guard guard(m_lock);
        FlushLocked();
    }
    void Close()
    {
        std::lock_guard guard(m_lock);
        FlushLocked();
        m_file.Close();
    }
    void Delete()
    {
        std::lock_guard guard(m_lock);
        m_buffer.clear();
        m_file.Close();
        (void)platform::win::DeleteFile(Path());
    }

private:
    std::string Path() const { return core::MakePath(core::BasePath(), m_name); }

    void FlushLocked()
    {
        if (m_buffer.empty())
            return;
        if (!m_file.IsOpen()) {
            platform::win::OpenMode mode;
            mode.access = platform::win::FileAccess::Write;
            mode.disposition = platform::win::FileDisposition::OpenAlways;
            mode.append = true;
            mode.owner_only = true;
            if (m_file.Open(Path(), mode) != platform::win::FileError::None) {
                m_buffer.clear();  // a trace that cannot be written is not worth stopping the session for
                return;
            }
        }
        (void)m_file.Write(m_buffer);
        m_buffer.clear();
    }

    const char* m_name;
    std::mutex m_lock;
    std::string m_buffer;
    platform::win::File m_file;
};

ByteTrace& Received()
{
    static ByteTrace trace("mescomr.log");
    return trace;
}

ByteTrace& Sent()
{
    static ByteTrace trace("mescomw.log");
    return trace;
}

}  // namespace

void TraceReceivedByte(std::uint8_t byte)
{
    Received().Add(&byte, 1);
}

void TraceReceivedBlock(const void* data, std::size_t length)
{
    Received().Add(data, length);
}

void TraceSentByte(std::uint8_t byte)
{
    Sent().Add(&byte, 1);
}

void TraceSentBlock(const void* data, std::size_t length)
{
    Sent().Add(data, length);
}

void FlushByteTraces()
{
    Received().Flush();
    Sent().Flush();
}

void CloseByteTraces()
{
    Received().Close();
    Sent().Close();
}

void DeleteByteTraces()
{
    Received().Delete();
    Sent().Delete();
}

bool OpenEmsiTrace()
{
    if (core::DiagnosticLevel() <= 0)
        return false;
    // Made anew, so that it is created kept to the owner whatever an older copy allowed.
    const std::string path = core::MakePath(core::BasePath(), "lastemsi.out");
    core::CloseMailerDiagnosticsFile();
    (void)platform::win::DeleteFile(path);
    return core::OpenMailerDiagnosticsFile(path);
}

void CloseEmsiTrace()
{
    core::CloseMailerDiagnosticsFile();
}

void WriteEmsiTrace(std::string_view text)
{
    core::WriteMailerDiagnostics(text);
}

}  // namespace mailer
