#pragma once
// A message base with NETMAIL, LOCALMAIL and the echo area RU.FIDO, the message catalog and the window layer
// without a screen, for the tests of the editor's rooms.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/msgbase/area_database.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/temp_dir.h"

namespace editor_test {

constexpr int kEcho = 2;

class EditorBaseTest : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        platform::ui::InitializeUi(platform::ui::BackendKind::Headless);
        platform::ui::testing::Reset();
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({fixture::MakeArea("RU.FIDO", "00000002")}));
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    }
    void TearDown() override
    {
        platform::ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }
};

// The stored form of a text written with CR LF: its LFs dropped.
inline std::string Stored(std::string text)
{
    std::erase(text, '\n');
    return text;
}

}  // namespace editor_test
