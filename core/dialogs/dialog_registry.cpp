#include "core/dialogs/dialog_registry.h"

#include <memory>
#include <utility>

#include "core/logs/job_log.h"

namespace core {

DialogRegistry::DialogRegistry(int log, std::vector<Planned> planned) : m_log(log)
{
    for (const Planned& p : planned) {
        Slot slot;
        slot.what = std::string(p.what);
        slot.stand_in_answer = p.stand_in_answer;
        if (m_slots.emplace(std::string(p.key), std::move(slot)).second)
            m_order.emplace_back(p.key);
    }
}

DialogRegistry::Slot& DialogRegistry::SlotOf(std::string_view key)
{
    auto it = m_slots.find(key);
    if (it == m_slots.end()) {
        Slot slot;
        slot.what = std::string(key);
        it = m_slots.emplace(std::string(key), std::move(slot)).first;
    }
    return it->second;
}

void DialogRegistry::Register(std::string_view key, Runner runner)
{
    std::lock_guard guard(m_lock);
    SlotOf(key).runner = std::move(runner);
}

bool DialogRegistry::Offers(std::string_view key) const
{
    std::lock_guard guard(m_lock);
    const auto it = m_slots.find(key);
    return it != m_slots.end() && it->second.runner != nullptr;
}

int DialogRegistry::Run(std::string_view key, const DialogCall& call)
{
    Runner runner;
    std::string what(key);
    int answer = 0;
    std::shared_ptr<std::once_flag> noted;
    {
        std::lock_guard guard(m_lock);
        const Slot& slot = SlotOf(key);
        runner = slot.runner;
        what = slot.what;
        answer = slot.stand_in_answer;
        noted = slot.noted;
    }
    // The dialog runs without the lock: it may run other dialogs of the folder.
    if (runner)
        return runner(call);
    NoteNotBuilt(*noted, m_log, what);
    return answer;
}

std::vector<std::string> DialogRegistry::PlannedKeys() const
{
    std::lock_guard guard(m_lock);
    return m_order;
}

DialogRegistration::DialogRegistration(DialogRegistry& registry, std::string_view key, DialogRegistry::Runner runner)
    : m_registry(registry), m_key(key)
{
    m_registry.Register(m_key, std::move(runner));
}

DialogRegistration::~DialogRegistration()
{
    m_registry.Register(m_key, nullptr);
}

}  // namespace core
