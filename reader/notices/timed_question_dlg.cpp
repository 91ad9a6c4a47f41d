#include "reader/notices/timed_question_dlg.h"

#include <cstdio>

#include "core/catalog/catalog_text.h"
#include "core/catalog/message_catalog.h"
#include "core/lang/ui_language.h"
#include "platform/ui/template_registry.h"

namespace reader {

namespace {

constexpr std::size_t kMaxKey = 19;
constexpr std::size_t kMaxButtonText = 99;

const platform::ui::TemplateRegistration kRegistration{&CTimedQuestionDlg::Template};

std::string Cut(std::string text, std::size_t max)
{
    if (text.size() > max)
        text.resize(max);
    return text;
}

}  // namespace

CTimedQuestionDlg::CTimedQuestionDlg() : Dialog(Template())
{
    On(kFirst, platform::ui::Notify::Clicked, [this] { Answer(1); });
    On(kSecond, platform::ui::Notify::Clicked, [this] { Answer(2); });
    OnTimer(kCountdownTimer, [this] { OnTick(); });
}

std::string CTimedQuestionDlg::CountText(int count) const
{
    const std::string format = core::LangText3("%s (%d sek)", "%s (%d sec)", "%s (%d сек)");
    const std::size_t at = format.find("%s");
    std::string text = format.substr(0, at) + m_saved_caption + format.substr(at + 2);
    const std::size_t d = text.find("%d", at + m_saved_caption.size());
    return text.replace(d, 2, std::to_string(count));
}

bool CTimedQuestionDlg::OnInitDialog()
{
    std::string text;
    if (core::FindCatalogTextQuietly(Cut(message_key, kMaxKey), core::CatalogSectionName(core::UiLanguage()), text))
        SetText(kMessage, text);
    if (!first_text.empty())
        SetText(kFirst, Cut(first_text, kMaxButtonText));
    if (!second_text.empty())
        SetText(kSecond, Cut(second_text, kMaxButtonText));
    if (seconds_left > 0)
        SetTimer(kCountdownTimer, kTickMs);
    m_default_id = default_answer == 1 ? kFirst : kSecond;
    m_saved_caption = Cut(Text(m_default_id), kMaxButtonText);
    SetText(m_default_id, CountText(seconds_left));
    SetDefaultButton(m_default_id);
    SetFocus(m_default_id);
    return false;
}

void CTimedQuestionDlg::OnTick()
{
    if (seconds_left <= 0) {
        KillTimer(kCountdownTimer);
        result = default_answer;
        EndDialog(result);
        return;
    }
    SetText(m_default_id, CountText(seconds_left));
    --seconds_left;
}

void CTimedQuestionDlg::Answer(int answer)
{
    KillTimer(kCountdownTimer);
    result = answer;
    EndDialog(result);
}

void CTimedQuestionDlg::OnCancel()
{
    Answer(2);
}

}  // namespace reader
