#include "reader/toolbar/reader_tooltips.h"

#include "core/address/address_resolution.h"
#include "core/lang/fido_date.h"
#include "core/lang/ui_language.h"
#include "core/ui_helpers/mailer_tooltips.h"
#include "core/ui_helpers/user_script_hint.h"

namespace reader {

namespace {

// The controls of the main window whose tooltips name what they show.
constexpr int kSenderAddress = 1006;
constexpr int kRecipientAddress = 1008;
constexpr int kWritten = 1011;
constexpr int kReceived = 1012;

std::string AddressInfo(const std::string& address, const std::string& mail_text)
{
    std::string out;
    core::GetAddressInfoText(address, out, mail_text);
    return out;
}

}  // namespace

std::string GetReaderToolTip(int control_id, const std::function<std::string(int)>& field_text,
                             const std::string& mail_text)
{
    if (!core::ToolTipsWanted())
        return {};
    const auto field = [&](int id) { return field_text ? field_text(id) : std::string(); };
    const auto delivery = [&] { return core::FormatDeliveryTime(field(kWritten), field(kReceived)); };
    switch (control_id) {
    case 1004:
    case 1006:
    case 1007: return AddressInfo(field(kSenderAddress), mail_text);
    case 1005:
    case 1008:
    case 1009: return AddressInfo(field(kRecipientAddress), mail_text);
    case 1011:
        return core::LangText3("Erstellungsdatum der Nachricht\r\n", "Creation date of mail\r\n",
                               "Дата создания письма\r\n") +
               delivery();
    case 1012:
        return core::LangText3("Empfangsdatum der Nachricht\r\n", "Reciption date of mail\r\n",
                               "Дата получения письма\r\n") +
               delivery();
    case 1038:
        return core::LangText3("L - Filerequest aus aktueller Nachricht\r\nR - FREQ from filelist",
                               "L - Filerequest from mail\r\nR - FREQ from filelist",
                               "Л - Запрос файлов из текущего письма\r\nП - Запрос по файллисту");
    case 1068:
    case 1656:
    case 1657:
        return core::LangText3("L - Area auswählen (Tab)\r\nR - Areas setup",
                               "L - Choose area (Tab)\r\nR - Areas setup",
                               "Л - Выбор области (Tab)\r\nП - Настройка областей");
    case 1560:
        return core::LangText3("L - Nachricht in Autosave Area abspeichern\r\nR - Save to other area",
                               "L - Save mail to Autosave Area\r\nR - Save to other area",
                               "Л - Сохранить письмо в Autosave\r\nП - Сохранить в другую область");
    case 1561:
        return core::LangText3("L - Suchen in Nachrichten\r\nR - Advanced search",
                               "L - Search in messages\r\nR - Advanced search",
                               "Л - Поиск в текущей области\r\nП - Расширенный поиск");
    case 1562: return core::LangText3("Neue Nachricht erstellen", "Create new mail", "Создать новое письмо");
    case 1563:
        return core::LangText3("L - Nachricht in andere Area beantworten\r\nR - Forward mail",
                               "L - Quote to another area\r\nR - Forward mail",
                               "Л - Ответить в другую область\r\nП - Форвард в другую область");
    case 1564: return core::GetUserScriptHint(1);
    case 1565: return core::GetUserScriptHint(2);
    case 1566: return core::GetUserScriptHint(3);
    case 1567: return core::GetUserScriptHint(4);
    case 1569: return core::GetUserScriptHint(5);
    case 1568: return core::LangText3("VESK beenden (F10)", "Exit Vesk (F10)", "Выход из VESK (F10)");
    case 1570:
        return core::LangText3("L - Nachricht beantworten\r\nR - Quote in netmail",
                               "L - Quote mail\r\nR - Quote in netmail",
                               "Л - Ответить в текущей области\r\nП - Ответить нетмэйлом");
    case 1626:
        return core::LangText3("L - Display attributes (Ctrl-T)\r\nR - Editors setup (Alt-E)",
                               "L - Display attributes (Ctrl-T)\r\nR - Editors setup (Alt-E)",
                               "Л - Отображение атрибутов (Ctrl-T)\r\nП - Настройка редактора (Alt-E)");
    case 1627:
        return core::LangText3("L - Display hidden lines (Ctrl-H)\r\nR - Editors setup (Alt-E)",
                               "L - Display hidden lines (Ctrl-H)\r\nR - Editors setup (Alt-E)",
                               "Л - Отображение скрытых строк (Ctrl-H)\r\nП - Настройка редактора (Alt-E)");
    case 1628:
        return core::LangText3("L - Display deleted mails (Ctrl-D)\r\nR - Editors setup (Alt-E)",
                               "L - Display deleted mails (Ctrl-D)\r\nR - Editors setup (Alt-E)",
                               "Л - Отображение удаленных писем (Ctrl-D)\r\nП - Настройка редактора (Alt-E)");
    case 1629:
        return core::LangText3("L - Nur die letzten X Nachrichten anzeigen\r\nR - Filter setup",
                               "L - Display limit for messages\r\nR - Filter setup",
                               "Л - Переключение фильтра отображения\r\nП - Настройка фильтра");
    case 1661:
        return core::LangText3("L - Mailer Status Fenster (Ctrl-1)\r\nR - Start queue",
                               "L - Mailer status window (Ctrl-1)\r\nR - Start queue",
                               "Л - Показать/скрыть окно мэйлера (Ctrl-1)\r\nП - Запустить очередь");
    case 1662:
        return core::LangText3("L - Tosser Status Fenster (Ctrl-2)\r\nR - Start tossing",
                               "L - Tosser status window (Ctrl-2)\r\nR - Start tossing",
                               "Л - Показать/скрыть окно тоссера (Ctrl-2)\r\nП - Запустить тоссинг");
    case 1663:
        return core::LangText3("L - Purger Status Fenster (Ctrl-3)\r\nR - Start purging",
                               "L - Purge status window (Ctrl-3)\r\nR - Start purging",
                               "Л - Показать/скрыть окно пуржера (Ctrl-3)\r\nП - Запустить сжатие базы");
    case 57676:
        return core::LangText3("L - Goto next mail\r\nR - Gehe zur nächsten Area",
                               "L - Goto next mail\r\nR - Goto next area",
                               "Л - Следующее письмо\r\nП - Следующая область");
    case 57677:
        return core::LangText3("L - Goto previous mail\r\nR - Gehe eine Area zurück",
                               "L - Goto previous mail\r\nR - Goto previous area",
                               "Л - Предыдущее письмо\r\nП - Предыдущая область");
    default: return {};
    }
}

}  // namespace reader
