#pragma once
// Records of variable length built front to back and read back with a bound: the writer appends little-endian
// integers and length-prefixed byte strings, the reader fails (and stays failed) on any read past the end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class ByteWriter
{
public:
    void U8(std::uint8_t v) { m_out.push_back(v); }
    void U16(std::uint16_t v) { Int(v, 2); }
    void U32(std::uint32_t v) { Int(v, 4); }
    void U64(std::uint64_t v) { Int(v, 8); }
    void Raw(std::span<const std::uint8_t> bytes) { m_out.insert(m_out.end(), bytes.begin(), bytes.end()); }
    void Raw(std::string_view text)
    {
        Raw(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    // A u32 length and the bytes.
    void Blob(std::span<const std::uint8_t> bytes)
    {
        U32(static_cast<std::uint32_t>(bytes.size()));
        Raw(bytes);
    }
    std::vector<std::uint8_t>& Bytes() { return m_out; }

private:
    void Int(std::uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            m_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> m_out;
};

class ByteCursor
{
public:
    explicit ByteCursor(std::span<const std::uint8_t> in) : m_in(in) {}

    bool U8(std::uint8_t& v) { return Int(v, 1); }
    bool U16(std::uint16_t& v) { return Int(v, 2); }
    bool U32(std::uint32_t& v) { return Int(v, 4); }
    bool U64(std::uint64_t& v) { return Int(v, 8); }
    bool Raw(std::size_t size, std::string& out)
    {
        if (!Take(size))
            return false;
        out.assign(reinterpret_cast<const char*>(m_in.data() + m_at - size), size);
        return true;
    }
    // A u32 length and the bytes; the length is checked against what is left before anything is allocated.
    bool Blob(std::vector<std::uint8_t>& out)
    {
        std::uint32_t size = 0;
        if (!U32(size) || !Take(size))
            return false;
        out.assign(m_in.begin() + static_cast<std::ptrdiff_t>(m_at - size),
                   m_in.begin() + static_cast<std::ptrdiff_t>(m_at));
        return true;
    }
    std::size_t Left() const { return m_failed ? 0 : m_in.size() - m_at; }
    bool Failed() const { return m_failed; }

private:
    bool Take(std::size_t size)
    {
        if (m_failed || size > m_in.size() - m_at) {
            m_failed = true;
            return false;
        }
        m_at += size;
        return true;
    }
    template <class T> bool Int(T& v, std::size_t bytes)
    {
        if (!Take(bytes))
            return false;
        std::uint64_t x = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            x |= static_cast<std::uint64_t>(m_in[m_at - bytes + i]) << (8 * i);
        v = static_cast<T>(x);
        return true;
    }

    std::span<const std::uint8_t> m_in;
    std::size_t m_at = 0;
    bool m_failed = false;
};

}  // namespace core
