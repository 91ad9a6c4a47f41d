#include "platform/ui/find_dialog.h"

#include "platform/ui/box_style.h"
#include "platform/ui/template_registry.h"

namespace platform::ui {
namespace {

// The caller gives the texts in its own language: none is translated by id.
const TemplateRegistration kRegistration{&FindDialog::Template};

}  // namespace

FindDialog::FindDialog(FindOptions options, std::function<void(const FindRequest&)> on_find,
                       std::function<void()> on_close, FindTexts texts)
    : Dialog(Template()), m_options(options), m_on_find(std::move(on_find)), m_on_close(std::move(on_close)),
      m_texts(std::move(texts))
{
}

bool FindDialog::OnInitDialog()
{
    SetCaption(m_texts.caption);
    SetText(kWhatLabel, m_texts.what);
    SetText(kWholeWord, m_texts.whole_word);
    SetText(kMatchCase, m_texts.match_case);
    SetText(kDirection, m_texts.direction);
    SetText(kUp, m_texts.up);
    SetText(kDown, m_texts.down);
    SetText(kIdOk, m_texts.find_next);
    SetText(kIdCancel, m_texts.cancel);
    SetCheck(kMatchCase, m_options.match_case ? 1 : 0);
    SetCheck(kWholeWord, m_options.whole_word ? 1 : 0);
    SetCheck(kDown, m_options.down ? 1 : 0);
    SetCheck(kUp, m_options.down ? 0 : 1);
    Show(kMatchCase, m_options.offer_match_case);
    Show(kWholeWord, m_options.offer_whole_word);
    for (const int id : {kDirection, kUp, kDown})
        Show(id, m_options.offer_direction);
    SetDefaultButton(kIdOk);
    SetFocus(kWhat);
    return true;
}

FindRequest FindDialog::Request() const
{
    return FindRequest{Text(kWhat), GetCheck(kMatchCase) != 0, GetCheck(kWholeWord) != 0, GetCheck(kUp) == 0};
}

void FindDialog::OnOK()
{
    const FindRequest request = Request();
    if (request.text.empty())
        return;
    if (m_on_find)
        m_on_find(request);
}

void FindDialog::OnCancel()
{
    ShowWindow(false);
    if (m_on_close)
        m_on_close();
}

void FindDialog::Open(Dialog* parent, const std::string& text)
{
    if (!HasWindow())
        (void)Create(parent);
    if (!text.empty())
        SetText(kWhat, text);
    ShowWindow(true);
    SetFocus(kWhat);
}

}  // namespace platform::ui
