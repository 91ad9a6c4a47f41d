// The menu bars as data: one table for the three languages, written in UTF-8 and turned into the ANSI code
// page when a bar is built. Rows open and close pop-ups, or give an item (id, texts, shortcut) or a separator.
#include "reader/menus/menu_bars.h"

#include <string>

#include "core/lang/ui_language.h"

namespace reader {

namespace ui = platform::ui;

namespace {

enum class Row { Popup, End, Item, Separator };

constexpr unsigned kEnglish = 1u << 0;
constexpr unsigned kGerman = 1u << 1;
constexpr unsigned kRussian = 1u << 2;
constexpr unsigned kAll = kEnglish | kGerman | kRussian;

struct BarRow
{
    Row kind;
    int id;
    const char* english;
    const char* german;
    const char* russian;
    const char* shortcut;
    unsigned languages;
};

constexpr BarRow Popup(const char* en, const char* de, const char* ru)
{
    return {Row::Popup, 0, en, de, ru, nullptr, kAll};
}
constexpr BarRow End()
{
    return {Row::End, 0, nullptr, nullptr, nullptr, nullptr, kAll};
}
constexpr BarRow Sep()
{
    return {Row::Separator, 0, nullptr, nullptr, nullptr, nullptr, kAll};
}
constexpr BarRow Item(int id, const char* en, const char* de, const char* ru, const char* shortcut = nullptr,
                      unsigned languages = kAll)
{
    return {Row::Item, id, en, de, ru, shortcut, languages};
}

// clang-format off
constexpr BarRow kBar[] = {
    Popup("File", "Datei", "Файл"),
        Item(32808, "Select All", "Alles markieren", "Выделить всё", "Ctrl-A"),
        Item(57634, "Copy selection to clipboard", "Auswahl in die Zwischenablage", "Копировать выделение", "Ctrl-C"),
        Item(32809, "Copy mail to clipboard", "Nachricht in die Zwischenablage", "Копировать письмо", "Ctrl-B"),
        Sep(),
        Item(32830, "Save mail to file...", "Nachricht in Datei speichern...", "Сохранить письмо в файл...", "Ctrl-S"),
        Item(32852, "Autosave mail ", "Nachricht automatisch sichern ", "Автосохранение письма ", "Alt-S"),
        Item(32933, "Autosave to specifc area...", "Autosave in bestimmte Area...", "Сохранить в выбранную область..."),
        Sep(),
        Item(32899, "Capture &sender address", "&Absenderadresse übernehmen", "Взять адрес &отправителя"),
        Item(32900, "Capture &receiver address", "&Empfängeradresse übernehmen", "Взять адрес &получателя"),
        Sep(),
        Item(32831, "Print mail ", "Nachricht drucken ", "Печать письма ", "Ctrl-P"),
        Item(32883, "Print Configuration...", "Druckeinstellungen...", "Настройка печати..."),
        Sep(),
        Item(32771, "Exit", "Vesk beenden", "Выход", "F10"),
    End(),
    Popup("Setup", "Einstellungen", "Настройка"),
        Item(32791, "My System", "Mein System", "Моя система"),
        Item(32795, "Boss Configuration", "Boss-Konfiguration", "Настройка боссов"),
        Item(32794, "Packer Setup's", "Packer-Einstellungen", "Настройка архиваторов"),
        Item(32837, "Additional Akas", "Zusätzliche AKAs", "Дополнительные адреса"),
        Sep(),
        Item(32793, "Primary Modem Setup", "Erstes Modem", "Настройка первого модема"),
        Item(32872, "Second Modem Setup", "Zweites Modem", "Настройка второго модема"),
        Item(32864, "ISDN Configurations", "ISDN-Konfiguration", "Настройка ISDN"),
        Item(32818, "Dialing Timeouts", "Wählpausen", "Тайм-ауты дозвона"),
        Sep(),
        Popup("&Display", "&Anzeige", "&Вид"),
            Item(32836, "Colors and sizes", "Farben und Größen", "Цвета и размеры"),
            Item(32901, "Subject display adjustment", "Subject-Darstellung anpassen", "Настройка списка писем"),
            Popup("Subject list &height", "&Höhe der Subjectliste", "&Высота списка писем"),
                Item(32777, "10 %", "10 %", "10 %", "Alt-1"),
                Item(32779, "20 %", "20 %", "20 %", "Alt-2"),
                Item(32780, "30 %", "30 %", "30 %", "Alt-3"),
                Item(32781, "40 %", "40 %", "40 %", "Alt-4"),
                Item(32782, "50 %", "50 %", "50 %", "Alt-5"),
                Item(32783, "60 %", "60 %", "60 %", "Alt-6"),
                Item(32784, "70 %", "70 %", "70 %", "Alt-7"),
                Item(32785, "80 %", "80 %", "80 %", "Alt-8"),
                Item(32786, "90 %", "90 %", "90 %", "Alt-9"),
                Item(32787, "100 % ", "100 % ", "100 % ", "Alt-0"),
            End(),
            Item(32962, "Reset dialog box positions to default", "Dialogpositionen zurücksetzen",
                 "Сбросить положение окон"),
        End(),
        Popup("F&onts", "&Schriftarten", "&Шрифты"),
            Item(32983, "Font for subjects list", "Schrift der Subjectliste", "Шрифт списка писем"),
            Item(33023, "Font for mailtext (ANSI)", "Schrift des Nachrichtentexts (ANSI)", "Шрифт текста письма (ANSI)"),
            Item(33024, "Font for mailtext (OEM)", "Schrift des Nachrichtentexts (OEM)", "Шрифт текста письма (OEM)"),
            Item(32932, "Font for mail editor", "Schrift des Editors", "Шрифт редактора"),
            Item(32973, "Font for labels", "Schrift der Beschriftungen", "Шрифт надписей"),
            Item(32974, "Font for fields", "Schrift der Felder", "Шрифт полей"),
        End(),
        Popup("T&ext creation  ", "T&exterstellung  ", "Создание &текста  "),
            Item(32810, "New mail template", "Nachrichtenvorlagen", "Шаблоны писем"),
            Item(32874, "Text import", "Textimport", "Импорт текста"),
            Item(32873, "Type replacement", "Text &Makros", "Автозамена при наборе"),
            Item(32845, "", "&Umlaut Konvertierung ", "", nullptr, kGerman),
            Item(33015, "Kludges proccessing", "Kludges proccessing", "Обработка служебных строк"),
            Item(33016, "MailView Configuration", "Nachrichtenansicht", "Настройка просмотра писем", "Alt-E"),
            Item(32819, "Carbon copy strings", "CarbonCopy-Regeln", "Правила копирования писем"),
        End(),
        Item(32849, "Trashcan &filter", "&Papierkorb-Filter", "&Фильтр мусора"),
        Sep(),
        Item(32797, "Area Setup's ...", "Area-Einstellungen ...", "Настройка областей ..."),
        Item(32796, "Nodelist Setup's ...", "Nodelist-Einstellungen ...", "Настройка нодлистов ..."),
        Item(32912, "TIC echo Setup ...", "TIC-Echo-Einstellungen ...", "Настройка файлэх (TIC) ..."),
        Item(32964, "Addressbook...", "Adressbuch...", "Адресная книга..."),
        Sep(),
        Popup("&Multimedia", "&Multimedia", "&Мультимедиа"),
            Item(32897, "Output Options", "Ausgabeoptionen", "Параметры вывода"),
            Item(32898, "Accessible elements", "Verfügbare Elemente", "Доступные элементы"),
        End(),
        Item(32802, "System Sounds...", "Systemklänge...", "Системные звуки..."),
        Item(33025, "Floating display setup...", "Schwebende Leiste einrichten...", "Настройка плавающей панели..."),
        Item(32870, "Event Manager...", "Ereignisverwaltung...", "Менеджер событий..."),
        Item(32833, "Logfile settings...", "Logdatei-Optionen...", "Настройка журналов..."),
        Item(32923, "Cost-Calculation Setup...", "Gebührenberechnung...", "Расчёт стоимости звонков..."),
        Item(32826, "Other configs ...", "Weitere Einstellungen ...", "Прочие настройки ..."),
    End(),
    Popup("Mails", "Nachrichten", "Почта"),
        Item(32863, "Create new mail", "Neue Nachricht", "Новое письмо", "Ins"),
        Item(32817, "Change current mail", "Nachricht ändern", "Изменить письмо", "Ctrl-Enter"),
        Item(32850, "Answer as quote ", "Mit Zitat beantworten ", "Ответить с цитатой ", "Ctrl-Enter"),
        Item(32843, "Answer as netmail ", "Als Netmail beantworten ", "Ответить нетмэйлом ", "Ctrl-N"),
        Item(32851, "Quote to another area", "In andere Area beantworten", "Ответить в другую область",
             "Ctrl-Shift-Enter"),
        Item(32829, "Forward message...", "Nachricht weiterleiten...", "Переслать письмо...", "Alt-W"),
        Item(32846, "Crosspost message...", "Nachricht crossposten...", "Разослать в несколько областей...", "Alt-C"),
        Sep(),
        Item(33013, "Find ", "Suchen ", "Найти ", "Ctrl-F"),
        Item(32926, "Find orginal of a carboncopy", "Orginal einer CarbonCopy suchen", "Найти оригинал копии",
             "Ctrl-O"),
        Item(32979, "Extended Search", "Erweiterte Suche", "Расширенный поиск", "Alt-F"),
        Popup("Sort", "Sortieren", "Сортировка"),
            Popup("For Sender", "Nach Absender", "По отправителю"),
                Item(32948, "Increasing", "Aufsteigend", "По возрастанию"),
                Item(32949, "Decreasing", "Absteigend", "По убыванию"),
            End(),
            Popup("For Receiver", "Nach Empfänger", "По получателю"),
                Item(32950, "Increasing", "Aufsteigend", "По возрастанию"),
                Item(32951, "Decreasing", "Absteigend", "По убыванию"),
            End(),
            Popup("For Subject", "Nach Betreff", "По теме"),
                Item(32952, "Increasing", "Aufsteigend", "По возрастанию"),
                Item(32953, "Decreasing", "Absteigend", "По убыванию"),
            End(),
            Popup("For Creation date", "Nach Erstellungsdatum", "По дате создания"),
                Item(32956, "Increasing", "Aufsteigend", "По возрастанию"),
                Item(32957, "Decreasing", "Absteigend", "По убыванию"),
            End(),
            Popup("For Receivedate", "Nach Empfangsdatum", "По дате получения"),
                Item(32954, "Increasing", "Aufsteigend", "По возрастанию"),
                Item(32955, "Decreasing", "Absteigend", "По убыванию"),
            End(),
            Popup("For Mailstatus", "Nach Status", "По состоянию"),
                Item(32958, "Increasing", "Aufsteigend", "По возрастанию"),
                Item(32959, "Decreasing", "Absteigend", "По убыванию"),
            End(),
        End(),
        Item(32838, "Filter for mail display ...   ", "Anzeigefilter ...   ", "Фильтр показа писем ...   ", "Alt-Y"),
        Sep(),
        Popup("With all selected/marked mails", "Mit allen ausgewählten/markierten Nachrichten",
              "С выбранными/помеченными письмами"),
            Item(32877, "Autosave...", "Autosave...", "Автосохранение..."),
            Item(32938, "Autosave to specific area...", "Autosave in bestimmte Area...", "Сохранить в выбранную область..."),
            Item(33014, "Save to one file...", "Speichern in eine Datei...", "Сохранить в файл..."),
            Item(32878, "Mark for deletion...", "Zum Löschen markieren...", "Пометить для удаления..."),
            Item(32879, "Mark as already read...", "Als gelesen markieren...", "Пометить, как прочтённые..."),
            Item(32882, "Never delete this messages...", "Niemals löschen...", "Пометить, как неудаляемые..."),
            Item(32881, "Print mails...", "Nachrichten drucken...", "Печать писем..."),
        End(),
        Item(32969, "Present Again current mail", "Wiedervorlage der Nachricht", "Повторно показать письмо", "Ctrl-W"),
        Popup("Mark all mails", "Alle Nachrichten markieren", "Пометить все письма"),
            Item(32839, "As read", "Als gelesen", "Как прочтённые", "Ctrl-R"),
            Item(33017, "As deleted", "Als gelöscht", "Как удалённые"),
            Item(32941, "In all areas as read", "In allen Areas als gelesen", "Во всех областях, как прочтённые"),
        End(),
        Item(32911, "Toggle freeze status ", "Einfrieren ein/aus ", "Заморозить/разморозить ", "Alt-K"),
        Item(32842, "Never purge this mail", "Nachricht niemals löschen", "Никогда не удалять письмо", "Alt-L"),
        Item(33022, "Mark current mail as deleted", "Nachricht zum Löschen markieren", "Пометить письмо, как удалённое",
             "Del"),
        Item(1612, "Switch user mark", "Benutzermarkierung umschalten", "Переключить отметку", "Ctrl-M"),
        Item(32919, "Unmark all marked messages ", "Alle Markierungen entfernen ", "Снять все отметки "),
        Popup("UU-decoding", "UU-Dekodierung", "UU-декодирование"),
            Item(32916, "From selected mails", "Aus ausgewählten Nachrichten", "Из выбранных писем", "Alt-U"),
            Item(32914, "Begin multiple selection", "Mehrfachauswahl beginnen", "Начать сбор частей"),
            Item(32915, "End multiple selection", "Mehrfachauswahl beenden", "Закончить сбор частей"),
        End(),
        Popup("Delete dupes", "Doppelte löschen", "Удалить дубликаты"),
            Item(32887, "For the current area", "In der aktuellen Area", "В текущей области", "Alt-D"),
            Item(32886, "For all areas", "In allen Areas", "Во всех областях"),
        End(),
        Item(32884, "Toggle ROT13 display", "ROT13-Anzeige ein/aus", "Показ в ROT13 вкл/выкл"),
    End(),
    Popup("Incoming calls", "Anrufannahme", "Входящие"),
        Item(32889, "Times and devices ...", "Zeiten und Geräte ...", "Время и устройства ..."),
        Item(32891, "Nr of rings ...", "Anzahl Klingelzeichen ...", "Число звонков ..."),
        Item(32902, "Request paths", "Request-Pfade", "Пути для запросов"),
        Item(32903, "Magics", "Magics", "Магические имена"),
        Item(32928, "Fax Setup", "Fax-Einstellungen", "Настройка факса"),
        Sep(),
        Item(32930, "Local Login", "Lokales Login", "Локальный вход"),
        Popup("BBS", "BBS", "BBS"),
            Item(32936, "BBS Main Config", "BBS-Grundeinstellungen", "Основные настройки BBS"),
            Item(32935, "BBS User Group Setup", "BBS-Benutzergruppen", "Группы пользователей BBS"),
            Item(32937, "BBS User Config", "BBS-Benutzer", "Пользователи BBS"),
            Item(32939, "BBS Area Config", "BBS-Areas", "Области BBS"),
        End(),
        Sep(),
        Item(33020, "Accept call (First modem)", "Anruf annehmen (erstes Modem)", "Принять звонок (первый модем)"),
        Item(33021, "Accept call (Second modem)", "Anruf annehmen (zweites Modem)", "Принять звонок (второй модем)"),
        Sep(),
        Item(32904, "Remote monitor", "Fernüberwachung", "Удалённый монитор"),
    End(),
    Popup("Service", "Service", "Сервис"),
        Item(32844, "Rescan mails ", "Mails neu einlesen ", "Пересканировать почту "),
        Item(33008, "Start mailer Session", "Mailer-Sitzung starten", "Запустить сеанс мэйлера"),
        Item(33009, "Start tosser", "Tosser starten", "Запустить тоссер"),
        Item(33011, "Start purging database", "Datenbank bereinigen", "Запустить чистку базы"),
        Item(33010, "Nodelist compiler...", "Nodelist-Compiler...", "Компилятор нодлистов..."),
        Sep(),
        Item(32812, "File Request ...", "Datei anfordern ...", "Запрос файлов ...", "Alt-R"),
        Item(32862, "Filerequest from current mail ...", "Dateien aus dieser Nachricht anfordern ...",
             "Запрос файлов из текущего письма ..."),
        Item(32934, "Poll a foreign system...", "Fremdes System anrufen...", "Позвонить другой системе..."),
        Item(32913, "Hatch a file...", "Datei hatchen...", "Выпустить файл в файлэху..."),
        Popup("Areafix", "Areafix", "Подписка"),
            Item(32820, "From a echolist", "Aus einer Echoliste", "Из списка конференций"),
            Item(33004, "Value Areafix netmail", "Areafix Netmail auswerten", "Подписка на выделенные конференции"),
        End(),
        Sep(),
        Item(32815, "Script Editor...", "Script-Editor...", "Редактор сценариев..."),
        Popup("Scripts", "Scripts", "Сценарии"),
            Item(32857, "Start script 1", "Script 1 starten", "Запустить сценарий 1"),
            Item(32858, "Start script 2", "Script 2 starten", "Запустить сценарий 2"),
            Item(32859, "Start script 3", "Script 3 starten", "Запустить сценарий 3"),
            Item(32860, "Start script 4", "Script 4 starten", "Запустить сценарий 4"),
            Item(32997, "Start script 5", "Script 5 starten", "Запустить сценарий 5"),
        End(),
        Item(32876, "Execute any script", "Beliebiges Script ausführen", "Выполнить сценарий..."),
        Item(32841, "Abort current script ", "Laufendes Script abbrechen ", "Прервать сценарий "),
        Item(32875, "Abort current event", "Laufendes Ereignis abbrechen", "Прервать событие"),
        Sep(),
        Item(32918, "Start WWW-Browser", "WWW-Browser starten", "Запустить WWW-браузер"),
    End(),
    Popup("Window", "Fenster", "Окно"),
        Item(32977, "Mailer status window ", "Mailer-Statusfenster ", "Окно мэйлера ", "Ctrl-1"),
        Item(32978, "Tosser status window", "Tosser-Statusfenster", "Окно тоссера", "Ctrl-2"),
        Item(32976, "Purger status window", "Purger-Statusfenster", "Окно чистки базы", "Ctrl-3"),
        Item(32980, "Nodelist compiler", "Nodelist-Compiler", "Компилятор нодлистов", "Ctrl-4"),
        Sep(),
        Item(32981, "Left side toolbar", "Werkzeugleiste links", "Панель кнопок слева", "Alt-B"),
        Item(32961, "Floating toolbar", "Schwebende Werkzeugleiste", "Плавающая панель"),
        Sep(),
        Item(32847, "View Outbound", "Outbound anzeigen", "Просмотр исходящих", "Alt-O"),
        Item(32970, "Present again", "Wiedervorlagen", "Отложенные письма"),
        Item(32832, "View Logfiles", "Logdateien anzeigen", "Просмотр журналов", "Alt-P"),
        Item(32927, "In/out call-history", "Anrufliste ein/aus", "История звонков"),
        Item(32822, "Area Traffic Info", "Area-Verkehr", "Трафик областей"),
        Item(32924, "Cost Analyze", "Gebührenanalyse", "Анализ стоимости"),
        Item(32828, "Address Info", "Adressinformation", "Информация об адресе", "Alt-I"),
    End(),
    Popup("?", "?", "?"),
        Item(33002, "Help me ...", "Hilfe ...", "Помощь ...", "F1"),
        Item(33012, "Main screen", "Hauptfenster", "Главное окно"),
        Item(33001, "Info about FIDONET", "Info über FIDONET", "", nullptr, kEnglish | kGerman),
        Item(33003, "FIDO Language", "FIDO-Sprache", "Язык Фидо"),
        Item(33019, "Dictionary", "Wörterbuch", "Словарь"),
        Sep(),
        Item(32827, "About", "Über Vesk", "О программе"),
    End(),
};
// clang-format on

const char* TextOf(const BarRow& row, int language)
{
    return language == core::kLangGerman ? row.german : language == core::kLangRussian ? row.russian : row.english;
}

unsigned BitOf(int language)
{
    return language == core::kLangGerman ? kGerman : language == core::kLangRussian ? kRussian : kEnglish;
}

void CollectIds(const std::vector<ui::MenuItem>& items, std::vector<int>& ids)
{
    for (const ui::MenuItem& item : items) {
        if (!item.items.empty())
            CollectIds(item.items, ids);
        else if (!(item.flags & ui::menu_flag::Separator) && item.id != 0)
            ids.push_back(item.id);
    }
}

}  // namespace

int MainMenuId(int language)
{
    return language == core::kLangGerman ? kGermanMenu : language == core::kLangRussian ? kRussianMenu : kEnglishMenu;
}

ui::MenuTemplate MainMenuBar(int language)
{
    ui::MenuTemplate bar;
    bar.id = MainMenuId(language);
    const unsigned bit = BitOf(language);
    // The pop-ups being filled, the bar's own list first.
    std::vector<std::vector<ui::MenuItem>*> open{&bar.items};
    for (const BarRow& row : kBar) {
        std::vector<ui::MenuItem>& into = *open.back();
        switch (row.kind) {
        case Row::Popup:
            into.push_back(ui::MenuItem{0, core::AnsiText(TextOf(row, language)), 0, {}});
            open.push_back(&into.back().items);
            break;
        case Row::End: open.pop_back(); break;
        case Row::Separator: into.push_back(ui::MenuItem{0, {}, ui::menu_flag::Separator, {}}); break;
        case Row::Item: {
            if (!(row.languages & bit))
                break;
            std::string text = core::AnsiText(TextOf(row, language));
            if (row.shortcut)
                text += std::string("\t") + row.shortcut;
            into.push_back(ui::MenuItem{row.id, std::move(text), 0, {}});
            break;
        }
        }
    }
    return bar;
}

std::vector<int> MenuCommandIds(const ui::MenuTemplate& menu)
{
    std::vector<int> ids;
    CollectIds(menu.items, ids);
    return ids;
}

}  // namespace reader
