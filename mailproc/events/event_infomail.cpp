#include "mailproc/events/event_infomail.h"

#include <cstdio>
#include <vector>

#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "mailproc/events/event_log.h"

namespace mailproc {

namespace {

std::string Format(const std::string& format, const EventRecord& r, const std::string& result, const std::string& when)
{
    const int size = std::snprintf(nullptr, 0, format.c_str(), r.name.c_str(), r.start.c_str(), r.end.c_str(),
                                   r.target.c_str(), result.c_str(), when.c_str(), r.tries);
    std::vector<char> out(static_cast<std::size_t>(size > 0 ? size : 0) + 1);
    std::snprintf(out.data(), out.size(), format.c_str(), r.name.c_str(), r.start.c_str(), r.end.c_str(),
                  r.target.c_str(), result.c_str(), when.c_str(), r.tries);
    return out.data();
}

}  // namespace

core::NetmailFields BuildEventInfomail(const EventRecord& record, bool success, const platform::win::LocalTime& now)
{
    core::NetmailFields f;
    f.from_name = core::LangText2("Event-manager", "Менеджер событий");
    core::GetSysopName(f.to_name, false);
    f.subject = core::LangText2("Local Notification", "Локальное уведомление");
    const std::string result =
        success ? core::LangText3("_erfolgreich beendet_", "_successfully completed_", "_успешно завершено_")
                : core::LangText3("_abgebrochen_", "_failed_", "_завершено неудачно_");
    char when[64];
    std::snprintf(when, sizeof when, "%02d/%02d/%02d %02d:%02d:%02d", now.month % 100, now.day % 100, now.year % 100,
                  now.hour % 100, now.minute % 100, now.second % 100);
    const std::string format = core::LangText3(
        "\r\n\r\nEvent %s mit der Zeitscheibe [%s-%s],\r\nhat bei System %s angerufen,\r\nund wurde am %s %s.\r\n\r\n"
        "%d Versuch(e) wurden unternommen.\r\n\r\n",
        "Event %s allowed to run [%s-%s],\r\ncalling System %s \r\nhas %s at %s.\r\n\r\n%d tries were done.\r\n\r\n",
        "Событие %s в период [%s-%s],\r\nВызов системы %s \r\n%s в %s.\r\n\r\nБыло выполнено %d попыток "
        "дозвона.\r\n\r\n");
    f.text = Format(format, record, result, when);
    f.exported = true;
    return f;
}

void WriteEventInfomail(const EventRecord& record, bool success, const platform::win::LocalTime& now)
{
    if (core::ProfileGetInt(core::ProfileSection::Common, "DontGenInfo", 0) != 0) {
        (void)LogEventLine(core::LangText2("Infomail generation disabled", "Генерация служебных сообщений отключена"));
        return;
    }
    (void)core::WriteNetmail(BuildEventInfomail(record, success, now));
    (void)LogEventLine(core::LangText2("Local Infomail generated.", "Создано локальное уведомление"));
}

}  // namespace mailproc
