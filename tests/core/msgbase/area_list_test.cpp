// Loading and saving "areas.wwd": the load rules, the backups and the checks made before anything is rewritten.

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "platform/win/file.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

using fixture::Area;

Area MakeArea(const std::string& tag, const std::string& base_name)
{
    Area a;
    a.tag = tag;
    a.base_name = base_name;
    a.creation_time = 1000;
    return a;
}

std::vector<std::string> StoredTags(const std::vector<std::uint8_t>& list)
{
    std::vector<std::string> tags;
    for (std::size_t at = 0; at + 562 <= list.size(); at += 562)
        tags.push_back(fixture::TextAt(list, at + 141, 101));
    return tags;
}

class AreaList : public fixture::MsgBaseTest
{
protected:
    void Touch(const std::string& name) { testsupport::WriteFileText(BasePath(name), "x"); }
};

TEST_F(AreaList, LoadRulesTable)
{
    struct Case
    {
        const char* name;
        std::vector<Area> stored;
        std::vector<std::string> want_tags;
    };
    const Case cases[] = {
        {"sorted by bytes after the first two, auto-save last",
         {MakeArea("NETMAIL", "00000000"), MakeArea("LOCALMAIL", "00000001"), MakeArea("ASAVED:  AAA", "00000002"),
          MakeArea("ru.linux", "00000003"), MakeArea("RU.LINUX", "00000004"), MakeArea("ASAVED:  0", "00000005"),
          MakeArea("FIDO.TEST", "00000006")},
         {"NETMAIL", "LOCALMAIL", "FIDO.TEST", "RU.LINUX", "ru.linux", "ASAVED:  0", "ASAVED:  AAA"}},
        {"the first two never move",
         {MakeArea("ZZZ", "00000000"), MakeArea("YYY", "00000001"), MakeArea("AAA", "00000002")},
         {"ZZZ", "YYY", "AAA"}},
        {"deleted areas vanish and the rest moves up",
         {MakeArea("NETMAIL", "00000000"), MakeArea("LOCALMAIL", "00000001"), MakeArea("#GONE", "00000002"),
          MakeArea("B.AREA", "00000003"), MakeArea("#ALSO.GONE", "00000004"), MakeArea("A.AREA", "00000005")},
         {"NETMAIL", "LOCALMAIL", "A.AREA", "B.AREA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::DbCloseAreas();
        fixture::WriteAreaList(Base(), c.stored);
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        const auto stored = Bytes("areas.wwd");
        EXPECT_EQ(StoredTags(stored), c.want_tags);
        for (std::size_t i = 0; i < c.want_tags.size(); ++i) {
            core::AreaRecord r;
            ASSERT_EQ(core::DbGetAreaByIndex(static_cast<int>(i), r), core::AREADB_OK);
            EXPECT_EQ(r.index, static_cast<int>(i));
            EXPECT_EQ(r.sort_stamp, -1);
            EXPECT_EQ(fixture::I32At(stored, i * 562), static_cast<int>(i));
        }
    }
}

TEST_F(AreaList, DeletedAreaTakesOnlyItsOwnFiles)
{
    std::vector<Area> areas = {MakeArea("NETMAIL", "00000000"), MakeArea("LOCALMAIL", "00000001"),
                               MakeArea("#GONE", "00000002"),   MakeArea("#SHARED", "00000003"),
                               MakeArea("KEPT", "00000003"),    MakeArea("#DAMAGED", "0000000"),
                               MakeArea("#PATH", "../x")};
    fixture::WriteAreaList(Base(), areas);
    for (const char* f : {"00000002.hdr", "00000002.mes", "00000002.bak", "00000003.hdr", "00000003.mes", "0000000.hdr",
                          "00000020.hdr"})
        Touch(f);
    testsupport::WriteFileText(m_dir / "x.hdr", "outside");
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    EXPECT_FALSE(Exists("00000002.hdr"));
    EXPECT_FALSE(Exists("00000002.mes"));
    EXPECT_FALSE(Exists("00000002.bak"));
    EXPECT_TRUE(Exists("00000003.hdr"));  // a kept area uses the name
    EXPECT_TRUE(Exists("00000003.mes"));
    EXPECT_TRUE(Exists("0000000.hdr"));   // not an eight-digit name
    EXPECT_TRUE(Exists("00000020.hdr"));  // only the exact name
    EXPECT_TRUE(std::filesystem::exists(m_dir / "x.hdr"));
    EXPECT_EQ(StoredTags(Bytes("areas.wwd")), (std::vector<std::string>{"NETMAIL", "LOCALMAIL", "KEPT"}));
}

TEST_F(AreaList, LoadStampsCreationTimeAndClearsLocks)
{
    Area a = MakeArea("NETMAIL", "00000000");
    a.creation_time = 0;
    a.flags = 0x04 | 0x10 | 0x2000 | 0x02;
    Area b = MakeArea("LOCALMAIL", "00000001");
    fixture::WriteAreaList(Base(), {a, b});
    const auto before = std::time(nullptr);
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    const auto stored = Bytes("areas.wwd");
    EXPECT_GE(fixture::I32At(stored, 490), before);
    EXPECT_EQ(fixture::I32At(stored, 562 + 490), 1000);             // a set time stays
    EXPECT_EQ(fixture::U32At(stored, 8), 0x10u | 0x2000u | 0x02u);  // only the lock goes
    // The marker closes every record.
    for (std::size_t at : {std::size_t{546}, std::size_t{562 + 546}})
        EXPECT_EQ(fixture::U32At(stored, at), 0xAFFEAFFEu);
    EXPECT_EQ(fixture::U32At(stored, 554), 0x01020304u);
    EXPECT_EQ(fixture::U32At(stored, 558), 0x04030201u);
}

TEST_F(AreaList, FileShapes)
{
    // Empty file: an empty list, which the fixed areas then fill.
    testsupport::WriteFileBytes(BasePath("areas.wwd"), {});
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    int count = -1;
    ASSERT_EQ(core::DbGetAreaCount(count), core::AREADB_OK);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(1, r), core::AREADB_OK);
    EXPECT_EQ(r.tag.Get(), "LOCALMAIL");
    EXPECT_EQ(r.description.Get(), "Carbon Copies");
    EXPECT_TRUE(r.IsCarbonCopy());
    ASSERT_EQ(core::DbGetAreaByIndex(0, r), core::AREADB_OK);
    EXPECT_EQ(r.description.Get(), "Private Mails");
    EXPECT_EQ(r.base_name.Get(), "00000000");
    EXPECT_EQ(r.flags & 0x2000u, 0x2000u);

    // A trailing partial record is ignored (and gone after the rewrite).
    core::DbCloseAreas();
    auto list = Bytes("areas.wwd");
    list.resize(list.size() + 100, 0x77);
    testsupport::WriteFileBytes(BasePath("areas.wwd"), list);
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    ASSERT_EQ(core::DbGetAreaCount(count), core::AREADB_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Bytes("areas.wwd").size(), 2u * 562u);
}

TEST_F(AreaList, MissingFixedAreasTakeTheirRowsInOneSave)
{
    // A list that lost a fixed area (a crash between the two saves of a first start) gets it back, in its row.
    struct Case
    {
        std::vector<Area> stored;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {{}, {"NETMAIL", "LOCALMAIL"}},
        {{MakeArea("NETMAIL", "00000000")}, {"NETMAIL", "LOCALMAIL"}},
        {{MakeArea("LOCALMAIL", "00000000")}, {"NETMAIL", "LOCALMAIL"}},
        {{MakeArea("netmail", "00000000"), MakeArea("A.AREA", "00000001")}, {"netmail", "LOCALMAIL", "A.AREA"}},
        {{MakeArea("B.AREA", "00000003"), MakeArea("A.AREA", "00000005")},
         {"NETMAIL", "LOCALMAIL", "B.AREA", "A.AREA"}},
        {{MakeArea("NETMAIL", "00000000"), MakeArea("LOCALMAIL", "00000001"), MakeArea("A.AREA", "00000002")},
         {"NETMAIL", "LOCALMAIL", "A.AREA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want.size());
        core::DbCloseAreas();
        std::filesystem::remove_all(Base());
        std::filesystem::create_directories(Base());
        fixture::WriteAreaList(Base(), c.stored);
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        std::set<std::string> missing;
        for (const char* tag : {"NETMAIL", "LOCALMAIL"})
            if (std::none_of(c.stored.begin(), c.stored.end(),
                             [&](const Area& a) { return strcasecmp(a.tag.c_str(), tag) == 0; }))
                missing.insert(tag);
        ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
        EXPECT_EQ(StoredTags(Bytes("areas.wwd")), c.want);
        // No saved state of the list ever held one of the missing areas without the other.
        for (const char* name : {"areaswwd.bck/areas1.wwd", "areaswwd.bck/areas2.wwd", "areaswwd.bck/areas3.wwd",
                                 "areaswwd.bck/areas4.wwd"}) {
            if (!Exists(name))
                continue;
            const auto tags = StoredTags(Bytes(name));
            const auto held = std::count_if(missing.begin(), missing.end(), [&](const std::string& t) {
                return std::find(tags.begin(), tags.end(), t) != tags.end();
            });
            EXPECT_TRUE(held == 0 || held == static_cast<long>(missing.size())) << name;
        }
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            core::AreaRecord r;
            ASSERT_EQ(core::DbGetAreaByIndex(static_cast<int>(i), r), core::AREADB_OK);
            EXPECT_EQ(r.index, static_cast<int>(i));
            EXPECT_EQ(core::DbFindArea(r.tag.Get()), static_cast<int>(i));
            if (missing.count(r.tag.Get())) {
                EXPECT_EQ(r.IsCarbonCopy(), r.tag.Get() == "LOCALMAIL");
            }
        }
    }
}

TEST_F(AreaList, MissingFileIsCreatedOnlyWhenAsked)
{
    EXPECT_EQ(core::DbLoadAreas(false), core::AREADB_CANNOT_OPEN_AREAS);
    EXPECT_FALSE(Exists("areas.wwd"));
    ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
    EXPECT_TRUE(Exists("areas.wwd"));
    EXPECT_EQ(core::DbLoadAreas(true), core::AREADB_OK);  // a second load answers at once
}

TEST_F(AreaList, BadRecordSizeChangesNothingOnDisk)
{
    Area a = MakeArea("NETMAIL", "00000000");
    a.record_size = 561;
    fixture::WriteAreaList(Base(), {a, MakeArea("#GONE", "00000001")});
    Touch("00000001.hdr");
    const auto before = Bytes("areas.wwd");
    EXPECT_EQ(core::DbLoadAreas(false), core::AREADB_BAD_RECORD_SIZE);
    EXPECT_EQ(Bytes("areas.wwd"), before);
    EXPECT_TRUE(Exists("00000001.hdr"));
    EXPECT_FALSE(Exists("areaswwd.bck/areas1.wwd"));
}

TEST_F(AreaList, FiveSavesRotateFourBackups)
{
    fixture::WriteAreaList(Base(), {MakeArea("NETMAIL", "00000000"), MakeArea("LOCALMAIL", "00000001")});
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);  // save 1
    std::vector<std::vector<std::uint8_t>> states{Bytes("areas.wwd")};
    for (int i = 0; i < 4; ++i) {  // saves 2 to 5, each leaving a different list
        core::AreaRecord r;
        ASSERT_EQ(core::DbGetAreaByIndex(0, r), core::AREADB_OK);
        r.mail_limit = 100 + i;
        ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
        states.push_back(Bytes("areas.wwd"));
    }
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Bytes("areaswwd.bck/areas" + std::to_string(n) + ".wwd"), states[4 - n]);
    }
    EXPECT_FALSE(Exists("areaswwd.bck/areas5.wwd"));
}

TEST_F(AreaList, ThousandAndFirstAreaChangesNothingOnDisk)
{
    std::vector<Area> areas;
    for (int n = 0; n < 1000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%08d", n);
        areas.push_back(MakeArea(n == 0 ? "NETMAIL" : n == 1 ? "LOCALMAIL" : "AREA." + std::to_string(n), name));
    }
    fixture::WriteAreaList(Base(), areas);
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    std::set<std::string> before;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Base()))
        before.insert(e.path().string() + ":" +
                      std::to_string(e.is_regular_file() ? std::filesystem::file_size(e.path()) : 0));
    const auto list = Bytes("areas.wwd");
    const auto backup = Bytes("areaswwd.bck/areas1.wwd");

    core::AreaRecord r;
    r.tag.Set("ONE.TOO.MANY");
    int index = -1;
    EXPECT_EQ(core::DbAddArea(r, index, nullptr, false), core::AREADB_NO_FILE_NAME);
    int out = -1;
    EXPECT_EQ(core::DbGetAreaHandle("ANOTHER", out, true, nullptr), core::AREADB_NO_FILE_NAME);

    std::set<std::string> after;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Base()))
        after.insert(e.path().string() + ":" +
                     std::to_string(e.is_regular_file() ? std::filesystem::file_size(e.path()) : 0));
    EXPECT_EQ(after, before);
    EXPECT_EQ(Bytes("areas.wwd"), list);
    EXPECT_EQ(Bytes("areaswwd.bck/areas1.wwd"), backup);
    int count = 0;
    ASSERT_EQ(core::DbGetAreaCount(count), core::AREADB_OK);
    EXPECT_EQ(count, 1000);
}

TEST_F(AreaList, NewAreaTakesFirstFreeNameWithoutLeftoverFiles)
{
    // Files of 00000001 left behind by an area that is gone from the list: with any bytes in them they are never
    // inherited; empty ones (an area whose list was never saved) are taken again.
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> leftovers;  // name, contents
        const char* want;
    };
    const Case cases[] = {
        {{{"00000001.mes", "x"}}, "00000003"},
        {{{"00000001.hdr", ""}, {"00000001.mes", ""}}, "00000001"},
        {{{"00000001.hdr", ""}, {"00000001.mes", "x"}}, "00000003"},
        {{{"00000001.hd~", "x"}}, "00000003"},
        {{{"00000001.hdr", ""}, {"00000001.me~", ""}}, "00000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftovers.front().first + std::string(" ") + c.want);
        core::DbCloseAreas();
        std::filesystem::remove_all(Base());
        std::filesystem::create_directories(Base());
        fixture::WriteAreaList(Base(), {MakeArea("NETMAIL", "00000000"), MakeArea("LOCALMAIL", "00000002")});
        for (const auto& [name, contents] : c.leftovers)
            testsupport::WriteFileText(BasePath(name), contents);
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle("NEW.AREA", index, true, nullptr), core::AREADB_OK);
        core::AreaRecord r;
        ASSERT_EQ(core::DbGetAreaByIndex(index, r), core::AREADB_OK);
        EXPECT_EQ(r.base_name.Get(), c.want);
        EXPECT_EQ(r.index, 2);
        EXPECT_EQ(r.description.Get(), "Not available");
        EXPECT_TRUE(Exists(std::string(c.want) + ".hdr"));
        EXPECT_TRUE(Exists(std::string(c.want) + ".mes"));
        EXPECT_NE(r.hdr_handle, -1);
    }
}

TEST_F(AreaList, TagLookupIgnoresCaseAndTakesTheFirst)
{
    fixture::WriteAreaList(Base(), {MakeArea("NETMAIL", "00000000"), MakeArea("LOCALMAIL", "00000001"),
                                    MakeArea("RU.Linux", "00000002"), MakeArea("RU.LINUX", "00000003")});
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    // Sorted: "RU.LINUX" (00000003) before "RU.Linux" (00000002); the first match is the first in the list.
    core::AreaRecord r;
    EXPECT_EQ(core::DbFindArea("ru.linux", &r), 2);
    EXPECT_EQ(r.base_name.Get(), "00000003");
    EXPECT_EQ(core::DbFindArea("NO.SUCH"), -1);
    int index = -1;
    EXPECT_EQ(core::DbGetAreaHandle("no.such", index, false, nullptr), core::AREADB_NO_SUCH_AREA);

    r.tag.Set("RENAMED");
    ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    EXPECT_EQ(core::DbFindArea("ru.linux", &r), 3);  // the other one now
    EXPECT_EQ(core::DbFindArea("renamed"), 2);
    r.index = 99;
    EXPECT_EQ(core::DbUpdateArea(r), core::AREADB_AREA_NOT_FOUND);
}

TEST_F(AreaList, SnapshotRestoresTheListAndKeepsFilesOpen)
{
    fixture::WriteAreaList(Base(), {MakeArea("NETMAIL", "00000000"), MakeArea("LOCALMAIL", "00000001")});
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    ASSERT_EQ(core::DbOpenAreaFiles(1), core::AREADB_OK);
    ASSERT_TRUE(core::DbSaveAreaSnapshot());
    int index = -1;
    ASSERT_EQ(core::DbGetAreaHandle("TEMP.AREA", index, true, nullptr), core::AREADB_OK);
    ASSERT_TRUE(core::DbRestoreAreaSnapshot());
    int count = 0;
    ASSERT_EQ(core::DbGetAreaCount(count), core::AREADB_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(StoredTags(Bytes("areas.wwd")), (std::vector<std::string>{"NETMAIL", "LOCALMAIL"}));
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(1, r), core::AREADB_OK);
    EXPECT_NE(r.hdr_handle, -1);
    // The vanished area's files stay. Empty, they are taken by the next new area; once they hold a mail, its
    // name is never given again.
    EXPECT_TRUE(Exists("00000002.hdr"));
    ASSERT_EQ(core::DbGetAreaHandle("NEXT.AREA", index, true, nullptr), core::AREADB_OK);
    ASSERT_EQ(core::DbGetAreaByIndex(index, r), core::AREADB_OK);
    EXPECT_EQ(r.base_name.Get(), "00000002");
    ASSERT_TRUE(core::DbSaveAreaSnapshot());
    ASSERT_EQ(core::DbGetAreaHandle("MAIL.AREA", index, true, nullptr), core::AREADB_OK);
    core::MailHeader h;
    h.subject.Set("kept");
    ASSERT_EQ(core::DbAddMail(index, h, "text"), core::AREADB_OK);
    ASSERT_TRUE(core::DbRestoreAreaSnapshot());
    ASSERT_EQ(core::DbGetAreaHandle("LAST.AREA", index, true, nullptr), core::AREADB_OK);
    ASSERT_EQ(core::DbGetAreaByIndex(index, r), core::AREADB_OK);
    EXPECT_EQ(r.base_name.Get(), "00000004");
}

}  // namespace

namespace {

TEST_F(AreaList, OpenAreaFilesAdmitReadersOnly)
{
    fixture::WriteAreaList(Base(), {MakeArea("NETMAIL", "00000000"), MakeArea("LOCALMAIL", "00000001")});
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    ASSERT_EQ(core::DbOpenAreaFiles(0), core::AREADB_OK);
    namespace pw = platform::win;
    // A second station opens "00000000.hdr" without sharing to find out whether one runs already.
    pw::File probe;
    pw::OpenMode exclusive;
    exclusive.access = pw::FileAccess::ReadWrite;
    exclusive.share = pw::FileShare::None;
    exclusive.disposition = pw::FileDisposition::OpenExisting;
    EXPECT_EQ(probe.Open(BasePath("00000000.HDR"), exclusive), pw::FileError::SharingViolation);
    // The base tool may still read it.
    pw::File reader;
    pw::OpenMode read_only;
    EXPECT_EQ(reader.Open(BasePath("00000000.hdr"), read_only), pw::FileError::None);
    reader.Close();
    core::DbCloseAreaFiles();
    EXPECT_EQ(probe.Open(BasePath("00000000.hdr"), exclusive), pw::FileError::None);
}

}  // namespace

namespace {

TEST_F(AreaList, NewAreasTakeTheDefaults)
{
    // "areadef.cfg" written from its layout: group, mail limit, reception days, creation days, three rules, extra.
    std::vector<std::uint8_t> d(62, 0);
    const std::string group = "A.VERY.LONG.GROUP.NAME";
    std::copy(group.begin(), group.end(), d.begin());
    const std::int32_t values[] = {500, 60, 30, 1, 1, 1, 7};
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < 4; ++k)
            d[30 + 4 * i + k] = static_cast<std::uint8_t>(values[i] >> (8 * k));
    testsupport::WriteFileBytes(m_dir / "areadef.cfg", d);
    fixture::WriteAreaList(Base(), {MakeArea("NETMAIL", "00000000"), MakeArea("LOCALMAIL", "00000001")});
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);

    struct Case
    {
        const char* tag;
        bool search;
        const char* group;
        int rules;
        int carbon_copy;
        const char* description;
    };
    const Case cases[] = {
        {"PLAIN.ECHO", false, "A.VERY.LONG.GRO", 1, 0, "Not available"},
        {"ASAVED:  GLOBAL", false, "ASAVED", 0, 1, "Not available"},
        {"SEARCH.RESULT", true, "EX_SEARCH", 1, 0, "Results from a extended search"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        core::SetCreatingSearchResultArea(c.search);
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle(c.tag, index, true, nullptr), core::AREADB_OK);
        core::SetCreatingSearchResultArea(false);
        core::AreaRecord r;
        ASSERT_EQ(core::DbGetAreaByIndex(index, r), core::AREADB_OK);
        EXPECT_EQ(r.group.Get(), c.group);
        EXPECT_EQ(r.mail_limit, 500);
        EXPECT_EQ(r.reception_age_limit, 60);
        EXPECT_EQ(r.creation_age_limit, 30);
        EXPECT_EQ(r.extra_days_unread, 7);
        EXPECT_EQ(r.creation_age_rule, c.rules);
        EXPECT_EQ(r.reception_age_rule, c.rules);
        EXPECT_EQ(r.mail_limit_rule, c.rules);
        EXPECT_EQ(r.carbon_copy, c.carbon_copy);
        EXPECT_EQ(r.description.Get(), c.description);
    }
    // The area dialog supplies its own values: no defaults.
    core::AreaRecord own;
    own.tag.Set("OWN.VALUES");
    own.mail_limit = 3;
    own.group.Set("MINE");
    int index = -1;
    ASSERT_EQ(core::DbAddArea(own, index, "2:5020/1", true), core::AREADB_OK);
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(index, r), core::AREADB_OK);
    EXPECT_EQ(r.mail_limit, 3);
    EXPECT_EQ(r.group.Get(), "MINE");
    EXPECT_EQ(r.uplink.Get(), "2:5020/1");
}

}  // namespace
