#include "reader/mailops/present_again_dlg.h"

#include <cstdlib>

#include "core/config/config_list.h"
#include "core/dialogs/dialog_texts.h"
#include "platform/ui/box_style.h"
#include "platform/ui/template_registry.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using P = CPresentAgainDlg;
using S = CChooseSaveDlg;

constexpr int kPresentTranslated[] = {P::kInLabel,  P::kDaysLabel,    P::kUseSpecified, P::kOneDay, P::kTwoDays,
                                      P::kFiveDays, P::kFourteenDays, P::kDefault,      P::kCancel};
const ui::TemplateRegistration kPresentRegistration{&CPresentAgainDlg::Template, kPresentTranslated};
constexpr int kSaveTranslated[] = {S::kAppend, S::kOverwrite, S::kCancel};
const ui::TemplateRegistration kSaveRegistration{&CChooseSaveDlg::Template, kSaveTranslated};

constexpr int kDefaultDays = 3;

}  // namespace

int DefaultPresentAgainDays()
{
    core::CConfigList list;
    return list.LoadList(kPresentAgainFile, 0) ? list.INT1 : kDefaultDays;
}

int ReadDays(std::string_view text)
{
    const std::string copy(text);
    char* end = nullptr;
    const long value = std::strtol(copy.c_str(), &end, 10);
    if (end == copy.c_str() || value < -2147483647L || value > 2147483647L)
        return -1;
    return static_cast<int>(value);
}

CPresentAgainDlg::CPresentAgainDlg() : Dialog(Template())
{
    const struct
    {
        int id;
        const char* days;
    } quick[] = {{kOneDay, "1"}, {kTwoDays, "2"}, {kFiveDays, "5"}, {kFourteenDays, "14"}};
    for (const auto& q : quick)
        On(q.id, ui::Notify::Clicked, [this, days = q.days] {
            SetText(kDays, days);
            OnOK();
        });
    On(kDefault, ui::Notify::Clicked, [this] {
        core::CConfigList list;
        list.INT1 = ReadDays(Text(kDays));
        (void)list.SaveList(kPresentAgainFile, 0);
    });
}

bool CPresentAgainDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kPresentTranslated);
    m_days = -1;
    SetText(kDays, std::to_string(DefaultPresentAgainDays()));
    return true;
}

void CPresentAgainDlg::OnOK()
{
    m_days = ReadDays(Text(kDays));
    EndDialog(ui::kIdOk);
}

void CPresentAgainDlg::OnCancel()
{
    m_days = -1;
    EndDialog(ui::kIdCancel);
}

CChooseSaveDlg::CChooseSaveDlg(std::string path) : Dialog(Template()), m_path(std::move(path))
{
    for (const int id : {kAppend, kOverwrite, kCancel})
        On(id, ui::Notify::Clicked, [this, id] { EndDialog(id); });
}

bool CChooseSaveDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kSaveTranslated);
    SetText(kPath, m_path);
    return true;
}

}  // namespace reader
