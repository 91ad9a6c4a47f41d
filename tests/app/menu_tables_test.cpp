// The menu bars, the accelerator table and the context menus against tables typed from the descriptions of the
// application's commands, the reader's keys and the right-click menus; the German bar's extra item and the
// Russian bar's missing one; the German subject-list menu with its English rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/config/config_list_ui.h"
#include "core/lang/ui_language.h"
#include "platform/win/code_page.h"
#include "reader/menus/context_menus.h"
#include "reader/menus/menu_bars.h"
#include "reader/menus/reader_accelerators.h"

namespace {

namespace ui = platform::ui;

struct MenuText
{
    int id;
    const char* text;      // before the TAB
    const char* shortcut;  // behind it; "" for none
};

// Every item of the bar, in its order, as the application's command table describes it (English).
const MenuText kEnglishItems[] = {
    // File
    {32808, "Select All", "Ctrl-A"},
    {57634, "Copy selection to clipboard", "Ctrl-C"},
    {32809, "Copy mail to clipboard", "Ctrl-B"},
    {32830, "Save mail to file...", "Ctrl-S"},
    {32852, "Autosave mail ", "Alt-S"},
    {32933, "Autosave to specifc area...", ""},
    {32899, "Capture &sender address", ""},
    {32900, "Capture &receiver address", ""},
    {32831, "Print mail ", "Ctrl-P"},
    {32883, "Print Configuration...", ""},
    {32771, "Exit", "F10"},
    // Setup
    {32791, "My System", ""},
    {32795, "Boss Configuration", ""},
    {32794, "Packer Setup's", ""},
    {32837, "Additional Akas", ""},
    {32793, "Primary Modem Setup", ""},
    {32872, "Second Modem Setup", ""},
    {32864, "ISDN Configurations", ""},
    {32818, "Dialing Timeouts", ""},
    {32836, "Colors and sizes", ""},
    {32901, "Subject display adjustment", ""},
    {32777, "10 %", "Alt-1"},
    {32779, "20 %", "Alt-2"},
    {32780, "30 %", "Alt-3"},
    {32781, "40 %", "Alt-4"},
    {32782, "50 %", "Alt-5"},
    {32783, "60 %", "Alt-6"},
    {32784, "70 %", "Alt-7"},
    {32785, "80 %", "Alt-8"},
    {32786, "90 %", "Alt-9"},
    {32787, "100 % ", "Alt-0"},
    {32962, "Reset dialog box positions to default", ""},
    {32983, "Font for subjects list", ""},
    {33023, "Font for mailtext (ANSI)", ""},
    {33024, "Font for mailtext (OEM)", ""},
    {32932, "Font for mail editor", ""},
    {32973, "Font for labels", ""},
    {32974, "Font for fields", ""},
    {32810, "New mail template", ""},
    {32874, "Text import", ""},
    {32873, "Type replacement", ""},
    {33015, "Kludges proccessing", ""},
    {33016, "MailView Configuration", "Alt-E"},
    {32819, "Carbon copy strings", ""},
    {32849, "Trashcan &filter", ""},
    {32797, "Area Setup's ...", ""},
    {32796, "Nodelist Setup's ...", ""},
    {32912, "TIC echo Setup ...", ""},
    {32964, "Addressbook...", ""},
    {32897, "Output Options", ""},
    {32898, "Accessible elements", ""},
    {32802, "System Sounds...", ""},
    {33025, "Floating display setup...", ""},
    {32870, "Event Manager...", ""},
    {32833, "Logfile settings...", ""},
    {32923, "Cost-Calculation Setup...", ""},
    {32826, "Other configs ...", ""},
    // Mails
    {32863, "Create new mail", "Ins"},
    {32817, "Change current mail", "Ctrl-Enter"},
    {32850, "Answer as quote ", "Ctrl-Enter"},
    {32843, "Answer as netmail ", "Ctrl-N"},
    {32851, "Quote to another area", "Ctrl-Shift-Enter"},
    {32829, "Forward message...", "Alt-W"},
    {32846, "Crosspost message...", "Alt-C"},
    {33013, "Find ", "Ctrl-F"},
    {32926, "Find orginal of a carboncopy", "Ctrl-O"},
    {32979, "Extended Search", "Alt-F"},
    {32948, "Increasing", ""},
    {32949, "Decreasing", ""},
    {32950, "Increasing", ""},
    {32951, "Decreasing", ""},
    {32952, "Increasing", ""},
    {32953, "Decreasing", ""},
    {32956, "Increasing", ""},
    {32957, "Decreasing", ""},
    {32954, "Increasing", ""},
    {32955, "Decreasing", ""},
    {32958, "Increasing", ""},
    {32959, "Decreasing", ""},
    {32838, "Filter for mail display ...   ", "Alt-Y"},
    {32877, "Autosave...", ""},
    {32938, "Autosave to specific area...", ""},
    {33014, "Save to one file...", ""},
    {32878, "Mark for deletion...", ""},
    {32879, "Mark as already read...", ""},
    {32882, "Never delete this messages...", ""},
    {32881, "Print mails...", ""},
    {32969, "Present Again current mail", "Ctrl-W"},
    {32839, "As read", "Ctrl-R"},
    {33017, "As deleted", ""},
    {32941, "In all areas as read", ""},
    {32911, "Toggle freeze status ", "Alt-K"},
    {32842, "Never purge this mail", "Alt-L"},
    {33022, "Mark current mail as deleted", "Del"},
    {1612, "Switch user mark", "Ctrl-M"},
    {32919, "Unmark all marked messages ", ""},
    {32916, "From selected mails", "Alt-U"},
    {32914, "Begin multiple selection", ""},
    {32915, "End multiple selection", ""},
    {32887, "For the current area", "Alt-D"},
    {32886, "For all areas", ""},
    {32884, "Toggle ROT13 display", ""},
    // Incoming calls
    {32889, "Times and devices ...", ""},
    {32891, "Nr of rings ...", ""},
    {32902, "Request paths", ""},
    {32903, "Magics", ""},
    {32928, "Fax Setup", ""},
    {32930, "Local Login", ""},
    {32936, "BBS Main Config", ""},
    {32935, "BBS User Group Setup", ""},
    {32937, "BBS User Config", ""},
    {32939, "BBS Area Config", ""},
    {33020, "Accept call (First modem)", ""},
    {33021, "Accept call (Second modem)", ""},
    {32904, "Remote monitor", ""},
    // Service
    {32844, "Rescan mails ", ""},
    {33008, "Start mailer Session", ""},
    {33009, "Start tosser", ""},
    {33011, "Start purging database", ""},
    {33010, "Nodelist compiler...", ""},
    {32812, "File Request ...", "Alt-R"},
    {32862, "Filerequest from current mail ...", ""},
    {32934, "Poll a foreign system...", ""},
    {32913, "Hatch a file...", ""},
    {32820, "From a echolist", ""},
    {33004, "Value Areafix netmail", ""},
    {32815, "Script Editor...", ""},
    {32857, "Start script 1", ""},
    {32858, "Start script 2", ""},
    {32859, "Start script 3", ""},
    {32860, "Start script 4", ""},
    {32997, "Start script 5", ""},
    {32876, "Execute any script", ""},
    {32841, "Abort current script ", ""},
    {32875, "Abort current event", ""},
    {32918, "Start WWW-Browser", ""},
    // Window
    {32977, "Mailer status window ", "Ctrl-1"},
    {32978, "Tosser status window", "Ctrl-2"},
    {32976, "Purger status window", "Ctrl-3"},
    {32980, "Nodelist compiler", "Ctrl-4"},
    {32981, "Left side toolbar", "Alt-B"},
    {32961, "Floating toolbar", ""},
    {32847, "View Outbound", "Alt-O"},
    {32970, "Present again", ""},
    {32832, "View Logfiles", "Alt-P"},
    {32927, "In/out call-history", ""},
    {32822, "Area Traffic Info", ""},
    {32924, "Cost Analyze", ""},
    {32828, "Address Info", "Alt-I"},
    // ?
    {33002, "Help me ...", "F1"},
    {33012, "Main screen", ""},
    {33001, "Info about FIDONET", ""},
    {33003, "FIDO Language", ""},
    {33019, "Dictionary", ""},
    {32827, "About", ""},
};

std::vector<const ui::MenuItem*> Leaves(const std::vector<ui::MenuItem>& items)
{
    std::vector<const ui::MenuItem*> out;
    for (const ui::MenuItem& item : items) {
        if (!item.items.empty()) {
            const auto inner = Leaves(item.items);
            out.insert(out.end(), inner.begin(), inner.end());
        } else if (!(item.flags & ui::menu_flag::Separator)) {
            out.push_back(&item);
        }
    }
    return out;
}

class MenuTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::win::SetCodePages({platform::win::CodePage::Cp437, platform::win::CodePage::Cp1252});
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        platform::win::SetCodePages(platform::win::DefaultCodePages());
    }
};

TEST_F(MenuTables, TheEnglishBarHoldsEveryCommandWithItsTextAndShortcut)
{
    const ui::MenuTemplate bar = reader::MainMenuBar(core::kLangEnglish);
    EXPECT_EQ(bar.id, 129);
    std::vector<std::string> tops;
    for (const ui::MenuItem& top : bar.items)
        tops.push_back(top.text);
    EXPECT_EQ(tops, (std::vector<std::string>{"File", "Setup", "Mails", "Incoming calls", "Service", "Window", "?"}));
    const auto items = Leaves(bar.items);
    ASSERT_EQ(items.size(), std::size(kEnglishItems));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuText& want = kEnglishItems[i];
        SCOPED_TRACE(want.id);
        EXPECT_EQ(items[i]->id, want.id);
        EXPECT_EQ(items[i]->text, std::string(want.text) + (*want.shortcut ? std::string("\t") + want.shortcut : ""));
    }
}

TEST_F(MenuTables, TheGermanBarHasOneItemMoreAndTheRussianOneItemLess)
{
    const auto ids = [](int language) { return reader::MenuCommandIds(reader::MainMenuBar(language)); };
    std::vector<int> english = ids(core::kLangEnglish);
    std::vector<int> german = ids(core::kLangGerman);
    std::vector<int> russian = ids(core::kLangRussian);
    EXPECT_EQ(reader::MainMenuBar(core::kLangGerman).id, 130);
    EXPECT_EQ(reader::MainMenuBar(core::kLangRussian).id, 131);
    // German: "&Umlaut Konvertierung " between "Text &Makros" and "Kludges proccessing"; File ends with
    // "Vesk beenden".
    const auto at = std::find(german.begin(), german.end(), 32845);
    ASSERT_NE(at, german.end());
    EXPECT_EQ(*(at - 1), 32873);
    EXPECT_EQ(*(at + 1), 33015);
    german.erase(at);
    EXPECT_EQ(german, english);
    const ui::MenuTemplate german_bar = reader::MainMenuBar(core::kLangGerman);
    const auto items = Leaves(german_bar.items);
    const auto text = [&](int id) {
        for (const ui::MenuItem* item : items)
            if (item->id == id)
                return item->text;
        return std::string();
    };
    EXPECT_EQ(text(32845), "&Umlaut Konvertierung ");
    EXPECT_EQ(text(32873), "Text &Makros");
    EXPECT_EQ(text(32771), "Vesk beenden\tF10");
    std::vector<std::string> tops;
    for (const ui::MenuItem& top : reader::MainMenuBar(core::kLangGerman).items)
        tops.push_back(top.text);
    EXPECT_EQ(tops, (std::vector<std::string>{"Datei", "Einstellungen", "Nachrichten", "Anrufannahme", "Service",
                                              "Fenster", "?"}));
    // Russian: no "Info about FIDONET".
    english.erase(std::find(english.begin(), english.end(), 33001));
    EXPECT_EQ(russian, english);
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    tops.clear();
    for (const ui::MenuItem& top : reader::MainMenuBar(core::kLangRussian).items)
        tops.push_back(platform::win::ToUtf8(top.text, platform::win::CodePage::Cp1251));
    EXPECT_EQ(tops, (std::vector<std::string>{"Файл", "Настройка", "Почта", "Входящие", "Сервис", "Окно", "?"}));
}

TEST_F(MenuTables, TheAcceleratorsAreTheReadersKeysAndTheMenusShortcuts)
{
    namespace key = ui::key;
    constexpr unsigned A = ui::mod::Alt, C = ui::mod::Ctrl, S = ui::mod::Shift;
    // The reader's keys, then the shortcuts the menu items show.
    const std::vector<ui::Accelerator> want = {
        {key::Space, 0, 119},    {key::Add, 0, 120},      {key::Subtract, 0, 121},
        {key::Multiply, 0, 122}, {key::Left, A, 108},     {key::Right, A, 109},
        {key::Tab, 0, 1631},     {'A', A, 1631},          {key::Insert, 0, 1562},
        {key::Return, C, 1615},  {key::F10, 0, 1568},     {'T', A, 111},
        {'G', A, 132},           {'Q', A, 129},           {'X', C | A, 128},
        {'M', C, 1612},          {'T', C, 1171},          {'H', C, 1172},
        {'D', C, 1174},          {'I', A, 1049},          {'I', C, 1050},
        {'N', A, 1161},          {'V', A, 1173},          {'A', C, 32808},
        {'C', C, 57634},         {'B', C, 32809},         {'S', C, 32830},
        {'S', A, 32852},         {'P', C, 32831},         {'1', A, 32777},
        {'2', A, 32779},         {'3', A, 32780},         {'4', A, 32781},
        {'5', A, 32782},         {'6', A, 32783},         {'7', A, 32784},
        {'8', A, 32785},         {'9', A, 32786},         {'0', A, 32787},
        {'E', A, 33016},         {'N', C, 32843},         {key::Return, C | S, 32851},
        {'W', A, 32829},         {'C', A, 32846},         {'F', C, 33013},
        {'O', C, 32926},         {'F', A, 32979},         {'Y', A, 32838},
        {'W', C, 32969},         {'R', C, 32839},         {'K', A, 32911},
        {'L', A, 32842},         {key::Delete, 0, 33022}, {'U', A, 32916},
        {'D', A, 32887},         {'R', A, 32812},         {'1', C, 32977},
        {'2', C, 32978},         {'3', C, 32976},         {'4', C, 32980},
        {'B', A, 32981},         {'O', A, 32847},         {'P', A, 32832},
        {key::F1, 0, 33002},
    };
    const ui::AcceleratorTable& table = reader::ReaderAccelerators();
    ASSERT_EQ(table.size(), want.size());
    std::set<std::pair<int, unsigned>> keys;
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].command);
        EXPECT_EQ(table[i].key, want[i].key);
        EXPECT_EQ(table[i].mods, want[i].mods);
        EXPECT_EQ(table[i].command, want[i].command);
        EXPECT_TRUE(keys.insert({table[i].key, table[i].mods}).second) << "a key twice";
    }
}

TEST_F(MenuTables, TheContextMenusHoldTheirRowsInTheirOrder)
{
    using reader::ContextMenu;
    struct Rows
    {
        ContextMenu menu;
        std::vector<std::pair<unsigned, std::string>> rows;  // id and English text; id 0 with "-" a separator
    };
    const Rows cases[] = {
        {ContextMenu::SubjectList,
         {{32780, "30%  subjectview (Alt-3)"},
          {32787, "100% subjectview (Alt-0)"},
          {1051, "Last scale"},
          {0, "-"},
          {1631, "Areaselection (Alt-A,Tab)"},
          {1613, "Toggle structured display (Alt-T)"},
          {1178, "Find original of a carboncopy (Ctrl-O)"},
          {0, "-"},
          {1612, "Switch user mark for selected (Ctrl-M)"},
          {32839, "Mark all as read"},
          {1167, "Never delete this message"},
          {133, "Mark Selected as Deleted"},
          {33017, "Mark all as deleted"},
          {0, "-"},
          {33014, "Save to one file..."},
          {32938, "Autosave to specific area..."},
          {32916, "UU-decoding Selected Mail (Alt-U)"}}},
        {ContextMenu::MailText,
         {{57634, "Copy (Ctrl-C)"},
          {32933, "Autosave to specific area"},
          {0, "-"},
          {1570, "Quote mail (Ctrl-Enter)"},
          {32843, "Answer as Netmail (Ctrl-N)"},
          {32829, "Forward to Another Person (Alt-W)"},
          {0, "-"},
          {32916, "UU-decoding Selected Mail (Alt-U)"},
          {32862, "Request from this mail"},
          {32918, "Start www-browser"},
          {33004, "Value Areafix netmail"}}},
        {ContextMenu::HeaderFields,
         {{112, "Copy sender name"},
          {113, "Copy recipient name"},
          {114, "Copy subject to clipboard"},
          {0, "-"},
          {32899, "Take sender to addressbook"},
          {32900, "Take recipient to addressbook"},
          {0, "-"},
          {1049, "Sender info"},
          {1050, "Recipient info"}}},
        {ContextMenu::StatusLegend,
         {{0, "     Symbol description:"},
          {0, "x = Already read"},
          {0, "P = New mail"},
          {0, "S = Already scanned"},
          {0, "A = Never delete"},
          {0, "2 = Dupe mail"},
          {0, "F = Mail frozen"},
          {0, "B = Mail is answered"}}},
        {ContextMenu::EditorText,
         {{1316, "Paste"},
          {1317, "Copy"},
          {1315, "Cut"},
          {0, "-"},
          {135, "Import text"},
          {117, "Import binary data"},
          {1314, "Insert multimedia element"},
          {0, "-"},
          {125, "Search and replace"},
          {0, "-"},
          {126, "Rot13 En/Decrypt"},
          {0, "-"},
          {1321, "Find email address"},
          {1322, "Change address to receiver"}}},
        {ContextMenu::EditorRecipient, {{1318, "Paste"}}},
        {ContextMenu::EditorAddress, {{127, "Paste"}}},
        {ContextMenu::EditorSubject, {{134, "Paste"}}},
        {ContextMenu::AddressBook, {{1495, "Sort for Name"}, {1497, "Sort for Fido"}, {1496, "Sort for Comment"}}},
        {ContextMenu::NodelistPicker,
         {{1076, "Sort for Name"},
          {1147, "Sort for Adress"},
          {136, "Sort for Town"},
          {118, "Sort for BBSName"},
          {1149, "Sort for Phone"},
          {1151, "Sort for Flags"}}},
    };
    for (const Rows& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.menu));
        const ui::Menu menu = core::BuildPopupMenu(reader::ContextMenuList(c.menu), core::kLangEnglish);
        ASSERT_EQ(menu.Items().size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const ui::MenuItem& item = menu.Items()[i];
            if (c.rows[i].second == "-") {
                EXPECT_TRUE(item.flags & ui::menu_flag::Separator);
                continue;
            }
            EXPECT_EQ(static_cast<unsigned>(item.id), c.rows[i].first);
            EXPECT_EQ(item.text, c.rows[i].second);
        }
    }
}

TEST_F(MenuTables, TheGermanSubjectListMenuKeepsItsEnglishRowsAndTheRussianLegendItsCyrillicLetters)
{
    const ui::Menu german =
        core::BuildPopupMenu(reader::ContextMenuList(reader::ContextMenu::SubjectList), core::kLangGerman);
    const auto text = [](const ui::Menu& menu, int id) { return menu.Find(id) ? menu.Find(id)->text : std::string(); };
    EXPECT_EQ(text(german, 1612), "[G]Switch user mark for selected (Ctrl-M)");
    EXPECT_EQ(text(german, 32916), "UU-decoding Selected Mail (Alt-U)");
    EXPECT_EQ(text(german, 1167),
              platform::win::FromUtf8("Nachricht niemals löschen", platform::win::CodePage::Cp1252));
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    const ui::Menu legend =
        core::BuildPopupMenu(reader::ContextMenuList(reader::ContextMenu::StatusLegend), core::kLangRussian);
    std::vector<std::string> rows;
    for (const ui::MenuItem& item : legend.Items())
        rows.push_back(platform::win::ToUtf8(item.text, platform::win::CodePage::Cp1251));
    EXPECT_EQ(rows,
              (std::vector<std::string>{"  Условные обозначения:", "х - прочтено", "Р - новое", "S - отправленное",
                                        "А - неудаляемое", "2 - дубликат", "F - неотправляемое", "В - имеется ответ"}));
    // The letters х, Р, А and В are Cyrillic, not the Latin ones that look alike.
    EXPECT_EQ(static_cast<unsigned char>(legend.Items()[1].text[0]), 0xF5u);
    EXPECT_EQ(static_cast<unsigned char>(legend.Items()[2].text[0]), 0xD0u);
}

}  // namespace
