#include "core/ui_helpers/mailer_tooltips.h"

#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"

namespace core {

bool ToolTipsWanted()
{
    return ProfileGetInt(ProfileSection::Common, "NoTooltips", 0) == 0;
}

std::string GetMailerToolTip(int control_id)
{
    if (!ToolTipsWanted())
        return {};
    switch (control_id) {
    case 3:
        return LangText3("Startet die Übertragung für die in der Warteschlange markierten Einträge",
                         "Start of marked queue entries", "Запустить отмеченные элементы очереди");
    case 5: return LangText3("Aktive Verbindung abbrechen", "Abort current connection", "Прервать текущее соединение");
    case 1020:
        return LangText3("Neue Nachrichten zum Versand vorbereiten", "Scan message base for unsent mails",
                         "Сканировать базу на наличие неотправленных писем");
    case 1037: return LangText3("Aktueller Mailer Status", "Mailer Current State", "Текущее состояние мэйлера");
    case 1047:
        return LangText3("Temporäres Löschen eines Eintrags", "Temporary remove a queue entry",
                         "Временно отключить элемент очереди");
    case 1079:
        return LangText3("Informationen über das verbundene System", "Info about remote system",
                         "Информация об удаленной системе");
    case 1080: return LangText3("Gesamtgröße der Datei", "Total size of file", "Общий объем для передачи");
    case 1617: return LangText3("Gesamtgröße der Datei", "Total size of file", "Общий объем для приема");
    case 1082:
        return LangText3("Verstrichene Zeit (Bisherige Gebühren, Zeit bis zur nächsten Einheit)",
                         "Elapsed time of transfer (Charged units, time to next charging unit)",
                         "Время передачи (блоков передачи, время до следующего блока)");
    case 1616:
        return LangText3("Verstrichene Zeit (Bisherige Gebühren, Zeit bis zur nächsten Einheit)",
                         "Elapsed time of transfer (Charged units, time to next charging unit)",
                         "Время приема (блоков приема, время до следующего блока)");
    case 1089:
    case 1615:
        return LangText3("Durschnittlich Übertragungsgeschwindigkeit (Zeichen/Sekunde)", "Characters per second",
                         "Символов в секунду");
    case 1090: return LangText3("Already send bytes", "Already send bytes", "Передано байт");
    case 1618: return LangText3("Already recieved bytes", "Already recieved bytes", "Принято байт");
    case 1091:
        return LangText3("Fortschrittsanzeige für aktuelle Datei", "Current file transmission status",
                         "Состояние передачи файла");
    case 1613:
        return LangText3("Fortschrittsanzeige für aktuelle Datei", "Current file recieving status",
                         "Состояние приема файла");
    case 1152:
        return LangText3("Anwahl dieser Nummer überspringen", "Skip dialing this number",
                         "Пропустить набор выделенного элемента");
    case 1153: return LangText3("Zeitgesteuerte Aktionen einschalten", "Enable Events", "Разрешить события");
    case 1154: return LangText3("Zeitgesteuerte Aktionen ausschalten", "Disable Events", "Запретить события");
    case 1155: return LangText3("Konfiguration zeitgesteuerter Aktionen", "Config Events", "Настроить события");
    case 1170:
    case 1614:
        return LangText3("Dateiname (geschätzte Zeit bis zum Übertragungsende)",
                         "Filename (estimated time of transfer)", "Имя файла (расчетное время передачи)");
    case 1353:
        return LangText3("Anzeige umschalten auf Warteschlange", "Change display to mailer-queue",
                         "Переключить на отображение очереди мэйлера");
    case 1354:
        return LangText3("Anzeige umschalten auf Events", "Change display to events",
                         "Переключить на отображение очереди событий");
    default: return {};
    }
}

}  // namespace core
