#include "reader/commands/writing_commands.h"

#include <vector>

#include "core/catalog/show_message.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/mail/reader_marks.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/settings_loaders.h"
#include "core/text/text_splitters.h"
#include "platform/win/code_page.h"
#include "reader/commands/mail_text_forms.h"
#include "reader/commands/main_window_port.h"
#include "reader/editor/message_editor_service.h"
#include "reader/reading/reader_switches.h"

namespace reader {

namespace pw = platform::win;

namespace {

constexpr int kYes = 6;
constexpr int kLocalMailArea = 1;
constexpr int kNetmailArea = 0;
constexpr int kQuotingNoticeMs = 400;
constexpr std::size_t kCarbonTextLimit = 131072;

struct Writing
{
    EditorRequest::Mode mode = EditorRequest::Mode::Answer;
    std::optional<int> target;  // none: the current area, or a carbon copy's source area
    std::string forward_text;
};

bool RefusedHere()
{
    const core::CurrentAreaState& current = core::CurrentArea();
    return WritingRefusedIn(current.area_index, current.area.tag.Get(), current.area.IsCarbonCopy());
}

// The area of a carbon copy's original, told by the copy's text; nullopt after its message.
std::optional<int> CarbonSourceArea()
{
    const core::CurrentAreaState& current = core::CurrentArea();
    std::string text;
    if (core::DbGetMailText(current.area_index, current.header, text) != core::AREADB_OK)
        return std::nullopt;
    if (text.size() > kCarbonTextLimit)
        text.resize(kCarbonTextLimit);
    const std::optional<std::string> tag = CarbonCopySourceTag(text, core::UiLanguage() == core::kLangRussian);
    if (!tag) {
        core::ShowMessage("E_NOREASON");
        return std::nullopt;
    }
    const int index = core::DbFindArea(*tag);
    if (index < 0) {
        core::ShowMessage("GETAHANDLE", tag->c_str());
        return std::nullopt;
    }
    const std::string notice = core::LangText2("Quoting to Area: %s", "Ответ в область %s");
    const std::size_t at = notice.find("%s");
    core::ShowNotice(notice.substr(0, at) + *tag + notice.substr(at + 2), kQuotingNoticeMs);
    return index;
}

// The common start of writing: the mail being answered remembered, the target area chosen, the place of the
// selected mail remembered, the editor opened.
void StartWriting(MainWindowPort& window, Writing writing)
{
    MessageEditorService& editor = MessageEditor();
    if (!editor.Available()) {
        editor.Open({});  // its stand-in says so
        return;
    }
    if (editor.IsOpen())
        return;
    const bool new_mail = writing.mode == EditorRequest::Mode::NewMail;
    if (!new_mail)
        core::RememberRepliedMail(0);
    if (core::CurrentEditorSettings().imm_update == 0)
        window.ReshowMail();
    int target = core::CurrentArea().area_index;
    if (writing.target) {
        target = *writing.target;
    } else if (!new_mail && RefusedHere()) {
        const std::optional<int> source = CarbonSourceArea();
        if (!source)
            return;
        target = *source;
    }
    window.SaveMailPosition(0);
    EditorRequest request;
    request.mode = writing.mode;
    request.target_area = target;
    request.forward_text = std::move(writing.forward_text);
    editor.Open(request);
}

}  // namespace

bool WritingRefusedIn(int area_index, const std::string& tag, bool local)
{
    return (area_index == kLocalMailArea || local) && tag != core::kBbsAreaTag;
}

std::optional<std::string> CarbonCopySourceTag(std::string_view oem_text, bool russian_ui)
{
    const std::string marker =
        russian_ui ? pw::AnsiToOem(core::AnsiText("Копия из области ")) : "CarbonCopy from area ";
    const std::size_t at = oem_text.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::vector<std::string_view> words = core::WhiteSpaceWords(oem_text.substr(at), 4);
    if (words.size() < 4)
        return std::nullopt;
    return std::string(words[3]);
}

namespace {

// The editor can be opened now: it is built and not open already.
bool EditorCanOpen()
{
    return MessageEditor().Available() && !MessageEditor().IsOpen();
}

}  // namespace

void CreateNewMail(MainWindowPort& window)
{
    if (EditorCanOpen() && RefusedHere()) {
        core::ShowMessage("E_NOREASON");
        return;
    }
    StartWriting(window, {EditorRequest::Mode::NewMail, {}, {}});
}

void AnswerAsQuote(MainWindowPort& window)
{
    StartWriting(window, {});
}

void AnswerAsNetmail(MainWindowPort& window)
{
    window.FocusMainWindow();
    if (EditorCanOpen())
        core::ShowNotice("Quote as NETMAIL", kQuotingNoticeMs);
    StartWriting(window, {EditorRequest::Mode::Answer, kNetmailArea, {}});
}

namespace {

void AnswerInChosenArea(MainWindowPort& window, std::string forward_text)
{
    if (!EditorCanOpen())
        return StartWriting(window, {});
    const int area = window.ChooseReplyArea();
    if (area < 0)
        return;
    StartWriting(window, {EditorRequest::Mode::Answer, area, std::move(forward_text)});
}

}  // namespace

void QuoteToAnotherArea(MainWindowPort& window)
{
    window.FocusMainWindow();
    AnswerInChosenArea(window, {});
}

void ForwardMail(MainWindowPort& window)
{
    core::AreaRecord area;
    if (core::DbGetAreaByIndex(core::CurrentArea().area_index, area) != core::AREADB_OK)
        return;
    const ReaderSwitches names = CurrentReaderSwitches();
    ForwardFields forward;
    forward.user_name = names.first_name + " " + names.second_name;
    forward.own_address = area.aka.Get();
    forward.area_tag = area.tag.Get();
    forward.area_description = area.description.Get();
    forward.fields = window.Fields();
    AnswerInChosenArea(window, ForwardBlock(forward));
}

void ChangeCurrentMail(MainWindowPort& window)
{
    if (!EditorCanOpen())
        return StartWriting(window, {EditorRequest::Mode::Change, {}, {}});
    if (core::CurrentEditorSettings().imm_update == 0)
        window.ReshowMail();
    core::CurrentAreaState& current = core::CurrentArea();
    if (!current.mail_shown || !(current.header.status & core::kMailToExport)) {
        core::ShowMessage("E_NOMAILFROMYOU");
        return;
    }
    if (current.header.status & core::kMailExported) {
        if (core::ShowMessage("DY_MAILALRSCANNED") != kYes)
            return;
        current.header.status &= ~std::uint32_t{core::kMailExported | core::kMailRead};
    }
    window.SaveMailPosition(0);
    EditorRequest request;
    request.mode = EditorRequest::Mode::Change;
    request.target_area = current.area_index;
    MessageEditor().Open(request);
}

void AnswerOrChange(MainWindowPort& window)
{
    const core::CurrentAreaState& current = core::CurrentArea();
    if (current.mail_shown && (current.header.status & core::kMailToExport))
        ChangeCurrentMail(window);
    else
        StartWriting(window, {});
}

}  // namespace reader
