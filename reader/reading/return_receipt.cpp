#include "reader/reading/return_receipt.h"

#include <cstdio>

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "reader/reading/mail_view.h"

namespace reader {

namespace {

constexpr int kYes = 6;
constexpr int kReceiptNoticeMs = 200;

// The format with its three texts put in; the format comes from the program, the texts from the mail.
std::string Fill(const std::string& format, const std::string& date, const std::string& subject,
                 const std::string& reader_name)
{
    std::string out;
    std::size_t arg = 0;
    const std::string* args[] = {&date, &subject, &reader_name};
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && arg < 3) {
            out += *args[arg++];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

bool AsksForReceipt(const core::MailHeader& h, int area_index)
{
    return area_index == 0 && (h.attributes & kReturnReceiptRequest) &&
           !(h.status & (core::kMailToExport | core::kMailExported));
}

core::NetmailFields BuildReceipt(const core::MailHeader& h, const std::vector<std::string>& extra_lines)
{
    core::NetmailFields f;
    f.from_name = platform::win::OemToAnsi(h.to.Get());
    f.from_address = HeaderAddressText(h.destination);
    f.to_name = platform::win::OemToAnsi(h.from.Get());
    f.to_address = HeaderAddressText(h.origin);
    f.subject = core::LangText3("AUTOMATISCHE EMPFANGSBESTAETIGUNG", "Automatic Mail Receipt Confirmation",
                                "Автоматическое подтверждение получения");
    const std::string format = core::LangText3(
        "\r\r*/Vesk automatisch erzeugte Nachricht/*\r\rIhre Nachricht vom %s mit dem Betreff:\r\r\"%s\"\r\r"
        "wurde von %s gelesen\r\r",
        "\r\r*/Vesk automatical generated message/*\r\rYour message from %s with subject:\r\r\"%s\"\r\r"
        "has been read by %s\r\r",
        "\r\r*/Автоматически созданное сообщение Vesk/*\r\rВаше письмо от %s с темой:\r\r\"%s\"\r\r"
        "прочитано получателем %s\r\r");
    f.text =
        Fill(format, platform::win::OemToAnsi(h.date.Get()), platform::win::OemToAnsi(h.subject.Get()), f.from_name);
    for (const std::string& line : extra_lines)
        f.text += line + "\r";
    return f;
}

int AnswerReceiptRequest(int area_index, int header_number, core::MailHeader& header)
{
    if (core::ShowMessage("DY_GENRESP") == kYes) {
        core::ShowNotice3("Generating receipt confirmation", "Empfangsbestätigung wird erzeugt",
                          "Создаётся подтверждение получения", kReceiptNoticeMs);
        core::CConfigList extra;
        (void)extra.ReadLines(core::MakePath(core::BasePath(), kReceiptExtraTextFile));
        (void)core::WriteNetmail(BuildReceipt(header, extra.Items()));
    }
    core::MailHeader cleared = header;
    cleared.attributes = static_cast<std::uint16_t>(cleared.attributes & ~kReturnReceiptRequest);
    if (const core::AreaDbResult r = core::DbSetHdrByIndex(area_index, header_number, cleared, true);
        r != core::AREADB_OK) {
        core::ShowMessage("DBSETHDRBYINDEX", area_index);
        return 0;
    }
    header = cleared;
    return 1;
}

}  // namespace reader
