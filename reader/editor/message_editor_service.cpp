#include "reader/editor/message_editor_service.h"

#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"

namespace reader {

namespace {

constexpr const char* kEditorNote = "Message editor";
constexpr int kCancel = 2;

class NotBuiltEditor final : public MessageEditorService
{
public:
    bool Available() override { return false; }
    bool IsOpen() override { return false; }
    void Open(const EditorRequest&) override { core::NoteNotBuilt(m_noted, core::kEventsLog, kEditorNote); }

private:
    std::once_flag m_noted;
};

constinit core::ServiceSlot<MessageEditorService, NotBuiltEditor> g_slot;

}  // namespace

MessageEditorService& MessageEditor()
{
    return g_slot.Get();
}

void SetMessageEditorService(MessageEditorService* service)
{
    g_slot.Set(service);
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
