// Several threads on one area: appenders, a counter, a reader and purges at the same time lose nothing.

#include <atomic>
#include <latch>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "core/msgbase/area_database.h"
#include "core/msgbase/area_purge.h"
#include "core/msgbase/mail_access.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

class Concurrency : public fixture::MsgBaseTest
{
};

TEST_F(Concurrency, AppendersCounterAndPurgeLoseNoMail)
{
    fixture::Area echo;
    echo.tag = "BUSY.AREA";
    echo.base_name = "00000002";
    fixture::WriteAreaList(Base(), fixture::WithFixedAreas({echo}));
    // Old deleted mails that the purges take away meanwhile.
    std::vector<fixture::Mail> old(50);
    std::vector<std::string> old_texts(50, "deleted long ago");
    for (auto& m : old) {
        m.subject = "old";
        m.status = 0x01;
    }
    fixture::WriteMails(Base(), echo, old, old_texts);
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);

    constexpr int kPerWriter = 400;
    std::latch start(4);
    std::atomic<int> writers_left{2};
    std::atomic<int> failures{0};
    std::atomic<int> purges{0};

    auto writer = [&](int id) {
        start.arrive_and_wait();
        for (int i = 0; i < kPerWriter; ++i) {
            core::MailHeader h;
            const std::string name = std::to_string(id) + "-" + std::to_string(i);
            h.subject.Set(name);
            h.date.Set("07 Dec 26  12:30:00");
            if (core::DbAddMail(2, h, "text of " + name + std::string(static_cast<std::size_t>(i % 97), '.')) !=
                core::AREADB_OK)
                ++failures;
        }
        --writers_left;
    };
    auto counter = [&] {
        start.arrive_and_wait();
        int last_new = 0;
        while (writers_left > 0) {
            std::vector<core::MailHeader> all;
            if (!core::DbReadAllHeaders(2, all)) {
                ++failures;
                continue;
            }
            // Texts are checked at the end: headers read before a purge point into the old text file, which is
            // why the reader locks the area it shows and the purge job leaves locked areas alone.
            int fresh = 0;
            for (const auto& h : all) {
                if (h.subject.Get() == "old")
                    continue;
                ++fresh;
                if (h.record_size != 238 || h.text_length < 9)
                    ++failures;
            }
            if (fresh < last_new)  // a mail that was there must stay there
                ++failures;
            last_new = fresh;
            int total = 0, read = 0;
            if (core::DbCountMails(2, total, read) != core::AREADB_OK)
                ++failures;
        }
    };
    auto purger = [&] {
        start.arrive_and_wait();
        do {
            if (core::DbPurgeArea(2) != core::AREADB_OK)
                ++failures;
            ++purges;
        } while (writers_left > 0);
    };
    std::thread a(writer, 1), b(writer, 2), c(counter), d(purger);
    a.join();
    b.join();
    c.join();
    d.join();
    EXPECT_EQ(failures, 0);
    EXPECT_GE(purges, 1);
    ASSERT_EQ(core::DbPurgeArea(2), core::AREADB_OK);

    std::vector<core::MailHeader> all;
    ASSERT_TRUE(core::DbReadAllHeaders(2, all));
    ASSERT_EQ(all.size(), 2u * kPerWriter);
    std::set<std::string> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].index, static_cast<int>(i));
        std::string text;
        ASSERT_EQ(core::DbGetMailText(2, all[i], text), core::AREADB_OK);
        EXPECT_TRUE(text.starts_with("text of " + all[i].subject.Get())) << i;
        names.insert(all[i].subject.Get());
    }
    EXPECT_EQ(names.size(), 2u * kPerWriter);
    // Each writer's mails are in the order it wrote them.
    int next[3] = {0, 0, 0};
    for (const auto& h : all) {
        const std::string s = h.subject.Get();
        const int id = s[0] - '0';
        EXPECT_EQ(s, std::to_string(id) + "-" + std::to_string(next[id]));
        ++next[id];
    }
}

}  // namespace
