#include "reader/editor/message_editor.h"

#include <memory>

#include "reader/editor/address_book_exchange.h"
#include "reader/editor/message_editor_dlg.h"
#include "reader/editor/message_editor_service.h"

namespace reader {
namespace {

// The editor window of the run behind the service the reader's commands call.
class EditorWindowService final : public MessageEditorService
{
public:
    explicit EditorWindowService(EditorEnvironment environment) : m_dialog(std::move(environment)) {}
    bool IsOpen() override { return m_dialog.IsOpen(); }
    void Open(const EditorRequest& request) override { (void)m_dialog.Open(request); }

private:
    CMessageEditorDlg m_dialog;
};

std::unique_ptr<EditorWindowService>& Installed()
{
    static std::unique_ptr<EditorWindowService> service;
    return service;
}

}  // namespace

void InstallMessageEditor(EditorEnvironment environment)
{
    if (MessageEditorServiceSet())
        return;  // a test's own editor stays
    Installed() = std::make_unique<EditorWindowService>(std::move(environment));
    SetMessageEditorService(Installed().get());
}

void RemoveMessageEditor()
{
    if (!Installed())
        return;
    if (&MessageEditor() == Installed().get())
        SetMessageEditorService(nullptr);
    Installed().reset();
}

AddressBookExchange& AddressBookResult()
{
    static AddressBookExchange exchange;
    return exchange;
}

}  // namespace reader
