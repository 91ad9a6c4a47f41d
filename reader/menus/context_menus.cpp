// The context menus as data, in UTF-8; the texts are the program's own and stand byte for byte in the menus.
#include "reader/menus/context_menus.h"

#include "core/config/config_list_ui.h"
#include "core/lang/ui_language.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"

namespace reader {

namespace {

constexpr ContextRow kSeparator{0, "SEPARATOR", "SEPARATOR", "SEPARATOR"};

// clang-format off
constexpr ContextRow kSubjectList[] = {
    {32780, "30%  subjectview (Alt-3)", "30% Subjectdarstellung (Alt-3)", "Высота списка писем 30% (Alt-3)"},
    {32787, "100% subjectview (Alt-0)", "100% Subjectdarstellung (Alt-0)", "Высота списка писем 100% (Alt-0)"},
    {1051, "Last scale", "Zuletzt benutzte Skalierung", "Предыдущий размер списка"},
    kSeparator,
    {1631, "Areaselection (Alt-A,Tab)", "Area Auswahl (Alt-A,Tab)", "Выбор области (Alt-A,Tab)"},
    {1613, "Toggle structured display (Alt-T)", "Strukturierte Darstellung an/aus (Alt-T)",
     "Вывод цепочек обсуждения (Alt-T)"},
    {1178, "Find original of a carboncopy (Ctrl-O)", "Orginal einer CarbonCopy suchen (Ctrl-O)",
     "Найти оригинал данной копии (Ctrl-O)"},
    kSeparator,
    {1612, "Switch user mark for selected (Ctrl-M)", "[G]Switch user mark for selected (Ctrl-M)",
     "Переключить отметку выбранных (Ctrl-M)"},
    {32839, "Mark all as read", "Alle als gelesen markieren", "Пометить все, как прочтенные"},
    {1167, "Never delete this message", "Nachricht niemals löschen", "Пометить текущее, как неудаляемое"},
    {133, "Mark Selected as Deleted", "Zum Löschen markieren", "Пометить выбранные, как удаленные"},
    {33017, "Mark all as deleted", "Alle als gelöscht markieren", "Пометить все, как удаленные"},
    kSeparator,
    {33014, "Save to one file...", "Speichern in eine Datei...", "Сохранить в файл..."},
    {32938, "Autosave to specific area...", "Autosave in bestimmte Area...", "Сохранить в выбранную область..."},
    {32916, "UU-decoding Selected Mail (Alt-U)", "UU-decoding Selected Mail (Alt-U)",
     "UU-декодировать выбранные (Alt-U)"},
};

constexpr ContextRow kMailText[] = {
    {57634, "Copy (Ctrl-C)", "Kopiere Auswahl->Zwischenablage (Ctrl-C)", "Копировать выделение (Ctrl-C)"},
    {32933, "Autosave to specific area", "Autosave in bestimmte Area", "Сохранить в выбранную область"},
    kSeparator,
    {1570, "Quote mail (Ctrl-Enter)", "Nachricht beantworten (Ctrl-Enter)", "Ответить в этой области (Ctrl-Enter)"},
    {32843, "Answer as Netmail (Ctrl-N)", "Antworte als Netmail (Ctrl-N)", "Ответить нетмэйлом (Ctrl-N)"},
    {32829, "Forward to Another Person (Alt-W)", "Nachricht an andere Person weiterleiten (Alt-W)",
     "Переслать письмо (Alt-W)"},
    kSeparator,
    {32916, "UU-decoding Selected Mail (Alt-U)", "UU-decoding Selected Mail (Alt-U)",
     "UU-декодировать выбранные (Alt-U)"},
    {32862, "Request from this mail", "Dateien aus dieser Nachricht anfordern", "Запрос файлов из текущего письма"},
    {32918, "Start www-browser", "WWW-Browser starten", "Запустить WWW-браузер"},
    {33004, "Value Areafix netmail", "Areafix Netmail auswerten", "Подписка на выделенные конференции"},
};

constexpr ContextRow kHeaderFields[] = {
    {112, "Copy sender name", "Sender Name ins Clipboard übernehmen", "Копировать имя отправителя"},
    {113, "Copy recipient name", "Recipient Name ins Clipboard übernehmen", "Копировать имя получателя"},
    {114, "Copy subject to clipboard", "Subject ins Clipboard übernehmen", "Копировать тему письма"},
    kSeparator,
    {32899, "Take sender to addressbook", "Sender Adressübernahme ins Adressbuch",
     "Занести отправителя в адресную книгу"},
    {32900, "Take recipient to addressbook", "Recipient Adressübernahme ins Adressbuch",
     "Занести получателя в адресную книгу"},
    kSeparator,
    {1049, "Sender info", "Sender Adressinformation", "Информация об отправителе"},
    {1050, "Recipient info", "Recipient Adressinformation", "Информация о получателе"},
};

// The leading blanks belong to the texts; the Russian letters х, Р, А and В are Cyrillic.
constexpr ContextRow kStatusLegend[] = {
    {0, "     Symbol description:", "    Symbol Erklärung:", "  Условные обозначения:"},
    {0, "x = Already read", "x = Bereits gelesen", "х - прочтено"},
    {0, "P = New mail", "P = Neuerstellte Nachricht", "Р - новое"},
    {0, "S = Already scanned", "S = Bereits gescanned", "S - отправленное"},
    {0, "A = Never delete", "A = Niemals löschen", "А - неудаляемое"},
    {0, "2 = Dupe mail", "2 = Doppelte Nachricht", "2 - дубликат"},
    {0, "F = Mail frozen", "F = Nachricht eingefroren", "F - неотправляемое"},
    {0, "B = Mail is answered", "B = Nachricht wurde beantwortet", "В - имеется ответ"},
};

constexpr ContextRow kEditorText[] = {
    {1316, "Paste", "Einfügen", "Вставить"},
    {1317, "Copy", "Kopieren", "Копировать"},
    {1315, "Cut", "Ausschneiden", "Вырезать"},
    kSeparator,
    {135, "Import text", "Text importieren", "Вставить текстовые данные"},
    {117, "Import binary data", "Binärdatei importieren", "Вставить UU-кодирование"},
    {1314, "Insert multimedia element", "Multimedia Element einfügen", "Вставить код мультимедиа"},
    kSeparator,
    {125, "Search and replace", "Suchen und Ersetzen", "Найти и заменить"},
    kSeparator,
    {126, "Rot13 En/Decrypt", "ROT13 Ent/Verschlüsseln", "Кодирование/декодирование Rot13"},
    kSeparator,
    {1321, "Find email address", "Email Adresse bestimmen", "Найти электронный адрес (e-mail)"},
    {1322, "Change address to receiver", "Als Zieladresse Empfänger verwenden", "Использовать адрес отправителя"},
};

constexpr ContextRow kEditorRecipient[] = {{1318, "Paste", "Einfügen", "Вставить"}};
constexpr ContextRow kEditorAddress[] = {{127, "Paste", "Einfügen", "Вставить"}};
constexpr ContextRow kEditorSubject[] = {{134, "Paste", "Einfügen", "Вставить"}};

constexpr ContextRow kAddressBook[] = {
    {1495, "Sort for Name", "Sortieren nach Name", "Сортировать по имени"},
    {1497, "Sort for Fido", "Sortieren nach Adresse", "Сортировать по адресу"},
    {1496, "Sort for Comment", "Sortieren nach Kommentar", "Сортировать по комментарию"},
};

constexpr ContextRow kNodelistPicker[] = {
    {1076, "Sort for Name", "Sortieren nach Name", "Сортировать по имени"},
    {1147, "Sort for Adress", "Sortieren nach Adresse", "Сортировать по адресу"},
    {136, "Sort for Town", "Sortieren nach Ort", "Сортировать по городу"},
    {118, "Sort for BBSName", "Sortieren nach BBSName", "Сортировать по станции"},
    {1149, "Sort for Phone", "Sortieren nach TelNr.", "Сортировать по тел.номеру"},
    {1151, "Sort for Flags", "Sortieren nach Flags", "Сортировать по флагам"},
};

// The main window's buttons: user scripts 1564 to 1567 and 1569, the switches A, H and D, the display filter,
// autosave, quote, quote to another area, file request and search.
constexpr ButtonRightClick kButtonRightClicks[] = {
    {1564, 0, 1},         {1565, 0, 2},         {1566, 0, 3},         {1567, 0, 4},     {1569, 0, 5},
    {1626, 33016, 0},     {1627, 33016, 0},     {1628, 33016, 0},     {1629, 32838, 0}, {1560, 32933, 0},
    {1570, 32843, 0},     {1563, 32829, 0},     {1038, 32812, 0},     {1561, 32979, 0},
};
// clang-format on

}  // namespace

std::span<const ContextRow> ContextMenuRows(ContextMenu menu)
{
    switch (menu) {
    case ContextMenu::SubjectList: return kSubjectList;
    case ContextMenu::MailText: return kMailText;
    case ContextMenu::HeaderFields: return kHeaderFields;
    case ContextMenu::StatusLegend: return kStatusLegend;
    case ContextMenu::EditorText: return kEditorText;
    case ContextMenu::EditorRecipient: return kEditorRecipient;
    case ContextMenu::EditorAddress: return kEditorAddress;
    case ContextMenu::EditorSubject: return kEditorSubject;
    case ContextMenu::AddressBook: return kAddressBook;
    case ContextMenu::NodelistPicker: return kNodelistPicker;
    }
    return {};
}

core::CConfigList ContextMenuList(ContextMenu menu, const std::function<bool(int id)>& available)
{
    core::CConfigList list;
    for (const ContextRow& row : ContextMenuRows(menu)) {
        const bool greyed = row.id != 0 && available && !available(static_cast<int>(row.id));
        list.AddMenuRow(core::AnsiText(row.english), core::AnsiText(row.german), core::AnsiText(row.russian), row.id,
                        greyed ? platform::ui::menu_flag::Grayed : 0u);
    }
    return list;
}

int ShowContextMenu(ContextMenu menu, platform::ui::Point screen, platform::ui::Dialog* owner,
                    const std::function<bool(int id)>& available)
{
    return core::ShowPopupMenu(ContextMenuList(menu, available), screen.x, screen.y, owner);
}

std::span<const ButtonRightClick> ButtonRightClicks()
{
    return kButtonRightClicks;
}

int OnFloatingBarRightClick(platform::ui::Dialog& main_window, int control_id)
{
    for (const ButtonRightClick& b : kButtonRightClicks) {
        if (b.button == control_id) {
            main_window.SendNotify(control_id, platform::ui::Notify::RightClicked);
            return 1;
        }
    }
    return 0;
}

}  // namespace reader
