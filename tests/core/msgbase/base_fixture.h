#pragma once
// A writer of message-base files for the tests, written from the byte layout alone (literal offsets) and sharing
// no code with the readers under test, and a test fixture that points the area database at a fresh folder.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace fixture {

struct Area
{
    std::string tag;
    std::string description;
    std::string base_name;  // "%08d"
    std::uint32_t flags = 0;
    std::int32_t record_size = 562;
    std::int32_t index = 0;
    std::string aka, uplink, group;
    std::int32_t creation_age_limit = 0, reception_age_limit = 0, mail_limit = 0;
    std::int32_t creation_age_rule = 0, reception_age_rule = 0, mail_limit_rule = 0;
    std::int32_t total = 0, read = 0, carbon_copy = 0, extra_days_unread = 0;
    std::int32_t creation_time = 0, sort_stamp = 0;
    std::uint8_t reserved_fill = 0;  // every byte of 498-545
};

struct Mail
{
    std::string subject, date, to, from;
    std::int32_t record_size = 238;
    std::uint32_t status = 0, msgid = 0;
    std::int32_t received = 0;
    std::int32_t text_offset = 0, text_length = 0, index = 0;
    std::uint16_t attributes = 0;
    std::uint16_t orig[4] = {0, 0, 0, 0}, dest[4] = {0, 0, 0, 0};
    std::uint32_t reply = 0;
    std::int32_t created = 0;
};

// An area with a tag and a base name; the two fixed areas NETMAIL ("00000000") and LOCALMAIL ("00000001")
// followed by the given ones.
Area MakeArea(const std::string& tag, const std::string& base_name);
std::vector<Area> WithFixedAreas(const std::vector<Area>& more = {});

std::vector<std::uint8_t> AreaBytes(const Area& a);
std::vector<std::uint8_t> MailBytes(const Mail& m);
// A text record: marker, 1, 20 bytes of tag, the header, the text and a zero byte.
std::vector<std::uint8_t> TextRecordBytes(const std::string& tag, const Mail& m, const std::string& text);

// Reads fields back from raw bytes at literal offsets.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at);
std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at);
std::string TextAt(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t width);

// "areas.wwd" of the areas, and their mails in "%s.hdr" and "%s.mes" (offsets and indexes filled in).
void WriteAreaList(const std::string& folder, const std::vector<Area>& areas);
void WriteMails(const std::string& folder, const Area& area, std::vector<Mail> mails,
                const std::vector<std::string>& texts);

// A FidoNet date text of a time, in local time.
std::string FidoDate(std::int64_t time);

// A fresh message base folder for each test; the area database is closed before and after.
class MsgBaseTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    std::string Base() const { return m_base; }
    std::string BasePath(const std::string& name) const { return m_base + "/" + name; }
    std::vector<std::uint8_t> Bytes(const std::string& name) const;
    bool Exists(const std::string& name) const;

    testsupport::TempDir m_dir;
    std::string m_base;
    std::string m_old_cwd;
};

}  // namespace fixture
