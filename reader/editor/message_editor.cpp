#include "reader/editor/message_editor.h"

#include <memory>

#include "core/config/config_list.h"
#include "reader/editor/address_book_dlg.h"
#include "reader/editor/address_book_exchange.h"
#include "reader/editor/mail_template_dlg.h"
#include "reader/editor/message_editor_dlg.h"
#include "reader/editor/message_editor_service.h"
#include "reader/editor/text_import_cfg_dlg.h"
#include "reader/editor/typing_replacements_dlg.h"

namespace reader {
namespace {

// The editor window of the run behind the service the reader's commands call.
class EditorWindowService final : public MessageEditorService
{
public:
    explicit EditorWindowService(EditorEnvironment environment) : m_dialog(std::move(environment)) {}
    bool IsOpen() override { return m_dialog.IsOpen(); }
    void Open(const EditorRequest& request) override { (void)m_dialog.Open(request); }
    CMessageEditorDlg& Dialog() { return m_dialog; }

private:
    CMessageEditorDlg m_dialog;
};

std::unique_ptr<EditorWindowService>& Installed()
{
    static std::unique_ptr<EditorWindowService> service;
    return service;
}

// The setup dialogs of the editor, offered to the menus by dialog key.
void RegisterEditorDialogs(const EditorEnvironment& env)
{
    core::DialogRegistry& dialogs = EditorDialogs();
    dialogs.Register(kTypingReplacements, [](const core::DialogCall&) {
        CTypingReplacementsDlg dialog;
        return dialog.DoModal();
    });
    dialogs.Register(kTextImport, [](const core::DialogCall&) {
        CTextImportCfgDlg dialog;
        return dialog.DoModal();
    });
    const TemplateLists lists{env.header_templates, env.footer_templates, env.origin_templates};
    dialogs.Register(kMailTemplates, [lists](const core::DialogCall&) {
        CMailTemplateDlg dialog(lists);
        return dialog.DoModal();
    });
    if (env.address_book && env.receivers) {
        core::CConfigList* book = env.address_book;
        core::CConfigList* groups = env.receivers;
        dialogs.Register(kAddressBook, [book, groups](const core::DialogCall& call) {
            CAddressBookDlg dialog(*book, *groups, call.texts.size() > 0 ? call.texts[0] : std::string(),
                                   call.texts.size() > 1 ? call.texts[1] : std::string());
            return dialog.DoModal();
        });
    }
}

void UnregisterEditorDialogs()
{
    for (const char* key : {kTypingReplacements, kTextImport, kMailTemplates, kAddressBook})
        EditorDialogs().Register(key, {});
}

}  // namespace

void InstallMessageEditor(EditorEnvironment environment)
{
    RegisterEditorDialogs(environment);
    if (MessageEditorServiceSet())
        return;  // a test's own editor stays
    Installed() = std::make_unique<EditorWindowService>(std::move(environment));
    SetMessageEditorService(Installed().get());
}

void RemoveMessageEditor()
{
    UnregisterEditorDialogs();
    if (!Installed())
        return;
    if (&MessageEditor() == Installed().get())
        SetMessageEditorService(nullptr);
    Installed().reset();
}

CMessageEditorDlg* OpenMessageEditor()
{
    EditorWindowService* service = Installed().get();
    return service && service->IsOpen() ? &service->Dialog() : nullptr;
}

EditableText* OpenEditorText()
{
    CMessageEditorDlg* editor = OpenMessageEditor();
    return editor ? &editor->TextControl() : nullptr;
}

AddressBookExchange& AddressBookResult()
{
    static AddressBookExchange exchange;
    return exchange;
}

}  // namespace reader
