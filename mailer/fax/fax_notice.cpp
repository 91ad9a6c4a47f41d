#include "mailer/fax/fax_notice.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/netmail_writer.h"
#include "core/process/external_program.h"
#include "core/settings/base_paths.h"
#include "core/text/text_trim.h"
#include "mailer/fax/fax_settings.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/path_names.h"
#include "platform/win/process.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr const char* kPageMask = "PAGE*.FAX";

std::mutex g_hook_lock;
std::function<void()> g_notice_written;

template <class... Args> std::string Format(const std::string& format, Args... args)
{
    const int size = std::snprintf(nullptr, 0, format.c_str(), args...);
    std::vector<char> out(static_cast<std::size_t>(size > 0 ? size : 0) + 1);
    std::snprintf(out.data(), out.size(), format.c_str(), args...);
    return out.data();
}

// "path\tindex" of the page list.
std::string PagePath(const std::string& item)
{
    return item.substr(0, item.find('\t'));
}

int PageIndex(const std::string& item)
{
    const std::size_t tab = item.find('\t');
    return tab == std::string::npos ? 0 : std::atoi(item.c_str() + tab + 1);
}

void RunHook(const std::string& name, const std::string& folder)
{
    const std::string hook = FaxHookPath(name);
    if (hook.empty())
        return;
    std::uint32_t exit_code = 0;
    (void)core::RunExternalProgram(std::vector<std::string>{hook, folder}, name, folder, 0, kFaxHookTimeoutMs,
                                   exit_code, true);
}

}  // namespace

int ConvertFaxToAwd(const std::string& page_path, const FaxPageFormat& format, bool convert, bool keep_raw,
                    std::string& mark)
{
    mark.clear();
    if (!convert)
        return kFaxConversionOff;
    const std::string folder = std::string(pw::PathFolder(page_path)) + "/";
    std::vector<std::string> pages;
    for (const pw::FoundFile& found : pw::FindFiles(folder + kPageMask))
        if (!found.is_directory)
            pages.push_back(folder + found.name);
    std::sort(pages.begin(), pages.end());
    const std::string document = folder + kFaxDocumentName;
    if (!WriteFaxTiff(document, pages, format))
        return kFaxConversionFailed;
    mark = "*" + document + "*";
    if (!keep_raw)
        for (const std::string& page : pages)
            (void)pw::DeleteFile(page);
    return kFaxConverted;
}

std::string FaxNoticeText(const FaxCall& call)
{
    const std::string identification = call.pages.empty() ? std::string() : core::Trimmed(call.pages[0]);
    std::string text = Format(core::LangText3("\n\r\n\rEin _FAX_ von *%s* wurde empfangen\n\r\n\rDas Fax besteht aus "
                                              "*%d* Seite(n)\n\r\n\r",
                                              "\n\r\n\rA _FAX_ was received from *%s*\n\r\n\rThe Fax consisted of "
                                              "*%d* page(s)\n\r\n\r",
                                              "\n\r\n\rПолучен _факс_ от *%s*\n\r\n\rФакс состоит из *%d* "
                                              "страниц(ы)\n\r\n\r"),
                              identification.c_str(), call.state.page_count);
    const std::string page_line =
        core::LangText3("Seite *%2d* ist in der Datei *%s* gespeichert.\n\r", "Page *%2d* is stored in file *%s* \n\r",
                        "Страница *%2d* сохранена в файл *%s*\n\r");
    for (std::size_t i = 1; i < call.pages.size(); ++i)
        text += Format(page_line, PageIndex(call.pages[i]) + 1, PagePath(call.pages[i]).c_str());
    // The pages before a failed one are on disk and announced; the failure is said.
    if (call.failed_page >= 0)
        text += Format(core::LangText3("\n\rDas Fax brach mit einem *Fehler* auf Seite *%d* ab.\n\r",
                                       "\n\rThe Fax ended with an *error* on page *%d*\n\r",
                                       "\n\rФакс прерван *ошибкой* на странице *%d*\n\r"),
                       call.failed_page + 1);
    return text;
}

std::string FaxConversionText(int result, const std::string& mark)
{
    switch (result) {
    case kFaxConverted:
        return core::LangText3("\r\nDatei: ", "\r\nFile: ", "\r\nСоздан файл: ") + mark +
               core::LangText3(" erstellt.\r\n\r\n_Hinweis_: Doppelklick auf *obige* Zeile um Fax anzusehen\r\n",
                               " was created.\r\n\r\n_Hint_: Doubleclick on *above* line to view fax\r\n",
                               ".\r\n\r\n_Примечание_: для просмотра факса выполните двойной щелчок на строке "
                               "*вверху*\r\n");
    case kFaxConversionOff:
        return core::LangText3("Konvertierung ins *.TIF Format is *ausgeschaltet*\r\n",
                               "Conversion to *.TIF Format is *disabled*\r\n",
                               "Преобразование в формат *.TIF *отключено*\r\n");
    default:
        return core::LangText3("Konvertierung ins *.TIF Format ist *fehlgeschlagen*\r\n",
                               "Conversion to *.TIF Format has *failed*\r\n",
                               "Преобразование в формат *.TIF *не удалось*\r\n");
    }
}

std::string FaxHookPath(const std::string& name)
{
    for (const std::string& candidate : {name, name + ".sh"}) {
        const std::string path = pw::JoinPath(core::BasePath(), candidate);
        if (pw::IsFile(path) && !pw::FindProgram(path).empty())
            return path;
    }
    return {};
}

void WriteFaxNotice(const FaxCall& call)
{
    const core::CConfigList settings = FaxSettingsCopy();
    std::string user;
    core::GetSysopName(user, false);
    const std::string subject = core::LangText3("FAX empfangen", "FAX received", "Получен факс");
    std::string text = FaxNoticeText(call);
    if (call.pages.size() > 1) {
        const std::string last_page = PagePath(call.pages.back());
        const std::string folder(pw::PathFolder(last_page));
        RunHook("faxin1", folder);
        std::string mark;
        const int result = ConvertFaxToAwd(last_page, FaxPageFormatOf(call.state.session), settings.INT4 != 1,
                                           settings.INT3 == 1, mark);
        text += FaxConversionText(result, mark);
        if (result == kFaxConverted)
            core::MailerLogLine(core::LangText2("Fax successfully converted", "Факс успешно преобразован"));
        else if (result == kFaxConversionOff)
            core::MailerLogLine(core::LangText2("FAX conversion is disabled", "Преобразование факса отключено"));
        else
            core::MailerLogLine(core::LangText2("FAX conversion failed", "Ошибка преобразования факса"));
    }
    text += "\n\r\n\r";
    (void)core::WriteNetmail(core::LangText2("FAX-manager", "Факс-менеджер"), "", user, "", subject, text, false, false,
                             true);
    if (call.pages.size() > 1)
        RunHook("faxin2", std::string(pw::PathFolder(PagePath(call.pages.back()))));
    (void)core::DbUpdateReadInfo(0);
    std::function<void()> hook;
    {
        const std::lock_guard lock(g_hook_lock);
        hook = g_notice_written;
    }
    if (hook)
        hook();
}

void SetFaxNoticeWrittenHook(std::function<void()> hook)
{
    const std::lock_guard lock(g_hook_lock);
    g_notice_written = std::move(hook);
}

}  // namespace mailer
