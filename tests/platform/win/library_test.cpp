#include "platform/win/library.h"

#include <gtest/gtest.h>

#include "platform/win/file_system.h"

namespace {

namespace pw = platform::win;

TEST(SharedLibrary, LoadsOurLibraryBesideTheProgramByName)
{
    pw::SharedLibrary lib;
    ASSERT_TRUE(lib.Load("libvesk_test_plugin.so")) << lib.LastError();
    using Answer = int (*)(int);
    const auto answer = reinterpret_cast<Answer>(lib.Symbol("VeskTestAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(2), 44);
    EXPECT_EQ(lib.Symbol("NoSuchExport"), nullptr);
    lib.Free();
    EXPECT_EQ(lib.Symbol("VeskTestAnswer"), nullptr);

    ASSERT_TRUE(lib.Load(pw::ProgramDirectory() + "/LIBVESK_TEST_PLUGIN.SO"));  // a path, in any case
    EXPECT_FALSE(lib.Load("libno-such-library.so"));
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(lib.LastError().empty());
}

}  // namespace
