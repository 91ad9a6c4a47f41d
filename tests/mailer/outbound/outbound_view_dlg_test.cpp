// The two outbound viewers driven without a screen: which buttons a system's kinds allow, the editors they open,
// emptying an outbound, and the mail view deleting a mail and a packet.
#include "mailer/outbound/outbound_view_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/dialog_registry.h"
#include "mailer/outbound/outbound_mail_view_dlg.h"
#include "mailer/setup/mailer_dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "tests/mailer/outbound/outbound_tree.h"
#include "tests/mailproc/support/raw_packet.h"
#include "tests/support/dialog_script.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class OutboundViewDialogs : public outboundfix::OutboundTree
{
protected:
    void SetUp() override
    {
        OutboundTree::SetUp();
        fs::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
    }
    void TearDown() override
    {
        ui::testing::Reset();
        OutboundTree::TearDown();
    }
    void PutPacket(const std::string& path, const std::vector<std::string>& subjects)
    {
        std::vector<rawpkt::Message> mails;
        for (const std::string& subject : subjects) {
            rawpkt::Message m;
            m.subject = subject;
            m.text = "Text of " + subject + "\r";
            mails.push_back(m);
        }
        fs::create_directories(fs::path(path).parent_path());
        testsupport::WriteFileBytes(path, rawpkt::Packet({}, mails));
    }
};

TEST_F(OutboundViewDialogs, KindsChooseTheButtonsAndTheEditorsOpenOnTheSystem)
{
    using D = mailer::COutboundViewDlg;
    Put(Folder("2_999_1") + "/xfer.fls", "/files/a.zip\r\n");
    Put(Folder("2_999_2") + "/0000aaaa.tic");
    PutPacket(Folder("2_999_2") + "/0000aa01.pkt", {"One"});
    std::vector<std::string> edited;
    const core::DialogRegistration xfer(mailer::MailerDialogs(), mailer::kXferFilesEdit,
                                        [&](const core::DialogCall& call) {
                                            edited = call.texts;
                                            return 1;
                                        });
    ui::testing::QueueBoxAnswer(ui::kIdNo);
    ui::testing::QueueBoxAnswer(ui::kIdYes);
    D dialog(Outbound());
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        auto items = testsupport::ListItems(d, D::kSystems);
        ASSERT_EQ(items.size(), 2u);
        const int xfer_line = items[0].rfind("2_999_1\t", 0) == 0 ? 0 : 1;
        for (const int id : {D::kFileAttach, D::kMessages, D::kFileRequests, D::kTicFiles, D::kDeleteOutbound})
            EXPECT_FALSE(d.IsEnabled(id)) << id;  // nothing selected

        testsupport::SelectItem(d, D::kSystems, xfer_line);
        EXPECT_TRUE(d.IsEnabled(D::kFileAttach));
        EXPECT_FALSE(d.IsEnabled(D::kMessages));
        EXPECT_FALSE(d.IsEnabled(D::kFileRequests));
        EXPECT_FALSE(d.IsEnabled(D::kTicFiles));
        EXPECT_TRUE(d.IsEnabled(D::kDeleteOutbound));
        d.Click(D::kFileAttach);
        EXPECT_EQ(edited, std::vector<std::string>{Folder("2_999_1") + "/xfer.fls"});

        testsupport::SelectItem(d, D::kSystems, 1 - xfer_line);
        EXPECT_FALSE(d.IsEnabled(D::kFileAttach));
        EXPECT_TRUE(d.IsEnabled(D::kMessages));
        EXPECT_TRUE(d.IsEnabled(D::kTicFiles));
        d.Click(D::kDeleteOutbound);  // No
        EXPECT_EQ(testsupport::ListItems(d, D::kSystems).size(), 2u);
        d.Click(D::kDeleteOutbound);  // Yes
        items = testsupport::ListItems(d, D::kSystems);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].rfind("2_999_1\t", 0), 0u);
        d.Click(D::kExit);
    });
    EXPECT_FALSE(fs::exists(Folder("2_999_2")));  // emptied, then removed by the rescan
    EXPECT_TRUE(dialog.SelectedFolder().empty());
    const auto boxes = ui::testing::BoxLog();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find(Folder("2_999_2")), std::string::npos) << boxes[0].text;
}

TEST_F(OutboundViewDialogs, MailViewDeletesAMailThenThePacket)
{
    using D = mailer::COutboundMailViewDlg;
    const std::string folder = Folder("2_999_1");
    PutPacket(folder + "/0000aa01.pkt", {"One", "Two", "Three"});
    PutPacket(folder + "/0000aa02.pkt", {"Four"});
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // delete Two
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // delete the first packet
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // Four: the last mail takes its packet
    D dialog(folder);
    testsupport::RunScripted(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(testsupport::ListItems(d, D::kPackets), (std::vector<std::string>{"0000aa01.pkt", "0000aa02.pkt"}));
        auto mails = testsupport::ListItems(d, D::kMails);
        ASSERT_EQ(mails.size(), 3u);
        EXPECT_EQ(mails[0].rfind("Tester\tAll\tOne\t", 0), 0u) << mails[0];
        EXPECT_EQ(d.Text(D::kText), "Text of One\r\n");
        testsupport::SelectItem(d, D::kMails, 1);
        EXPECT_EQ(d.Text(D::kText), "Text of Two\r\n");
        d.Click(D::kDeleteMail);
        mails = testsupport::ListItems(d, D::kMails);
        ASSERT_EQ(mails.size(), 2u);
        EXPECT_NE(mails[1].find("\tThree\t"), std::string::npos);
        d.Click(D::kDeletePacket);
        EXPECT_EQ(testsupport::ListItems(d, D::kPackets), std::vector<std::string>{"0000aa02.pkt"});
        d.Click(D::kDeleteMail);
        EXPECT_TRUE(testsupport::ListItems(d, D::kPackets).empty());
        EXPECT_FALSE(d.IsEnabled(D::kDeleteMail));
        d.Click(D::kExit);
    });
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(ui::testing::BoxLog().size(), 3u);
}

}  // namespace
