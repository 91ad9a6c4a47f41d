#include "mailproc/events/event_sequencer.h"

#include <cstdio>
#include <vector>

#include "core/catalog/catalog_text.h"
#include "core/catalog/message_catalog.h"
#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "mailproc/events/event_dial.h"
#include "mailproc/events/event_flags.h"
#include "platform/win/code_page.h"

namespace mailproc {

namespace {

constexpr int kWaitStepMs = 100;
constexpr int kPendingWindowSeconds = 60;

std::string Hex(std::int64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

bool StopOrRestart()
{
    return EventManagerFlags().stop != 0 || EventManagerFlags().restart != 0;
}

}  // namespace

std::string EventSequencer::Text(const char* english, const char* russian, const std::string& name,
                                 const std::string& second) const
{
    return FormatEventText(core::LangText2(english, russian), name, second);
}

int EventSequencer::LineOf(Step& step)
{
    std::lock_guard lock(m_list.Lock());
    const core::CConfigList& list = m_list.List();
    if (step.dropped)
        return -1;
    if (m_list.Generation() == step.generation)
        return step.index < list.GetCount() ? step.index : -1;
    int found = -1;
    int count = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (platform::win::EqualsNoCaseAnsi(core::GetLineTag(list.GetAt(i)), step.name)) {
            found = i;
            ++count;
        }
    }
    if (count == 1) {
        step.index = found;
        step.generation = m_list.Generation();
        return found;
    }
    step.dropped = true;
    m_ports.Log(Text("Event <%s>: the event list was changed, the result is not stored",
                     "Событие <%s>: список событий изменён, результат не сохранён", step.name));
    return -1;
}

void EventSequencer::SetField(Step& step, int field, const std::string& value)
{
    std::lock_guard lock(m_list.Lock());
    const int index = LineOf(step);
    if (index < 0)
        return;
    std::string line = m_list.List().GetAt(index);
    core::SetTabField(line, field, value);
    m_list.List().SetItem(index, line);
}

void EventSequencer::SetEventState(Step& step, int state)
{
    std::string line = FormatEventText("Event <%s>: ", step.name);
    if (state == kEventFailed || state == kEventTodo || state == kEventOk)
        line += EventStateWord(state);
    m_ports.Log(line);
    SetField(step, kEventStateField, std::to_string(state));
}

void EventSequencer::AdvanceDialAlternative(Step& step, const EventRecord& r)
{
    if (!EventTextSet(r.alt_number1))
        return;
    int next = 0;
    if (r.alternative == 0)
        next = 1;
    else if (r.alternative == 1)
        next = EventTextSet(r.alt_number2) ? 2 : 0;
    SetField(step, kEventAlternative, std::to_string(next));
}

void EventSequencer::RemoveCurrentEvent(Step& step)
{
    std::lock_guard lock(m_list.Lock());
    EventManagerFlags().restart = 1;
    step.removed = true;
    const int index = LineOf(step);
    m_ports.Log(Text("Event <%s>: removed!", "Событие <%s>: удалено!", step.name));
    if (index >= 0)
        m_list.List().RemoveItem(index);
}

void EventSequencer::StoreEventStep(Step& step)
{
    std::lock_guard lock(m_list.Lock());
    SetField(step, kEventLastStep, Hex(m_ports.Now()));
    SetField(step, kEventDue, std::to_string(step.due));
}

bool EventSequencer::Pause(const EventRecord& r, int seconds, const char* english, const char* russian)
{
    if (seconds <= 0)
        return true;
    m_ports.Log(Text(english, russian, r.name, std::to_string(seconds)));
    for (long step = 0; step < static_cast<long>(seconds) * 10; ++step) {
        if (StopOrRestart())
            return false;
        m_ports.Sleep(kWaitStepMs);
    }
    m_ports.Log(Text("Event <%s>: Waiting finished", "Событие <%s>: продолжение работы", r.name));
    return true;
}

void EventSequencer::Warn(const EventRecord& r, const EventConditionWarning& warning)
{
    std::string text;
    if (!core::FindCatalogTextQuietly(warning.key, core::CatalogSectionName(core::UiLanguage()), text))
        text = warning.key + " %s";
    m_ports.Log(FormatEventText("Event <%s>: ", r.name) + FormatEventText(text, warning.argument));
    const std::string key = r.name + '\t' + r.condition + '\t' + warning.key;
    if (m_warned.insert(key).second)
        m_ports.Warn(warning);
}

void EventSequencer::Failed(Step& step, const EventRecord& r, const char* english, const char* russian)
{
    SetEventState(step, kEventFailed);
    if (EventTextSet(r.failed_script)) {
        m_ports.Log(Text(english, russian, r.name, r.failed_script));
        (void)m_ports.RunScript(r.failed_script);
    }
    m_ports.WriteInfomail(r, false);
}

void EventSequencer::RunTodo(Step& step, const EventRecord& r, const core::CConfigList& events)
{
    std::vector<EventConditionWarning> warnings;
    const int due = CheckEventDue(r, events, m_ports.Local(m_ports.Now()), warnings);
    for (const EventConditionWarning& w : warnings)
        Warn(r, w);

    if (due == kEventDueNow) {
        step.due = 1;
        if (!Pause(r, r.inwait, "Event <%s>: Inwait %s sec.", "Событие <%s>: пауза %s сек."))
            return;
        if (!m_ports.ClaimLine()) {
            m_ports.Log(Text("Event <%s>: Modem Device Busy", "Событие <%s>: модем занят", r.name));
            return;
        }
        m_ports.SetSessionControls(true);
        const int result = DialEventSystem(r.target, r, m_ports);
        m_ports.ReleaseLine();
        m_ports.SetSessionControls(false);
        if (result == kEventDialInterrupted)
            return;  // no call was made: the event stays as it was, no try counted
        EventFlags& flags = EventManagerFlags();
        if (flags.abort_event.exchange(0) != 0) {
            m_ports.Log(Text("Event <%s>: Aborted by User", "Событие <%s>: прервано пользователем", r.name));
            SetEventState(step, kEventFailed);
            return;
        }
        if (!Pause(r, r.outwait, "Event <%s>: Outwait %s sec.", "Событие <%s>: пауза %s сек."))
            return;
        if (result == 1) {
            SetEventState(step, kEventOk);
            if (!IsScriptTarget(r.target)) {
                m_ports.WriteLastCallTime();
                m_ports.Log(Text("Event <%s>: Dialing successfully completed",
                                 "Событие <%s>: прозвонка завершена успешно", r.name));
                if (EventTextSet(r.ok_script)) {
                    m_ports.Log(Text("Event <%s>: Executing OK script <%s>", "Событие <%s>: скрипт <%s> выполнен",
                                     r.name, r.ok_script));
                    (void)m_ports.RunScript(r.ok_script);
                }
            }
            m_ports.WriteInfomail(r, true);
            if (r.delete_after_success != 0)
                RemoveCurrentEvent(step);
            m_ports.ProcessInbound();
        } else if (result == kEventDialNotFound) {
            m_ports.Log(Text("Event <%s>: Address not found!", "Событие <%s>: не найден адрес!", r.name));
            SetEventState(step, kEventFailed);
        } else {
            SetField(step, kEventTries, std::to_string(r.tries + 1));
            AdvanceDialAlternative(step, r);
            m_ports.Log(Text("Event <%s>: Dialing %s failed", "Событие <%s>: прозвонка %s завершена неудачно", r.name,
                             r.target));
        }
        return;
    }
    if (due == kEventNotToRun) {
        if (!r.enabled)
            return;
        step.due = 0;
        Failed(step, r, "Event <%s>: Executing script <%s>", "Событие <%s>: выполнение скрипта <%s>");
        return;
    }
    if (due == kEventOutsideTime) {
        step.due = 0;
        if (r.due == 1 && m_ports.Now() - r.last_step < kPendingWindowSeconds)
            Failed(step, r, "Event <%s>: Executing FAILED script <%s>", "Event <%s>: Executing FAILED script <%s>");
    }
}

int EventSequencer::RunEvent(int index)
{
    Step step;
    core::CConfigList events;
    {
        std::lock_guard lock(m_list.Lock());
        if (index < 0 || index >= m_list.List().GetCount())
            return 0;
        events = m_list.List();
        step.generation = m_list.Generation();
    }
    step.index = index;
    const EventRecord record = ParseEventRecord(events.GetAt(index));
    step.name = core::GetLineTag(events.GetAt(index));
    // A step that neither was due nor ran outside its time keeps the due flag it had.
    step.due = record.due;
    EventManagerFlags().stepping = 1;

    if (record.state == kEventTodo) {
        RunTodo(step, record, events);
    } else if (record.state == kEventOk || record.state == kEventFailed) {
        std::vector<EventConditionWarning> warnings;
        if (CheckEventDue(record, events, m_ports.Local(m_ports.Now()), warnings) == kEventOutsideTime ||
            EventWindowElapsed(record, m_ports.Now())) {
            SetEventState(step, kEventTodo);
            SetField(step, kEventTries, "0");
            SetField(step, kEventAlternative, "0");
        }
    }
    if (!step.removed)
        StoreEventStep(step);
    EventManagerFlags().stepping = 0;
    return 1;
}

void EventSequencer::ResetAllEvents()
{
    m_ports.Log(core::LangText2("Resetting events", "Перезапуск событий"));
    std::lock_guard lock(m_list.Lock());
    for (int i = 0; i < m_list.List().GetCount(); ++i) {
        Step step;
        step.index = i;
        step.generation = m_list.Generation();
        step.name = core::GetLineTag(m_list.List().GetAt(i));
        SetEventState(step, kEventTodo);
        SetField(step, kEventTries, "0");
        SetField(step, kEventAlternative, "0");
    }
}

void EventSequencer::ReportEventStatus()
{
    m_ports.Log("====================================");
    m_ports.Log("        EVENT-STATUS REPORT:        ");
    m_ports.Log("====================================");
    const core::CConfigList events = m_list.Copy();
    const std::string format = core::LangText2("Event <%s> Status=%s Try=%d", "Событие <%s> Состояние=%s Попытка=%d");
    for (const std::string& line : events) {
        const EventRecord r = ParseEventRecord(line);
        const std::string name = core::GetLineTag(line);
        char text[512];
        std::snprintf(text, sizeof text, format.c_str(), name.c_str(), EventStateWord(r.state), r.tries);
        m_ports.Log(text);
    }
    m_ports.Log(core::LangText2(" --- end ---", "Завершено"));
}

}  // namespace mailproc
