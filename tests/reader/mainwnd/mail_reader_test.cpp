// The reading state on its own, over a small area: the deferred display of a mail stepped to with Ctrl held,
// also while the area selection dialog is open.
#include "reader/mainwnd/mail_reader.h"

#include <gtest/gtest.h>

#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/testing.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/mainwnd/main_window_services.h"
#include "reader/mainwnd/status_line.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

namespace ui = platform::ui;
namespace ctl = reader::ctl;

class MailReaderTest : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        const fixture::Area echo = fixture::MakeArea("RU.FIDO", "00000002");
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({echo}));
        std::vector<fixture::Mail> mails(3);
        for (std::size_t i = 0; i < mails.size(); ++i) {
            mails[i].from = "Petr";
            mails[i].to = "All";
            mails[i].subject = "Mail " + std::to_string(i);
        }
        fixture::WriteMails(Base(), echo, mails, {"zero\r", "one\r", "two\r"});
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        core::SetEditorSettings(core::EditorSettings{});
        reader::MainWindowServices services;
        services.tick_count = [this] { return m_now; };
        services.pause = [](int) {};
        services.select_area = [this](int) { return m_in_dialog(); };
        m_services = reader::ResolveServices(services);
    }
    void TearDown() override
    {
        ui::testing::Reset();
        core::CurrentArea() = core::CurrentAreaState{};
        fixture::MsgBaseTest::TearDown();
    }
    // A step to the next mail with Ctrl held, as the arrow key makes it.
    void CtrlStep(reader::MailReader& reader)
    {
        reader::MailReader::KeyModsScope ctrl(reader, ui::mod::Ctrl);
        ASSERT_TRUE(reader.Subjects().MoveSelection(1));
        reader.OnSelectionChanged();
    }

    std::uint64_t m_now = 1000;
    std::function<bool()> m_in_dialog = [] { return false; };
    reader::MainWindowServices m_services;
    ui::Dialog m_window{reader::CMainReaderDlg::Template()};
    reader::StatusLine m_status{m_window};
};

TEST_F(MailReaderTest, AMailSteppedToWithCtrlIsShownOnceTheStepsPause)
{
    reader::MailReader reader(m_window, m_status, m_services);
    reader.Attach();
    core::SetSubjectListPort(&reader);  // the caption comes back through it
    reader.SelectAreaByIndex(2);
    ASSERT_EQ(m_window.Text(ctl::kSubject), "Mail 0");
    EXPECT_EQ(m_window.Text(ctl::kAreaCaption), "RU.FIDO ()");

    CtrlStep(reader);
    EXPECT_EQ(m_window.Text(ctl::kSubject), "Mail 0");  // not yet
    m_now += 50;
    EXPECT_FALSE(reader.TakeDeferredDisplay());  // 50 ms are not more than 50
    m_now += 1;
    EXPECT_TRUE(reader.TakeDeferredDisplay());
    EXPECT_FALSE(reader.TakeDeferredDisplay());  // once
    reader.ShowSelectedNow();                    // what Enter does then
    EXPECT_EQ(m_window.Text(ctl::kSubject), "Mail 1");

    // Due while the area selection is open: pending, and due once the dialog has closed.
    CtrlStep(reader);
    m_in_dialog = [&] {
        EXPECT_TRUE(reader.AreaSelectionOpen());
        m_now += 100;
        EXPECT_FALSE(reader.TakeDeferredDisplay());
        EXPECT_EQ(reader.DeferralState(), 1);
        return false;  // nothing chosen
    };
    EXPECT_EQ(reader.SelectArea(0, 0), 0);
    EXPECT_FALSE(reader.AreaSelectionOpen());
    EXPECT_EQ(reader.DeferralState(), 2);
    EXPECT_TRUE(reader.TakeDeferredDisplay());
    EXPECT_EQ(reader.DeferralState(), 0);
    reader.ShowSelectedNow();
    EXPECT_EQ(m_window.Text(ctl::kSubject), "Mail 2");
    EXPECT_TRUE(ui::testing::BoxLog().empty());
    reader.ReleaseArea();
    EXPECT_EQ(core::DbLockArea(2, core::kLockAreaOperation), core::AREADB_OK);
}

}  // namespace
