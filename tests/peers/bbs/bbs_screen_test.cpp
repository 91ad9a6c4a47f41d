// A shipped ANSI screen as a caller's terminal shows it: our side shows "logo" on one end of a socat pty pair,
// picocom in tmux (behind luit, which hands tmux each byte as one character) shows the other end, and the pane
// read back with its colours matches the sysop's console cell by cell, characters and colours.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/peers/support/peer_process.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using peertest::PeerProcess;

constexpr int kColumns = 80;
constexpr int kRows = 25;

std::string Bin(const std::string& name)
{
    return testsupport::BinaryDir() + "/bin/" + name;
}

// One cell of the pane: its character (as one byte, from luit's Latin-1), foreground 0-7 in ANSI order or -1
// for the default, bold, background 0-7 or -1.
struct PaneCell
{
    unsigned char ch = ' ';
    int fg = -1;
    bool bold = false;
    int bg = -1;
};

// The rows of `tmux capture-pane -e -p`: SGR sequences between UTF-8 characters.
std::vector<std::vector<PaneCell>> ParsePane(const std::string& text)
{
    std::vector<std::vector<PaneCell>> rows(1);
    PaneCell pen;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            rows.emplace_back();
            ++i;
        } else if (c == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < text.size() && text[end] != 'm')
                ++end;
            std::string codes = text.substr(i + 2, end - i - 2);
            for (std::size_t at = 0; at <= codes.size();) {
                const std::size_t semi = std::min(codes.find(';', at), codes.size());
                const int code = semi > at ? std::stoi(codes.substr(at, semi - at)) : 0;
                if (code == 0)
                    pen = PaneCell{};
                else if (code == 1)
                    pen.bold = true;
                else if (code == 22)
                    pen.bold = false;
                else if (code >= 30 && code <= 37)
                    pen.fg = code - 30;
                else if (code == 39)
                    pen.fg = -1;
                else if (code >= 40 && code <= 47)
                    pen.bg = code - 40;
                else if (code == 49)
                    pen.bg = -1;
                else if (code >= 90 && code <= 97) {
                    pen.fg = code - 90;
                    pen.bold = true;
                }
                at = semi + 1;
            }
            i = end + 1;
        } else {
            // UTF-8 of a Latin-1 character: one or two bytes.
            unsigned char byte = c;
            if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
                byte = static_cast<unsigned char>(((c & 0x1F) << 6) | (text[i + 1] & 0x3F));
                i += 2;
            } else {
                ++i;
            }
            PaneCell cell = pen;
            cell.ch = byte;
            rows.back().push_back(cell);
        }
    }
    return rows;
}

// Whether a process of the name holds the file open (socat holds both ends of its pair itself).
bool OpenedBy(const std::string& program, const std::string& path)
{
    std::error_code ec;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc", ec)) {
        // A process can end while it is looked at: its files then do not read.
        std::ifstream comm(process.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name != program)
            continue;
        std::error_code fd_ec;
        for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", fd_ec)) {
            std::error_code link_ec;
            if (fs::read_symlink(fd.path(), link_ec) == path)
                return true;
        }
    }
    return false;
}

// Polls until picocom opened the file, at most the time.
bool WaitUntilOpened(const std::string& path, int timeout_ms)
{
    for (int waited = 0; waited < timeout_ms; waited += 50) {
        if (OpenedBy("picocom", path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class BbsScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* peer : {"socat", "tmux", "picocom", "luit"})
            ASSERT_TRUE(testsupport::RequirePeer(peer));
        fs::create_directories(m_w / "us");
        testsupport::WriteFileText(m_w / "us/vesk.ini", "[Common]\r\nFirstName=Ann\r\nSecondName=Sysop\r\n");
        ASSERT_TRUE(m_socat.Start(
            {{"socat", "-d", "-d", "pty,raw,echo=0,link=" + (m_w / "ttyA"), "pty,raw,echo=0,link=" + (m_w / "ttyB")},
             "",
             m_w / "socat.log",
             {}}));
        ASSERT_TRUE(peertest::WaitForPath(m_w / "ttyA", 10000));
        ASSERT_TRUE(peertest::WaitForPath(m_w / "ttyB", 10000));
    }
    void TearDown() override
    {
        (void)Tmux({"kill-server"});
        m_ours.Stop();
        m_socat.Stop();
    }
    testsupport::RunResult Tmux(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"tmux", "-L", "vesk-bbs-" + std::to_string(::getpid()), "-f", "/dev/null"});
        return testsupport::RunPeer(args);
    }

    testsupport::TempDir m_w;
    PeerProcess m_socat;
    PeerProcess m_ours;
};

TEST_F(BbsScreen, TheStartScreenOnPicocomMatchesTheConsole)
{
    const std::string tty = fs::canonical(m_w / "ttyA").string();
    ASSERT_EQ(Tmux({"new-session", "-d", "-s", "caller", "-x", std::to_string(kColumns), "-y", std::to_string(kRows),
                    "luit -encoding ISO8859-1 -- picocom -b 38400 --quiet " + tty})
                  .exit_code,
              0);
    // The screen goes out once picocom holds the tty open.
    ASSERT_TRUE(WaitUntilOpened(tty, 10000));
    const std::string cells_file = m_w / "cells.bin";
    ASSERT_TRUE(m_ours.Start(
        {{Bin("bbs_tool"), "--data", m_w / "us", "--shipped", Bin("bbs"), "--show", "logo", "--cells", cells_file},
         fs::canonical(m_w / "ttyB").string(),
         m_w / "ours.log",
         {}}));
    int code = -1;
    ASSERT_TRUE(m_ours.Wait(30000, code));
    ASSERT_EQ(code, 0) << testsupport::ReadFileText(m_w / "ours.log");

    std::string pane;
    for (int i = 0; i < 100; ++i) {
        pane = Tmux({"capture-pane", "-e", "-p", "-t", "caller"}).output;
        if (pane.find("Mail and files") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(pane.find("Mail and files"), std::string::npos) << pane;
    const std::vector<std::vector<PaneCell>> rows = ParsePane(pane);
    const std::string cells = testsupport::ReadFileText(cells_file);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(kColumns * kRows * 2));
    // PC colour order to ANSI order.
    constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    int compared = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const unsigned char ch = static_cast<unsigned char>(cells[(row * kColumns + column) * 2]);
            const unsigned attribute = static_cast<unsigned char>(cells[(row * kColumns + column) * 2 + 1]);
            // The pane leaves out blanks at the end of a row.
            const PaneCell pane_cell =
                row < static_cast<int>(rows.size()) && column < static_cast<int>(rows[row].size()) ? rows[row][column]
                                                                                                   : PaneCell{};
            SCOPED_TRACE("row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1));
            EXPECT_EQ(pane_cell.ch, ch);
            const int bg = kAnsiOfPc[(attribute >> 4) & 7];
            EXPECT_EQ(pane_cell.bg < 0 ? 0 : pane_cell.bg, bg);
            if (ch != ' ') {
                EXPECT_EQ(pane_cell.fg < 0 ? 7 : pane_cell.fg, kAnsiOfPc[attribute & 7]);
                EXPECT_EQ(pane_cell.bold, (attribute & 8) != 0);
                ++compared;
            }
        }
    }
    // The box and its two lines of text.
    EXPECT_GT(compared, 150);
}

}  // namespace
