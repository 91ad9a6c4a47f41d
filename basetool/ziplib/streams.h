#pragma once
// The stream classes the library builds on: a seekable byte stream with read, write, seek and set-size, a stream
// over a file of the file layer and one over memory. The library's own streams (virtual memory, sliding window,
// bit bucket) derive from TStream too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "basetool/ziplib/runtime_errors.h"
#include "platform/win/file.h"

namespace basetool::ziplib {

// Seek origins.
constexpr int soFromBeginning = 0;
constexpr int soFromCurrent = 1;
constexpr int soFromEnd = 2;

// "Stream read error" and "Stream write error": a read or write that moved fewer bytes than asked.
class EReadError : public EFilerError
{
public:
    EReadError() : EFilerError("Stream read error") {}
};

class EWriteError : public EFilerError
{
public:
    EWriteError() : EFilerError("Stream write error") {}
};

class TStream
{
public:
    virtual ~TStream() = default;

    // Bytes moved, fewer at the end of the stream.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    // The new position.
    virtual std::int64_t Seek(std::int64_t offset, int origin) = 0;
    virtual void SetSize(std::int64_t size);
    virtual std::int64_t Size();

    std::int64_t Position() { return Seek(0, soFromCurrent); }
    void SetPosition(std::int64_t position) { (void)Seek(position, soFromBeginning); }
    // All of count or EReadError / EWriteError.
    void ReadBuffer(void* buffer, std::size_t count);
    void WriteBuffer(const void* buffer, std::size_t count);
    // Copies count bytes from the source's position on (all of it from 0 when count is 0); returns the count.
    std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

// Open modes of a file stream: an access and a share mode, or create.
constexpr std::uint16_t fmCreate = 0xFFFF;
constexpr std::uint16_t fmOpenRead = 0x0000;
constexpr std::uint16_t fmOpenWrite = 0x0001;
constexpr std::uint16_t fmOpenReadWrite = 0x0002;
constexpr std::uint16_t fmShareExclusive = 0x0010;
constexpr std::uint16_t fmShareDenyWrite = 0x0020;
constexpr std::uint16_t fmShareDenyRead = 0x0030;
constexpr std::uint16_t fmShareDenyNone = 0x0040;

class TFileStream : public TStream
{
public:
    // Opens or creates the file; EFOpenError or EFCreateError when it cannot.
    TFileStream(const std::string& name, std::uint16_t mode);

    std::size_t Read(void* buffer, std::size_t count) override;
    // A failed write raises EInOutError with the system's reason (a full disk and the like).
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, int origin) override;
    void SetSize(std::int64_t size) override;
    std::int64_t Size() override;

    const std::string& FileName() const { return m_name; }
    platform::win::File& Handle() { return m_file; }

private:
    std::string m_name;
    platform::win::File m_file;
};

class TMemoryStream : public TStream
{
public:
    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, int origin) override;
    void SetSize(std::int64_t size) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(m_bytes.size()); }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    void Clear();

private:
    std::vector<std::uint8_t> m_bytes;
    std::int64_t m_position = 0;
};

}  // namespace basetool::ziplib
