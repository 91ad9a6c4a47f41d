// The subject list on its own, over a small area: the remembered position of a mail that was deleted while it
// was shown is the nearest mail after it that is not, else the nearest before it.
#include "reader/mainwnd/subject_list.h"

#include <gtest/gtest.h>

#include <set>

#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "tests/core/msgbase/base_fixture.h"

namespace {

namespace ui = platform::ui;

class SubjectListTest : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        const fixture::Area echo = fixture::MakeArea("RU.FIDO", "00000002");
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({echo}));
        std::vector<fixture::Mail> mails(5);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < mails.size(); ++i) {
            mails[i].from = "Petr";
            mails[i].to = "All";
            mails[i].subject = "Mail " + std::to_string(i);
            texts.push_back("text\r");
        }
        fixture::WriteMails(Base(), echo, mails, texts);
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        core::CurrentArea().area_index = kArea;
        core::EditorSettings editor;
        editor.struct_display = 0;
        editor.hide_deleted = 1;
        core::SetEditorSettings(editor);
    }
    void TearDown() override
    {
        core::SetEditorSettings(core::EditorSettings{});
        core::CurrentArea() = core::CurrentAreaState{};
        fixture::MsgBaseTest::TearDown();
    }
    void Fill(reader::SubjectList& list)
    {
        std::vector<core::MailHeader> headers;
        ASSERT_TRUE(core::DbReadAllHeaders(kArea, headers));
        reader::FillOptions options;
        options.filter_context.hide_deleted = true;
        list.Fill(std::move(headers), options);
    }
    static void Delete(int number)
    {
        core::MailHeader h;
        ASSERT_EQ(core::DbGetHdrByIndex(kArea, number, h), core::AREADB_OK);
        h.status |= core::kMailDeleted;
        ASSERT_EQ(core::DbSetHdrByIndex(kArea, number, h, true), core::AREADB_OK);
    }

    static constexpr int kArea = 2;
};

TEST_F(SubjectListTest, ADeletedMailIsRememberedByItsNearestNeighbourNotDeleted)
{
    struct Case
    {
        const char* what;
        std::set<int> deleted;  // header numbers deleted while the list shows all five
        int selected;           // the row (and header number) selected
        int remembered;         // the header number selected after the fill that hides them
    };
    const Case cases[] = {
        {"not deleted: itself", {}, 2, 2},
        {"deleted: the next one that is not", {2, 3}, 2, 4},
        {"deleted to the end: the one before", {3, 4}, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Dialog window(reader::CMainReaderDlg::Template());
        reader::SubjectList list(window);
        list.Attach();
        Fill(list);
        ASSERT_EQ(list.Count(), 5);
        for (const int number : c.deleted)
            Delete(number);
        ASSERT_TRUE(list.SelectRow(c.selected));
        list.SavePosition(0);
        Fill(list);
        EXPECT_EQ(list.Count(), 5 - static_cast<int>(c.deleted.size()));
        ASSERT_TRUE(list.RestorePosition(0));
        EXPECT_EQ(list.HeaderNumber(list.CurrentRow()), c.remembered);
        EXPECT_FALSE(list.RestorePosition(0));  // the slot was emptied
        // Undo for the next case.
        for (const int number : c.deleted) {
            core::MailHeader h;
            ASSERT_EQ(core::DbGetHdrByIndex(kArea, number, h), core::AREADB_OK);
            h.status &= ~std::uint32_t{core::kMailDeleted};
            ASSERT_EQ(core::DbSetHdrByIndex(kArea, number, h, true), core::AREADB_OK);
        }
    }
}

}  // namespace
