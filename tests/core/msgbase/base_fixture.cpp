#include "tests/core/msgbase/base_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/msgbase/area_database.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"

namespace fixture {
namespace {

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
    b[at + 2] = (v >> 16) & 0xFF;
    b[at + 3] = (v >> 24) & 0xFF;
}

void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}

void PutText(std::vector<std::uint8_t>& b, std::size_t at, std::size_t width, const std::string& s)
{
    for (std::size_t i = 0; i < width; ++i)
        b[at + i] = i < s.size() && i + 1 < width ? static_cast<std::uint8_t>(s[i]) : 0;
}

const std::uint8_t kMarker[16] = {0xFE, 0xAF, 0xFE, 0xAF, 0xFE, 0xAF, 0xFE, 0xAF,
                                  0x04, 0x03, 0x02, 0x01, 0x01, 0x02, 0x03, 0x04};

void Append(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

Area MakeArea(const std::string& tag, const std::string& base_name)
{
    Area a;
    a.tag = tag;
    a.base_name = base_name;
    return a;
}

std::vector<Area> WithFixedAreas(const std::vector<Area>& more)
{
    std::vector<Area> all = {MakeArea("NETMAIL", "00000000"), MakeArea("LOCALMAIL", "00000001")};
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

std::vector<std::uint8_t> AreaBytes(const Area& a)
{
    std::vector<std::uint8_t> b(562, 0);
    Put32(b, 0, a.index);
    Put32(b, 4, a.record_size);
    Put32(b, 8, a.flags);
    PutText(b, 12, 129, a.description);
    PutText(b, 141, 101, a.tag);
    PutText(b, 242, 132, a.base_name);
    Put32(b, 374, 0xFFFFFFFF);
    Put32(b, 378, 0xFFFFFFFF);
    PutText(b, 382, 21, a.aka);
    PutText(b, 403, 31, a.uplink);
    PutText(b, 434, 16, a.group);
    Put32(b, 450, a.creation_age_limit);
    Put32(b, 454, a.reception_age_limit);
    Put32(b, 458, a.mail_limit);
    Put32(b, 462, a.creation_age_rule);
    Put32(b, 466, a.reception_age_rule);
    Put32(b, 470, a.mail_limit_rule);
    Put32(b, 474, a.total);
    Put32(b, 478, a.read);
    Put32(b, 482, a.carbon_copy);
    Put32(b, 486, a.extra_days_unread);
    Put32(b, 490, a.creation_time);
    Put32(b, 494, a.sort_stamp);
    for (std::size_t i = 498; i < 546; ++i)
        b[i] = a.reserved_fill;
    for (std::size_t i = 0; i < 16; ++i)
        b[546 + i] = kMarker[i];
    return b;
}

std::vector<std::uint8_t> MailBytes(const Mail& m)
{
    std::vector<std::uint8_t> b(238, 0);
    PutText(b, 0, 72, m.subject);
    PutText(b, 72, 20, m.date);
    PutText(b, 92, 36, m.to);
    PutText(b, 128, 36, m.from);
    Put32(b, 164, m.record_size);
    Put32(b, 168, m.status);
    Put32(b, 172, m.msgid);
    Put32(b, 176, m.received);
    Put32(b, 180, m.text_offset);
    Put32(b, 184, m.text_length);
    Put32(b, 188, m.index);
    Put16(b, 194, m.attributes);
    for (int i = 0; i < 4; ++i) {
        Put16(b, 198 + 2 * i, m.orig[i]);
        Put16(b, 206 + 2 * i, m.dest[i]);
    }
    Put32(b, 214, m.reply);
    Put32(b, 222, m.created);
    return b;
}

std::vector<std::uint8_t> TextRecordBytes(const std::string& tag, const Mail& m, const std::string& text)
{
    std::vector<std::uint8_t> b(278, 0);
    for (std::size_t i = 0; i < 16; ++i)
        b[i] = kMarker[i];
    Put32(b, 16, 1);
    PutText(b, 20, 20, tag.substr(0, 19));
    const auto header = MailBytes(m);
    std::copy(header.begin(), header.end(), b.begin() + 40);
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
    return b;
}

std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::int32_t>(U32At(b, at));
}

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::string TextAt(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t width)
{
    std::string s;
    for (std::size_t i = 0; i < width && b[at + i] != 0; ++i)
        s += static_cast<char>(b[at + i]);
    return s;
}

void WriteAreaList(const std::string& folder, const std::vector<Area>& areas)
{
    std::vector<std::uint8_t> all;
    for (const auto& a : areas) {
        const auto b = AreaBytes(a);
        all.insert(all.end(), b.begin(), b.end());
    }
    testsupport::WriteFileBytes(folder + "/areas.wwd", all);
}

void WriteMails(const std::string& folder, const Area& area, std::vector<Mail> mails,
                const std::vector<std::string>& texts)
{
    const std::string hdr = folder + "/" + area.base_name + ".hdr";
    const std::string mes = folder + "/" + area.base_name + ".mes";
    std::int32_t offset = std::filesystem::exists(mes) ? static_cast<std::int32_t>(std::filesystem::file_size(mes)) : 0;
    std::int32_t index =
        std::filesystem::exists(hdr) ? static_cast<std::int32_t>(std::filesystem::file_size(hdr) / 238) : 0;
    for (std::size_t i = 0; i < mails.size(); ++i) {
        Mail& m = mails[i];
        const std::string& text = texts.at(i);
        m.text_offset = offset;
        m.text_length = static_cast<std::int32_t>(text.size() + 1);
        m.index = index++;
        const auto record = TextRecordBytes(area.tag, m, text);
        Append(mes, record);
        Append(hdr, MailBytes(m));
        offset += static_cast<std::int32_t>(record.size());
    }
}

std::string FidoDate(std::int64_t time)
{
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    char out[32];
    std::snprintf(out, sizeof out, "%02d %s %02d  %02d:%02d:%02d", tm.tm_mday, months[tm.tm_mon], tm.tm_year % 100,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return out;
}

void MsgBaseTest::SetUp()
{
    core::DbCloseAreas();
    m_base = m_dir / "MsgBase";
    std::filesystem::create_directories(m_base);
    core::SetProfileFileName(m_dir / "vesk.ini");
    core::LoadBasePaths(m_dir.Str());
    char cwd[4096];
    m_old_cwd = getcwd(cwd, sizeof cwd) ? cwd : ".";
    ASSERT_EQ(chdir(m_dir.Str().c_str()), 0);
}

void MsgBaseTest::TearDown()
{
    core::DbCloseAreas();
    (void)chdir(m_old_cwd.c_str());
}

std::vector<std::uint8_t> MsgBaseTest::Bytes(const std::string& name) const
{
    return testsupport::ReadFileBytes(BasePath(name));
}

bool MsgBaseTest::Exists(const std::string& name) const
{
    return std::filesystem::exists(BasePath(name));
}

}  // namespace fixture
