#include "reader/reading/auto_save.h"

#include <mutex>

#include "core/catalog/show_message.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "mailproc/jobs/job_threads_service.h"
#include "platform/win/code_page.h"
#include "reader/reading/with_tag.h"

namespace reader {

namespace {

constexpr int kSavedNoticeMs = 300;

struct UserTag
{
    std::mutex lock;
    std::string tag;
};

UserTag& User()
{
    static UserTag user;
    return user;
}

}  // namespace

void SetUserAutoSaveTag(std::string_view tag)
{
    std::lock_guard lock(User().lock);
    User().tag = std::string(tag);
}

std::string UserAutoSaveTag()
{
    std::lock_guard lock(User().lock);
    return User().tag;
}

std::string AutoSaveTargetTag(std::string_view current_tag)
{
    const std::string user = UserAutoSaveTag();
    if (!user.empty())
        return user;
    const bool global = core::ProfileGetInt(core::ProfileSection::Common, "GlobalASave", 1) != 0;
    return std::string(core::kAutoSavePrefix) + (global ? std::string("GLOBAL") : std::string(current_tag));
}

int AutoSaveMail(const AutoSaveRequest& request)
{
    if (mailproc::JobThreads().TosserRunning()) {
        core::ShowMessage("E_NOSAVETOSSRUN");
        return 0;
    }
    const std::string target = AutoSaveTargetTag(request.area_tag);
    int index = -1;
    if (core::DbGetAreaHandle(target, index, true, nullptr) != core::AREADB_OK) {
        core::ShowMessage("E_ASAVE", target);
        return 0;
    }
    std::string text =
        platform::win::AnsiToOem(WithTag(core::LangText3(" -=[ Teil einer Nachricht aus Area *%s* gesichert ]=-\r\r",
                                                         " -=[ Part of Message saved from area *%s* ]=-\r\r",
                                                         " -=[ Часть письма сохранена из области *%s* ]=-\r\r"),
                                         request.area_tag));
    if (request.marked.empty()) {
        text += request.text;
    } else {
        for (const std::string& line : request.marked)
            text += (request.marked_in_oem ? line : platform::win::AnsiToOem(line)) + "\r";
    }
    core::MailHeader copy = request.header;
    copy.status = (copy.status & ~std::uint32_t{core::kMailExported | core::kMailUserMark}) | core::kMailRead;
    if (core::DbAddMail(index, copy, text) != core::AREADB_OK) {
        core::ShowMessage("E_AMAILSAVE");
        return 0;
    }
    (void)core::DbUpdateReadInfo(index);
    if (request.marked.empty())
        core::ShowNotice3("Mail saved to ASAVED", "Nachricht in ASAVED gesichert", "Письмо сохранено в ASAVED",
                          kSavedNoticeMs);
    else
        core::ShowNotice3("Selection saved to ASAVED", "Auswahl in ASAVED gesichert", "Выделенное сохранено в ASAVED",
                          kSavedNoticeMs);
    return 1;
}

}  // namespace reader
