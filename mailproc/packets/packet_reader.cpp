#include "mailproc/packets/packet_reader.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "core/address/address_text.h"
#include "core/lang/ui_language.h"
#include "core/util/byte_fields.h"
#include "core/util/hex_number.h"

namespace mailproc {

namespace {

constexpr std::string_view kAreaPrefix = "AREA:";
constexpr std::uint16_t kPointNet = 0xFFFF;  // the origin net of a point's packet that names its net elsewhere

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Upper(text[i]) != Upper(prefix[i]))
            return false;
    return true;
}

// Numbers of an address as "%hu<sep>%hu<sep>...": reading stops at the first mismatch and only the numbers
// read are stored, as a scanner does. Leading blanks before each number are skipped; values wrap at 16 bits.
int ScanShorts(std::string_view text, std::string_view separators, std::uint16_t* const* outs, int count)
{
    std::size_t p = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (p >= text.size() || text[p] != separators[static_cast<std::size_t>(i - 1)])
                return i;
            ++p;
        }
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
            ++p;
        if (p >= text.size() || text[p] < '0' || text[p] > '9')
            return i;
        std::uint32_t v = 0;
        while (p < text.size() && text[p] >= '0' && text[p] <= '9')
            v = v * 10 + static_cast<std::uint32_t>(text[p++] - '0');
        *outs[i] = static_cast<std::uint16_t>(v);
    }
    return count;
}

// The first three blank-separated words of a line.
std::array<std::string_view, 3> ThreeWords(std::string_view line)
{
    std::array<std::string_view, 3> words{};
    std::size_t p = 0;
    for (auto& w : words) {
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
            ++p;
        const std::size_t start = p;
        while (p < line.size() && line[p] != ' ' && line[p] != '\t')
            ++p;
        w = line.substr(start, p - start);
    }
    return words;
}

void ApplyOrigin(std::string_view line, core::MailHeader& h)
{
    // The last word, or the one before it when the last begins with ')'.
    std::vector<std::string_view> words;
    std::size_t p = 0;
    while (p < line.size()) {
        while (p < line.size() && line[p] == ' ')
            ++p;
        const std::size_t start = p;
        while (p < line.size() && line[p] != ' ')
            ++p;
        if (p > start)
            words.push_back(line.substr(start, p - start));
    }
    if (words.empty())
        return;
    std::string word(words.back());
    if (word[0] == ')' && words.size() > 1)
        word = std::string(words[words.size() - 2]);
    if (!word.empty() && word.back() == ')')
        word.pop_back();
    if (!word.empty() && (word[0] < '0' || word[0] > '9'))
        word[0] = ' ';
    core::MailHeader::Address a{};
    std::uint16_t* outs[] = {&a.zone, &a.net, &a.node, &a.point};
    if (ScanShorts(word, ":/.", outs, 4) >= 3)
        h.origin = a;  // point 0 when only three numbers are found
}

void ApplyKludgeLine(std::string_view line, PacketMail& mail, bool origin_seen)
{
    core::MailHeader& h = mail.header;
    const auto w = ThreeWords(line.substr(1));
    if (w[0] == "INTL") {
        std::uint16_t* dest[] = {&h.destination.zone, &h.destination.net, &h.destination.node};
        std::uint16_t* orig[] = {&h.origin.zone, &h.origin.net, &h.origin.node};
        (void)ScanShorts(w[1], ":/", dest, 3);
        (void)ScanShorts(w[2], ":/", orig, 3);
    } else if (w[0] == "TOPT") {
        std::uint16_t* out[] = {&h.destination.point};
        (void)ScanShorts(w[1], "", out, 1);
    } else if (w[0] == "FMPT") {
        std::uint16_t* out[] = {&h.origin.point};
        (void)ScanShorts(w[1], "", out, 1);
    } else if (w[0] == "MSGID:") {
        if (origin_seen)
            return;
        (void)core::ScanHex(w[2], h.msgid_serial);
        std::string_view address = w[1].substr(0, w[1].find('@'));
        std::uint16_t* outs[] = {&h.origin.zone, &h.origin.net, &h.origin.node, &h.origin.point};
        (void)ScanShorts(address, ":/.", outs, 4);
    } else if (w[0] == "REPLY:") {
        (void)core::ScanHex(w[2], h.reply_serial);
    } else if (w[0] == "CHRS:") {
        if (StartsNoCase(w[1], "LATIN-1") && w[1].size() == 7)
            mail.latin1 = true;
    }
}

}  // namespace

std::string DamagedFieldName(PacketDamage damage)
{
    switch (damage) {
    case PacketDamage::BadToName: return core::LangText2("TONAME", "КОМУ");
    case PacketDamage::BadFromName: return core::LangText2("FROMNAME", "ОТ КОГО");
    case PacketDamage::BadSubject: return core::LangText2("SUBJECT", "ТЕМА");
    default: return "";
    }
}

void ApplyKludges(PacketMail& mail)
{
    std::string_view text = mail.text;
    bool origin_seen = false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos)
            break;  // only lines ended by CR are examined
        const std::string_view line = text.substr(start, cr - start);
        start = cr + 1;
        if (line.size() > kMaxKludgeLine || line.empty())
            continue;
        if (line[0] == '\x01') {
            ApplyKludgeLine(line, mail, origin_seen);
        } else if (StartsNoCase(line, " * Origin:")) {
            ApplyOrigin(line, mail.header);
            origin_seen = true;
        }
    }
}

bool PacketReader::ReadHeader()
{
    std::array<std::uint8_t, PacketHeader::kSize> bytes{};
    if (m_in.Read(bytes.data(), bytes.size()) < bytes.size()) {
        m_damage = PacketDamage::ShortHeader;
        return false;
    }
    (void)m_header.Read(bytes);
    if (m_header.version != PacketHeader::kVersion) {
        m_damage = PacketDamage::WrongVersion;
        m_refused = m_header.version;
        return false;
    }
    m_kind = DetectPacketKind(m_header);
    m_origin_zone = PacketOriginZone(m_header, m_kind);
    return true;
}

std::string PacketReader::OriginText() const
{
    // A point writing a 2+ header may put -1 into the origin net and its real net into the auxiliary net
    // (FSC-0048); the address is that of its boss then.
    std::uint16_t net = m_header.orig_net;
    const bool two_plus = (m_kind == PacketKind::Fsc39 || m_kind == PacketKind::Fsc48) && (m_header.capability & 1);
    if (net == kPointNet && two_plus && m_header.aux_net != 0)
        net = m_header.aux_net;
    return core::FormatFtnAddress(m_origin_zone, net, m_header.orig_node, 0);
}

PacketReader::Step PacketReader::Fail(PacketDamage damage)
{
    m_damage = damage;
    return Step::Damaged;
}

bool PacketReader::ReadString(std::size_t max, std::string& out, bool& got_nul)
{
    out.clear();
    got_nul = false;
    while (out.size() < max) {
        const int c = m_in.Get();
        if (c < 0)
            return false;
        if (c == 0) {
            got_nul = true;
            return true;
        }
        out.push_back(static_cast<char>(c));
    }
    return false;
}

bool PacketReader::ReadText(PacketMail& mail)
{
    std::string& text = mail.text;
    text.clear();
    // The AREA line of an echomail is not part of the text, so the limit counts from behind its CR. Until that
    // CR the line counts too, which bounds an AREA line that never ends.
    std::size_t counted_from = 0;
    bool first_line = true;
    // "AREA:" counts only as the very first five bytes: a line feed among them makes the mail a netmail.
    std::size_t raw = 0;
    bool area_possible = true;
    for (;;) {
        if (!first_line) {
            // Behind the first line the text comes in runs up to its NUL; at the limit the byte loop cuts it.
            const auto run = m_in.AppendText(text, kMaxKeptText - std::min(kMaxKeptText, text.size() - counted_from));
            if (run == ByteSource::TextRun::Nul)
                break;
            if (run == ByteSource::TextRun::End) {
                mail.ended_in_text = true;
                break;
            }
        }
        const int c = m_in.Get();
        if (c < 0) {
            mail.ended_in_text = true;
            break;
        }
        if (c == 0)
            break;
        if (raw < kAreaPrefix.size() && c == '\n')
            area_possible = false;
        ++raw;
        if (c == '\n')
            continue;
        if (text.size() - counted_from < kMaxKeptText) {
            text.push_back(static_cast<char>(c));
            if (first_line && (c == '\r' || text.size() == kAreaPrefix.size())) {
                const bool area_line = area_possible && StartsNoCase(text, kAreaPrefix);
                if (c == '\r' && area_line)
                    counted_from = text.size();
                first_line = area_line && c != '\r';
            }
            continue;
        }
        // One character too many: cut, mark, and pass over the rest up to the NUL.
        mail.cut_text = true;
        text.append(kTruncatedLine);
        for (;;) {
            const int skip = m_in.Get();
            if (skip < 0) {
                mail.ended_in_text = true;
                break;
            }
            if (skip == 0)
                break;
        }
        break;
    }
    return area_possible && StartsNoCase(text, kAreaPrefix);
}

PacketReader::Step PacketReader::Next(PacketMail& mail)
{
    mail = PacketMail{};
    std::array<std::uint8_t, kPackedFixedSize> fixed{};
    const std::size_t got = m_in.Read(fixed.data(), fixed.size());
    const std::uint16_t type = core::le::GetU16(fixed, 0);
    // The terminator ends the packet whatever follows it; so does the end of the file between messages.
    if (got == 0 || (got >= 2 && type == 0))
        return Step::End;
    if (got < 2)
        return Fail(PacketDamage::ShortMessage);
    if (type != 2) {
        m_refused = type;
        return Fail(PacketDamage::BadMessageType);
    }
    if (got < fixed.size())
        return Fail(PacketDamage::ShortMessage);

    core::MailHeader& h = mail.header;
    auto u16 = [&](std::size_t at) { return core::le::GetU16(fixed, at); };
    h.origin.node = u16(2);
    h.destination.node = u16(4);
    h.origin.net = u16(6);
    h.destination.net = u16(8);
    h.attributes = u16(10);
    h.origin.zone = m_origin_zone;
    h.destination.zone = m_origin_zone;
    h.origin.point = 0;

    // Date: up to and including its NUL, at most 20 bytes; a NUL before the 20th byte is reported, and the
    // next field starts behind it.
    std::string date;
    bool got_nul = false;
    if (!ReadString(kDateFieldBytes, date, got_nul) && date.size() < kDateFieldBytes)
        return Fail(PacketDamage::ShortMessage);
    if (got_nul && date.size() + 1 < kDateFieldBytes)
        mail.bad_date = true;
    h.date.Set(date.substr(0, 19));

    struct Field
    {
        std::size_t limit;  // characters allowed
        PacketDamage damage;
    };
    const Field fields[] = {{kMaxPackedName, PacketDamage::BadToName},
                            {kMaxPackedName, PacketDamage::BadFromName},
                            {kMaxPackedSubject, PacketDamage::BadSubject}};
    std::string values[3];
    for (int i = 0; i < 3; ++i) {
        if (!ReadString(kMaxFieldRead, values[i], got_nul))
            return Fail(got_nul || values[i].size() >= kMaxFieldRead ? fields[i].damage : PacketDamage::ShortMessage);
        if (values[i].size() > fields[i].limit) {
            if (!m_options.ignore_errors)
                return Fail(fields[i].damage);
            values[i].resize(fields[i].limit);
            mail.cut_fields.push_back(fields[i].damage);
        }
    }
    h.to.Set(values[0]);
    h.from.Set(values[1]);
    h.subject.Set(values[2]);

    // "AREA:" (any case) opens an echomail: the line up to CR is not part of the text and its first word is
    // the area tag. A text shorter than five bytes is a netmail text like any other.
    if (ReadText(mail)) {
        const std::size_t cr = mail.text.find('\r');
        const std::string_view line =
            std::string_view(mail.text).substr(5, cr == std::string::npos ? std::string::npos : cr - 5);
        std::size_t p = 0;
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t'))
            ++p;
        std::size_t e = p;
        while (e < line.size() && line[e] != ' ' && line[e] != '\t')
            ++e;
        mail.area_tag = std::string(line.substr(p, std::min(e - p, kMaxAreaTag)));
        mail.text.erase(0, cr == std::string::npos ? mail.text.size() : cr + 1);
    }
    ApplyKludges(mail);
    return Step::Mail;
}

}  // namespace mailproc
