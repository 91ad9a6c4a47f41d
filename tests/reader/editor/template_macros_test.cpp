// Header and footer templates: every macro, unknown letters, empty values and the quick-insert files.

#include "reader/editor/template_macros.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/settings/profile_settings.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "reader/editor/quick_insert.h"
#include "tests/reader/editor/editor_fixture.h"

namespace {

namespace ui = platform::ui;
using reader::ExpandTemplateMacros;

class Macros : public editor_test::EditorBaseTest
{
protected:
    void SetUp() override
    {
        editor_test::EditorBaseTest::SetUp();
        m_context.area_tag = "RU.FIDO";
        m_context.answered.date.Set("07 Dec 26  12:30:45");
        m_context.answered.from.Set("Ivan Ivanovich Petrov");
        m_context.answered.to.Set("Anna Sidorova");
        m_context.answered.origin = {2, 5020, 3, 0};
        m_context.answered.destination = {2, 5020, 1, 7};
        m_context.answered_subject = "About beer";
        m_context.to_field = "Anna Sidorova";
        m_context.address_field = "2:5020/3";
        m_context.now = fixture::I32At(std::vector<std::uint8_t>{0, 0x20, 0x4A, 0x6B}, 0);
    }
    reader::MacroContext m_context;
};

TEST_F(Macros, EveryLetter)
{
    char now_time[16];
    std::strftime(now_time, sizeof now_time, "%H:%M", std::localtime(&m_context.now));
    const std::string today = fixture::FidoDate(m_context.now).substr(0, 9);
    const struct
    {
        const char* tmpl;
        std::string expected;
    } cases[] = {
        {"%A|%D|%T", "RU.FIDO|07 Dec 26|12:30"},
        {"%d %t", today + " " + now_time},
        {"%F %f", "2:5020/1.7 2:5020/3"},
        {"%s|%S|%r|%R", "Ivan|Ivanovich Petrov|Anna|Sidorova"},
        {"Hello, %n %N (%Z)! %G", "Hello, Anna Sidorova (2:5020/3)! About beer"},
        {"100%", "100%"},
        {"%x%y", "%x%y"},  // unknown letters stay
        {"%%n", "%Anna"},  // the second '%' starts the macro
        {"%Ix", "x"},      // %I without a digit is empty
        {"a%Q/n", "a%Q/n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandTemplateMacros(c.tmpl, m_context), c.expected) << c.tmpl;
}

TEST_F(Macros, EmptyValuesTakeTheirMarksAlong)
{
    m_context.to_field = "Anna";
    EXPECT_EQ(ExpandTemplateMacros("Hi *%N*!", m_context), "Hi !");
    EXPECT_EQ(ExpandTemplateMacros("Hi _/%N#\\ you", m_context), "Hi  you");
    EXPECT_EQ(ExpandTemplateMacros("Hi *%n*!", m_context), "Hi *Anna*!");
    // a new mail: the answered mail's fields are empty, and so is its origin
    m_context.answered = {};
    m_context.answered_subject.clear();
    EXPECT_EQ(ExpandTemplateMacros("[%s]*%G*(%f)", m_context), "[]()");
}

TEST_F(Macros, RussianMonthNames)
{
    m_context.russian_months = true;
    const std::string expected = "07 " + platform::win::FromUtf8("дек", platform::win::CodePage::Cp1251) + " 26";
    const std::string got = ExpandTemplateMacros("%D", m_context);
    EXPECT_EQ(got.substr(0, 3), "07 ");
    EXPECT_TRUE(got.ends_with(" 26"));
    EXPECT_NE(got, "07 Dec 26");
}

TEST_F(Macros, QuickInsertFiles)
{
    const std::string dos = (m_dir / "dos.txt");
    const std::string win = (m_dir / "win.txt");
    std::ofstream(dos) << "one\r\n\x8E\xA4\xA8\xAD\r\n";  // "Один" in CP866
    std::ofstream(win) << "two\nthree\n";
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    reader::WriteQuickTextSetting(1, {dos, 0});
    reader::WriteQuickTextSetting(2, {win, 1});
    core::ProfileWriteString(core::ProfileSection::TextImport, "Alt3", win, false);  // no comma: DOS
    EXPECT_EQ(reader::ReadQuickTextSetting(3).charset, 0);
    EXPECT_EQ(ExpandTemplateMacros("<%I1>", m_context),
              "<one\r\n" + platform::win::FromUtf8("Один", platform::win::CodePage::Cp1251) + ">");
    EXPECT_EQ(ExpandTemplateMacros("<%I2>", m_context), "<two\r\nthree>");
    EXPECT_TRUE(ui::testing::BoxLog().empty());
    reader::WriteQuickTextSetting(4, {(m_dir / "missing.txt"), 0});
    EXPECT_EQ(ExpandTemplateMacros("<*%I4*>", m_context), "<>");
    ASSERT_EQ(ui::testing::BoxLog().size(), 1u);
    EXPECT_NE(ui::testing::BoxLog()[0].text.find("missing.txt"), std::string::npos);
    EXPECT_EQ(ExpandTemplateMacros("<%I5>", m_context), "<>");  // no file bound: nothing, no message
    EXPECT_EQ(ui::testing::BoxLog().size(), 1u);

    std::string text;
    std::ofstream(win) << std::string(90, 'a') << "\n" << std::string(90, 'b') << "\n";
    ASSERT_TRUE(reader::ReadQuickText({win, 1}, 150, text));
    EXPECT_EQ(text, std::string(90, 'a') + "\r\n");  // the second line would pass the limit
    platform::win::SetCodePages(platform::win::DefaultCodePages());
}

}  // namespace
