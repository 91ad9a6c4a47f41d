#include "basetool/msg_buffer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basetool/tool_routines.h"
#include "platform/ui/testing.h"
#include "tests/basetool/tool_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace basetool;
namespace fs = std::filesystem;

class MsgBufferTest : public tooltest::ToolTest
{
protected:
    std::string BufferFile() const { return Paths().temp_folder + "/vesktool.tempbuf"; }

    // A vmf record of the subject and text, as the buffer stores it.
    static std::vector<std::uint8_t> Record(const std::string& subject, const std::string& text)
    {
        VmfHeader v{};
        vmf::PutText(v, vmf::kSubject, vmf::kSubjectChars, subject);
        v[vmf::kTextLength] = static_cast<std::uint8_t>(text.size());
        std::vector<std::uint8_t> r(v.begin(), v.end());
        r.insert(r.end(), text.begin(), text.end());
        return r;
    }

    static bool Add(TMSGBuffer& buffer, const std::string& subject, const std::string& text)
    {
        VmfHeader v{};
        vmf::PutText(v, vmf::kSubject, vmf::kSubjectChars, subject);
        v[vmf::kTextLength] = static_cast<std::uint8_t>(text.size());
        MemoryStream source(std::vector<std::uint8_t>(text.begin(), text.end()));
        return buffer.AddVmf(v, source);
    }

    static std::string SubjectOf(TMSGBuffer& buffer)
    {
        MesPrefix p;
        if (!buffer.ReadHeader(p))
            return "(none)";
        return std::string(reinterpret_cast<const char*>(&p[40]));
    }

    static std::string TextOf(TMSGBuffer& buffer)
    {
        MemoryStream out;
        if (!buffer.CopyText(out))
            return "(none)";
        return std::string(out.Bytes().begin(), out.Bytes().end());
    }
};

TEST_F(MsgBufferTest, RecordsAreSelectedByTheirPlace)
{
    TMSGBuffer buffer;
    ASSERT_TRUE(buffer.Create());
    EXPECT_EQ(buffer.FileName(), BufferFile());
    ASSERT_TRUE(Add(buffer, "first", "one"));
    ASSERT_TRUE(Add(buffer, "empty", ""));  // a text of length 0: the next header follows at once
    ASSERT_TRUE(Add(buffer, "third", "three"));
    EXPECT_EQ(buffer.GetCount(), 3);
    std::vector<std::uint8_t> want = Record("first", "one");
    for (const auto& r : {Record("empty", ""), Record("third", "three")})
        want.insert(want.end(), r.begin(), r.end());
    EXPECT_EQ(testsupport::ReadFileBytes(BufferFile()), want);

    buffer.Select(2);
    EXPECT_EQ(SubjectOf(buffer), "third");
    EXPECT_EQ(TextOf(buffer), "three");
    buffer.Select(3);  // past the end: the selection stays
    buffer.Select(-1);
    EXPECT_EQ(buffer.Current(), 2);
    EXPECT_EQ(SubjectOf(buffer), "third");
    buffer.Select(1);
    EXPECT_EQ(SubjectOf(buffer), "empty");
    EXPECT_EQ(TextOf(buffer), "");
    buffer.Select(0);
    EXPECT_EQ(SubjectOf(buffer), "first");

    MemoryStream all;
    ASSERT_TRUE(buffer.CopyAll(all));
    EXPECT_EQ(all.Bytes(), want);

    ASSERT_TRUE(buffer.Clear());
    EXPECT_EQ(buffer.GetCount(), 0);
    ASSERT_TRUE(Add(buffer, "again", "x"));
    buffer.Select(0);
    EXPECT_EQ(SubjectOf(buffer), "again");
    buffer.Destroy();
    EXPECT_FALSE(fs::exists(BufferFile()));
    EXPECT_TRUE(tooltest::ShownBoxes().empty());
}

TEST_F(MsgBufferTest, AShortSourceLeavesNoPartOfItsRecord)
{
    TMSGBuffer buffer;
    ASSERT_TRUE(buffer.Create());
    ASSERT_TRUE(Add(buffer, "kept", "abc"));
    VmfHeader v{};
    v[vmf::kTextLength] = 10;
    MemoryStream short_source(std::vector<std::uint8_t>(4, 'x'));
    EXPECT_FALSE(buffer.AddVmf(v, short_source));
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"StreamReadError"});
    EXPECT_EQ(buffer.GetCount(), 1);
    EXPECT_EQ(testsupport::ReadFileBytes(BufferFile()), Record("kept", "abc"));
    // Records added later are found behind the first.
    ASSERT_TRUE(Add(buffer, "next", "de"));
    buffer.Select(1);
    EXPECT_EQ(TextOf(buffer), "de");
    buffer.Destroy();
}

// A run that did not end normally leaves its records: they are kept and counted, and an incomplete last one
// (its text cut off, or a length that runs past the end) is dropped.
TEST_F(MsgBufferTest, RecordsLeftByAFormerRunAreOfferedAgain)
{
    fs::create_directories(Paths().temp_folder);
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> tail;
        int count;
    };
    const std::vector<std::uint8_t> cut_text = [] {
        auto r = Record("cut", "abcdef");
        r.resize(r.size() - 2);
        return r;
    }();
    const std::vector<std::uint8_t> negative = [] {
        auto r = Record("negative", "");
        r[vmf::kTextLength] = r[vmf::kTextLength + 1] = r[vmf::kTextLength + 2] = r[vmf::kTextLength + 3] = 0xFF;
        return r;
    }();
    const Case cases[] = {
        {"whole", {}, 2},
        {"a text cut off", cut_text, 2},
        {"half a header", std::vector<std::uint8_t>(100, 7), 2},
        {"a negative length", negative, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ui::testing::ClearBoxLog();
        std::vector<std::uint8_t> file = Record("one", "1");
        for (const auto& part : {Record("two", "22"), c.tail})
            file.insert(file.end(), part.begin(), part.end());
        testsupport::WriteFileBytes(BufferFile(), file);
        TMSGBuffer buffer;
        ASSERT_TRUE(buffer.Create());
        EXPECT_EQ(buffer.GetCount(), c.count);
        EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"BufferLeftOver"});
        buffer.Select(1);
        EXPECT_EQ(TextOf(buffer), "22");
        ASSERT_TRUE(Add(buffer, "three", "333"));
        buffer.Select(2);
        EXPECT_EQ(SubjectOf(buffer), "three");
        buffer.Keep();  // ended without the close steps: kept for the next run
        EXPECT_TRUE(fs::exists(BufferFile()));
    }
    // An empty one is no left-over; kept empty, it goes.
    testsupport::WriteFileBytes(BufferFile(), {});
    platform::ui::testing::ClearBoxLog();
    TMSGBuffer buffer;
    ASSERT_TRUE(buffer.Create());
    EXPECT_TRUE(tooltest::ShownBoxes().empty());
    buffer.Keep();
    EXPECT_FALSE(fs::exists(BufferFile()));
}

TEST_F(MsgBufferTest, ASecondToolGetsABufferOfItsOwn)
{
    TMSGBuffer first, second;
    ASSERT_TRUE(first.Create());
    ASSERT_TRUE(Add(first, "first's", "1"));
    ASSERT_TRUE(second.Create());
    EXPECT_NE(second.FileName(), first.FileName());
    EXPECT_EQ(fs::path(second.FileName()).parent_path(), fs::path(Paths().temp_folder));
    EXPECT_EQ(second.GetCount(), 0);
    ASSERT_TRUE(Add(second, "second's", "2"));
    first.Select(0);
    EXPECT_EQ(SubjectOf(first), "first's");
    second.Destroy();
    EXPECT_FALSE(fs::exists(second.FileName()));
    first.Destroy();
    EXPECT_TRUE(tooltest::ShownBoxes().empty());
}

TEST_F(MsgBufferTest, ALinkUnderTheFixedNameIsNotFollowed)
{
    ASSERT_FALSE(GetTempDir().empty());
    testsupport::WriteFileText(m_dir / "victim", "keep");
    fs::create_symlink(m_dir / "victim", BufferFile());
    TMSGBuffer buffer;
    EXPECT_FALSE(buffer.Create());
    EXPECT_EQ(tooltest::ShownBoxes(), std::vector<std::string>{"CannotCreateFile"});
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "victim"), "keep");
    EXPECT_FALSE(Add(buffer, "x", "y"));
}

}  // namespace
