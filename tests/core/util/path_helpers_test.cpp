#include "core/util/path_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(MakePath, JoinsWithOneSeparatorAndKeepsCase)
{
    EXPECT_EQ(core::MakePath("c:\\in", "x.pkt"), "c:\\in/x.pkt");
    EXPECT_EQ(core::MakePath("c:\\in\\", "x.pkt"), "c:\\in\\x.pkt");
    EXPECT_EQ(core::MakePath("/home/Point/Vesk", "vesk.ini"), "/home/Point/Vesk/vesk.ini");
    EXPECT_EQ(core::MakePath("/home/Point/", "MsgBase"), "/home/Point/MsgBase");
    EXPECT_EQ(core::MakePath("", "vesk.ini"), "vesk.ini");
    EXPECT_EQ(core::MakePath("/in"), "/in/");
}

TEST(PathParts, Cases)
{
    struct Case
    {
        const char* path;
        const char* dir;
        const char* name;
    };
    const Case cases[] = {
        {"c:\\in\\x.pkt", "c:\\in", "x.pkt"},
        {"/home/p/x.pkt", "/home/p", "x.pkt"},
        {"c:file", "c:", "file"},  // drive and colon
        {"file", "", "file"},
        {"", "", ""},
        {"dir\\", "dir", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(core::GetDirPart(c.path), c.dir);
        EXPECT_EQ(core::GetFileNamePart(c.path), c.name);
    }
    EXPECT_EQ(core::GetProgramDirectory(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

TEST(MakeShortFileName, Cases)
{
    struct Case
    {
        const char* name;
        const char* want;
    };
    const Case cases[] = {
        {"archive.tar.gz", "archive.tgz"},  // a stem of 7 characters stays
        {"longfilename.html", "longf~me.htm"},
        {"x.tar.bz2", "x.tbz"},
        {"notes.desc", "notes.dsc"},
        {"my file.t t", "my_file.t_t"},  // blanks in stem and extension
        {"a.b.c", "a_b.c"},              // dots of the stem
        {"what?.*x", "what_._x"},
        {"README", "README"},
        {"verylongnamewithoutdot", "veryl~ot"},
        {"nodelist.12345", "nodelist.123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::MakeShortFileName(c.name), c.want);
    }
}

}  // namespace
