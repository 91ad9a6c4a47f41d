#include "mailer/transfer/session_log.h"

#include <cstdarg>
#include <ctime>
#include <mutex>
#include <string>

#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailer/transfer/text_format.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr std::size_t kFlushAt = 32 * 1024;

class SessionLogFile
{
public:
    void Add(std::string_view text)
    {
        std::lock_guard guard(m_lock);
        const std::time_t now = std::time(nullptr);
        if (now != m_stamp_time) {
            std::tm t{};
            localtime_r(&now, &t);
            m_stamp = TextF("%02d.%02d.%04d %02d:%02d:%02d ", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour,
                            t.tm_min, t.tm_sec);
            m_stamp_time = now;
        }
        m_buffer += m_stamp;
        m_buffer += text;
        m_buffer += '\n';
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
        (void)pw::DeleteFile(core::MakePath(core::BasePath(), kSessionLogName));
    }

private:
    void FlushLocked()
    {
        if (m_buffer.empty())
            return;
        if (!m_file.IsOpen()) {
            pw::OpenMode mode;
            mode.access = pw::FileAccess::Write;
            mode.disposition = pw::FileDisposition::OpenAlways;
            mode.append = true;
            mode.owner_only = true;
            if (m_file.Open(core::MakePath(core::BasePath(), kSessionLogName), mode) != pw::FileError::None) {
                m_buffer.clear();  // a trace that cannot be written does not stop the session
                return;
            }
        }
        (void)m_file.Write(m_buffer);
        m_buffer.clear();
    }

    std::mutex m_lock;
    std::string m_buffer;
    std::string m_stamp;
    std::time_t m_stamp_time = -1;
    pw::File m_file;
};

SessionLogFile& Log()
{
    static SessionLogFile log;
    return log;
}

}  // namespace

void LogSession(std::string_view text)
{
    Log().Add(text);
}

void LogSessionF(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const std::string text = TextV(format, args);
    va_end(args);
    Log().Add(text);
}

void FlushSessionLog()
{
    Log().Flush();
}

void CloseSessionLog()
{
    Log().Close();
}

void DeleteSessionLog()
{
    Log().Delete();
}

}  // namespace mailer
