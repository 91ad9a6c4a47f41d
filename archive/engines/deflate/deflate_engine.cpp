#include "archive/engines/deflate/deflate_engine.h"

#include <cstring>
#include <memory>

#include "archive/engines/deflate/bit_writer.h"
#include "archive/engines/deflate/deflate_block.h"
#include "archive/engines/deflate/deflate_tables.h"

namespace archive::deflate {

namespace {

constexpr LevelConfig kLevels[10] = {
    {0, 0, 0, 0, false},                                                           // 0: not used by this encoder
    {4, 4, 8, 4, false},     {4, 5, 16, 8, false},       {4, 6, 32, 32, false},    // 1 to 3: greedy, the second value
    {4, 4, 16, 16, true},    {8, 16, 32, 32, true},      {8, 16, 128, 128, true},  // limits insertion; 4 to 9: lazy
    {8, 32, 128, 256, true}, {32, 128, 258, 1024, true}, {32, 258, 258, 4096, true},
};

// Two bytes as one word, in the machine's order: only compared for equality.
inline std::uint16_t Load16(const std::uint8_t* p)
{
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// "No position": a hash head or chain link of 0. Position 0 is therefore never a match source.
constexpr unsigned kNil = 0;

// All working state of one call: about 300 KB, held in one allocation private to the call.
class Compressor
{
public:
    Compressor(DeflateChannel& channel, DeflateJob& job)
        : m_channel(channel), m_job(job), m_config(job.config ? *job.config : ConfigOfLevel(job.level)),
          m_out(channel, job.compressed_size), m_block(m_out, job), m_total(job.bytes_to_read)
    {
    }

    DeflateOutcome Run();

private:
    bool Cancelled() const { return m_job.cancel && *m_job.cancel; }
    std::size_t Read(std::uint8_t* into, std::size_t room);
    void FillWindow();
    void Slide();
    void UpdateHash(std::uint8_t byte) { m_ins_h = ((m_ins_h << kHashShift) ^ byte) & kHashMask; }
    // Enters the string at pos into the hash chains; returns the previous head of its chain.
    unsigned InsertString(unsigned pos)
    {
        UpdateHash(m_window[pos + kMinMatch - 1]);
        const unsigned head = m_head[m_ins_h];
        m_prev[pos & kWindowMask] = static_cast<std::uint16_t>(head);
        m_head[m_ins_h] = static_cast<std::uint16_t>(pos);
        return head;
    }
    unsigned LongestMatch(unsigned cur_match);
    std::uint32_t FlushBlock(bool last);
    std::uint32_t DeflateGreedy();
    std::uint32_t DeflateLazy();

    DeflateChannel& m_channel;
    DeflateJob& m_job;
    const LevelConfig& m_config;
    BitWriter m_out;
    DeflateBlock m_block;

    std::uint8_t m_window[kWindowSize] = {};
    std::uint16_t m_head[kHashSize] = {};
    std::uint16_t m_prev[kWindowHalf] = {};

    unsigned m_ins_h = 0;
    unsigned m_strstart = 0;     // the position being coded
    unsigned m_lookahead = 0;    // valid bytes from m_strstart on
    unsigned m_match_start = 0;  // start of the longest match found
    unsigned m_prev_length = kMinMatch - 1;
    std::int64_t m_block_start = 0;  // where the current block began; negative once slid out of the window
    bool m_eof = false;
    bool m_cancelled = false;
    std::int64_t m_total = 0;  // the file's size, for progress
    std::int64_t m_done = 0;
};

// Reads no more than the file has left to give, so the data always matches the size recorded for it.
std::size_t Compressor::Read(std::uint8_t* into, std::size_t room)
{
    if (m_job.bytes_to_read <= 0)
        return 0;
    if (static_cast<std::int64_t>(room) > m_job.bytes_to_read)
        room = static_cast<std::size_t>(m_job.bytes_to_read);
    const std::size_t got = m_channel.ReadSource(into, room);
    if (got == 0)
        return 0;
    m_job.bytes_to_read -= static_cast<std::int64_t>(got);
    m_done += static_cast<std::int64_t>(got);
    m_channel.ReportProgress(m_done, m_total);
    return got;
}

// Moves the upper half of the window down, and the positions in the hash chains with it.
void Compressor::Slide()
{
    std::memcpy(m_window, m_window + kWindowHalf, kWindowHalf);
    m_match_start -= kWindowHalf;
    m_strstart -= kWindowHalf;
    m_block_start -= kWindowHalf;
    for (auto& h : m_head)
        h = static_cast<std::uint16_t>(h >= kWindowHalf ? h - kWindowHalf : kNil);
    for (auto& p : m_prev)
        p = static_cast<std::uint16_t>(p >= kWindowHalf ? p - kWindowHalf : kNil);
}

// Called whenever the lookahead is below kMinLookahead, also after the end of input, so that the window
// slides in time and a match search never reads past the window's end.
void Compressor::FillWindow()
{
    do {
        std::size_t more = kWindowSize - m_lookahead - m_strstart;
        if (m_strstart >= kWindowHalf + kMaxDistance) {
            Slide();
            more += kWindowHalf;
        }
        if (m_eof)
            return;
        const std::size_t n = Read(m_window + m_strstart + m_lookahead, more);
        if (n == 0)
            m_eof = true;
        else
            m_lookahead += static_cast<unsigned>(n);
    } while (m_lookahead < kMinLookahead && !m_eof);
}

// Walks the hash chain from cur_match for the longest match at m_strstart, no farther back than
// kMaxDistance and no longer than kMaxMatch. Sets m_match_start; returns the length found, which is at
// least the previous length (nothing better found).
unsigned Compressor::LongestMatch(unsigned cur_match)
{
    unsigned chain_length = m_config.max_chain;
    const std::uint8_t* const scan = m_window + m_strstart;
    unsigned best_len = m_prev_length;
    const unsigned limit = m_strstart > kMaxDistance ? m_strstart - kMaxDistance : kNil;
    if (m_prev_length >= m_config.good_length)
        chain_length >>= 2;
    // Nothing in the walk can set the cancel flag, so it is asked once for all of its entries.
    if (Cancelled()) {
        m_cancelled = true;
        return best_len;
    }
    // A candidate must agree at best_len - 1 and best_len (to be longer) and in its first two bytes; both
    // pairs are compared as 16-bit words.
    const std::uint16_t scan_start = Load16(scan);
    std::uint16_t scan_end = Load16(scan + best_len - 1);
    const std::uint16_t* const prev = m_prev;
    do {
        const std::uint8_t* const match = m_window + cur_match;
        if (Load16(match + best_len - 1) != scan_end || Load16(match) != scan_start)
            continue;

        // The first two bytes agree; compare the rest in runs of 8 bytes.
        unsigned len = 2;
        while (len < kMaxMatch) {
            std::uint64_t a = 0;
            std::uint64_t b = 0;
            std::memcpy(&a, scan + len, 8);
            std::memcpy(&b, match + len, 8);
            const std::uint64_t diff = a ^ b;
            if (diff != 0) {
                len += static_cast<unsigned>(__builtin_ctzll(diff)) / 8;  // bytes are little-endian in the word
                break;
            }
            len += 8;
        }
        if (len > kMaxMatch)
            len = kMaxMatch;

        if (len > best_len) {
            m_match_start = cur_match;
            best_len = len;
            if (len >= m_config.nice_length)
                break;
            scan_end = Load16(scan + best_len - 1);
        }
    } while ((cur_match = prev[cur_match & kWindowMask]) > limit && --chain_length != 0);
    return best_len;
}

std::uint32_t Compressor::FlushBlock(bool last)
{
    const std::uint8_t* bytes = m_block_start >= 0 ? m_window + m_block_start : nullptr;
    return m_block.Flush(bytes, static_cast<std::int64_t>(m_strstart) - m_block_start, last);
}

// Greedy levels: take the longest match at each position; insert the positions inside a match into the
// hash only when the match is no longer than the level's insertion limit.
std::uint32_t Compressor::DeflateGreedy()
{
    m_prev_length = kMinMatch - 1;
    while (m_lookahead != 0 && !m_cancelled) {
        const unsigned hash_head = InsertString(m_strstart);
        unsigned match_length = 0;
        if (hash_head != kNil && m_strstart - hash_head <= kMaxDistance) {
            match_length = LongestMatch(hash_head);
            if (match_length > m_lookahead)
                match_length = m_lookahead;
        }
        if (m_cancelled || Cancelled()) {
            m_cancelled = true;
            break;
        }

        bool flush = false;
        const std::int64_t covered = static_cast<std::int64_t>(m_strstart) - m_block_start;
        if (match_length >= kMinMatch) {
            flush = m_block.TallyMatch(m_strstart - m_match_start, match_length, covered);
            m_lookahead -= match_length;
            if (match_length <= m_config.max_lazy) {
                // Insert the strings inside the match too; a cancel is noted and ends the run after it.
                for (unsigned left = match_length - 1; left != 0; --left) {
                    ++m_strstart;
                    (void)InsertString(m_strstart);
                    if (Cancelled())
                        m_cancelled = true;
                }
                ++m_strstart;
            } else {
                // Jump over the match and prime the hash from the two bytes there.
                m_strstart += match_length;
                m_ins_h = m_window[m_strstart];
                UpdateHash(m_window[m_strstart + 1]);
            }
        } else {
            flush = m_block.TallyLiteral(m_window[m_strstart], covered);
            --m_lookahead;
            ++m_strstart;
        }
        if (flush) {
            (void)FlushBlock(false);
            m_block_start = m_strstart;
        }
        if (m_lookahead < kMinLookahead)
            FillWindow();
    }
    return FlushBlock(true);
}

// Lazy levels: a match is taken only when the match at the next position is not longer; otherwise the
// byte goes out as a literal and the longer match is tried.
std::uint32_t Compressor::DeflateLazy()
{
    bool match_available = false;
    unsigned match_length = kMinMatch - 1;
    while (m_lookahead != 0 && !m_cancelled) {
        if (Cancelled()) {
            m_cancelled = true;
            break;
        }
        const unsigned hash_head = InsertString(m_strstart);
        m_prev_length = match_length;
        const unsigned prev_match = m_match_start;
        match_length = kMinMatch - 1;
        if (hash_head != kNil && m_prev_length < m_config.max_lazy && m_strstart - hash_head <= kMaxDistance) {
            match_length = LongestMatch(hash_head);
            if (match_length > m_lookahead)
                match_length = m_lookahead;
            if (match_length == kMinMatch && m_strstart - m_match_start > kTooFar)
                match_length = kMinMatch - 1;
        }
        if (m_cancelled)
            break;

        const std::int64_t covered = static_cast<std::int64_t>(m_strstart) - m_block_start;
        if (m_prev_length >= kMinMatch && match_length <= m_prev_length) {
            const bool flush = m_block.TallyMatch(m_strstart - 1 - prev_match, m_prev_length, covered);
            // The match began one byte back; insert the strings inside it past the one inserted already.
            m_lookahead -= m_prev_length - 1;
            for (unsigned left = m_prev_length - 2; left != 0; --left) {
                ++m_strstart;
                (void)InsertString(m_strstart);
                if (Cancelled())
                    m_cancelled = true;
            }
            ++m_strstart;
            match_available = false;
            match_length = kMinMatch - 1;
            if (flush) {
                (void)FlushBlock(false);
                m_block_start = m_strstart;
            }
        } else if (match_available) {
            if (m_block.TallyLiteral(m_window[m_strstart - 1], covered)) {
                (void)FlushBlock(false);
                m_block_start = m_strstart;
            }
            ++m_strstart;
            --m_lookahead;
        } else {
            match_available = true;
            ++m_strstart;
            --m_lookahead;
        }
        if (m_lookahead < kMinLookahead)
            FillWindow();
    }
    if (match_available)
        (void)m_block.TallyLiteral(m_window[m_strstart - 1], static_cast<std::int64_t>(m_strstart) - m_block_start);
    return FlushBlock(true);
}

DeflateOutcome Compressor::Run()
{
    m_job.compressed_size = 0;
    const std::size_t first = Read(m_window, kWindowSize);
    if (first == 0) {
        m_eof = true;
        return {DeflateResult::Done, 0};
    }
    m_lookahead = static_cast<unsigned>(first);
    if (m_lookahead < kMinLookahead)
        FillWindow();
    m_ins_h = 0;
    UpdateHash(m_window[0]);
    UpdateHash(m_window[1]);

    const std::uint32_t length = m_config.lazy ? DeflateLazy() : DeflateGreedy();
    if (m_block.Faulted())
        return {DeflateResult::InternalFault, length};
    return {m_cancelled ? DeflateResult::Cancelled : DeflateResult::Done, length};
}

}  // namespace

const LevelConfig& ConfigOfLevel(int level)
{
    if (level < 1)
        level = 1;
    if (level > 9)
        level = 9;
    return kLevels[level];
}

}  // namespace archive::deflate

namespace archive {

DeflateOutcome DeflateFile(DeflateChannel& channel, DeflateJob& job)
{
    if (job.level < 1)
        job.level = 1;
    if (job.level > 9)
        job.level = 9;
    auto state = std::make_unique<deflate::Compressor>(channel, job);
    return state->Run();
}

}  // namespace archive
