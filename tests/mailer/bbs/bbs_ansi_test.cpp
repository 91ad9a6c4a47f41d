// Text files with escape sequences shown on the sysop's console: what the ANSI parser does with each sequence,
// and what reaches the caller.
#include "mailer/bbs/ansi_parser.h"

#include <gtest/gtest.h>

#include "mailer/bbs/bbs_show_file.h"
#include "tests/mailer/bbs/bbs_station.h"

namespace {

using mailer::BbsTerminal;

class BbsAnsiTest : public bbstest::BbsStation
{
protected:
    void SetUp() override
    {
        BbsStation::SetUp();
        m_state.language = "ENGLISH";
        m_state.user.full_name = "Ann Tester";
        ScriptCaller({}, false);
        m_terminal = std::make_unique<BbsTerminal>(kPort, m_console, m_state, m_clock);
    }
    void TearDown() override
    {
        mailer::AnsiForgetTerminals();
        BbsStation::TearDown();
    }
    // Shows the bytes as the text file "T" on a fresh console with the cursor at the place given (from 0).
    void Show(const std::string& bytes, int column = 0, int row = 0)
    {
        WriteBase("BBS/ENGLISH/T.ANS", bytes);
        m_console.Clear();
        m_console.SetAttribute(0x07);
        m_console.SetCursor(column, row);
        mailer::BbsShowFile(*m_terminal, "T");
    }
    char At(int column, int row) { return static_cast<char>(m_console.Cell(column, row).ch); }
    std::uint16_t AttributeAt(int column, int row) { return m_console.Cell(column, row).attribute; }

    mailer::BbsConsole m_console;
    mailer::BbsSessionState m_state;
    bbstest::ManualClock m_clock;
    std::unique_ptr<BbsTerminal> m_terminal;
};

TEST_F(BbsAnsiTest, ClearingSequences)
{
    for (const char* clear : {"\x1b[2J", "\x1b[J"}) {
        Show(std::string("abcdef\r\nsecond") + clear + "x");
        EXPECT_EQ(m_console.RowText(0), "x" + std::string(79, ' ')) << clear;
        EXPECT_EQ(m_console.RowText(1), std::string(80, ' ')) << clear;
    }
    Show("abcdef\r\nsecond\x1b[1;3H\x1b[K");
    EXPECT_EQ(m_console.RowText(0).substr(0, 6), "ab    ");
    EXPECT_EQ(m_console.RowText(1).substr(0, 6), "second");
}

TEST_F(BbsAnsiTest, ColoursAndCursorPositions)
{
    Show("\x1b[1;33;44mY\x1b[0mn");
    EXPECT_EQ(At(0, 0), 'Y');
    EXPECT_EQ(AttributeAt(0, 0), 0x1E);
    EXPECT_EQ(AttributeAt(1, 0), 0x07);
    // Only two digits of a number are read; positions beyond the screen are clamped.
    Show("\x1b[100;5HZ");
    EXPECT_EQ(At(4, 9), 'Z');
    Show("\x1b[99;99HQ");
    EXPECT_EQ(At(79, 24), 'Q');
    // Moves, saved and restored positions.
    Show("\x1b[5;10H\x1b[sA\x1b[2B\x1b[3CB\x1b[uC");
    EXPECT_EQ(At(9, 4), 'C');
    EXPECT_EQ(At(13, 6), 'B');
}

TEST_F(BbsAnsiTest, WhatIsNoSequenceIsShownAndWhatIsTooLongIsDropped)
{
    // An ESC without '[' is dropped, the letter shown.
    Show("\x1bXy");
    EXPECT_EQ(m_console.RowText(0).substr(0, 3), "Xy ");
    // 18 parameter characters are taken, a 19th makes the sequence unsupported: its final is swallowed.
    Show("\x1b[31;1;1;1;1;1;1;1;1mR");
    EXPECT_EQ(At(0, 0), 'R');
    EXPECT_EQ(AttributeAt(0, 0), 0x0C);
    Show("\x1b[31;1;1;1;1;1;1;1;11mR");
    EXPECT_EQ(At(0, 0), 'R');
    EXPECT_EQ(AttributeAt(0, 0), 0x07);
    // "~" macros work in files, "^" codes do not.
    Show("~N ^[FE");
    EXPECT_EQ(m_console.RowText(0).substr(0, 16), "Ann Tester ^[FE ");
}

TEST_F(BbsAnsiTest, ACursorPositionRequestIsAnsweredOnTheLine)
{
    const std::size_t before = HeardRaw().size();
    Show("\x1b[6n", 6, 2);
    // Ours answers row 3, column 7, once, when the sequence is complete; the sequence's own bytes go to the
    // caller around it.
    std::string heard = HeardRaw().substr(before);
    const std::string reply = "\x1b[3;7R";
    const std::size_t at = heard.find(reply);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(at, heard.rfind(reply));
    EXPECT_EQ(heard.erase(at, reply.size()), "\x1b[6n");
}

TEST_F(BbsAnsiTest, WithoutAnsiTheSequencesReachNeitherSide)
{
    m_state.ansi = false;
    WriteBase("BBS/ENGLISH/T.ASC", "a\x1b[1;31mb\r\n");
    const std::size_t before = HeardRaw().size();
    m_console.Clear();
    mailer::BbsShowFile(*m_terminal, "T");
    EXPECT_EQ(HeardRaw().substr(before), "ab\r\n");
    EXPECT_EQ(m_console.RowText(0).substr(0, 3), "ab ");
    EXPECT_EQ(AttributeAt(1, 0), 0x07);
    // A missing file says so.
    mailer::BbsShowFile(*m_terminal, "MISSING");
    EXPECT_NE(Heard().find(">> Cannot find file "), std::string::npos);
}

}  // namespace
