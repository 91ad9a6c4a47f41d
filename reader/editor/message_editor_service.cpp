#include "reader/editor/message_editor_service.h"

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"

namespace reader {

namespace {

constexpr int kCancel = 2;

// Before the main window has made the editor window (and in tests without one): no editor to open.
class NoEditorWindow final : public MessageEditorService
{
public:
    bool Available() override { return false; }
    bool IsOpen() override { return false; }
    void Open(const EditorRequest&) override {}
};

constinit core::ServiceSlot<MessageEditorService, NoEditorWindow> g_slot;

}  // namespace

MessageEditorService& MessageEditor()
{
    return g_slot.Get();
}

void SetMessageEditorService(MessageEditorService* service)
{
    g_slot.Set(service);
}

bool MessageEditorServiceSet()
{
    return dynamic_cast<NoEditorWindow*>(&g_slot.Get()) == nullptr;
}

core::DialogRegistry& EditorDialogs()
{
    static core::DialogRegistry registry(core::kEventsLog, {
                                                               {kMailTemplates, "Mail templates", kCancel},
                                                               {kTextImport, "Text import", kCancel},
                                                               {kTypingReplacements, "Typing replacements", kCancel},
                                                               {kAddressBook, "Address book", kCancel},
                                                           });
    return registry;
}

}  // namespace reader
