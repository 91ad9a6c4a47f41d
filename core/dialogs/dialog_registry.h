#pragma once
// The modal dialogs that one folder offers the menus by dialog key. The room that builds a dialog registers it
// (a DialogRegistration beside the dialog, or Register at start-up); a key that nobody has registered yet is a
// stand-in: running it notes "<what>: not available in this build" (once a run in the folder's log) and gives
// the stand-in's answer, and the menu items that run it are greyed.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// What a dialog is run with: a number (the modem, a mode) and texts (prefills, a file name), as its caller says.
struct DialogCall
{
    int number = 0;
    std::vector<std::string> texts;
};

class DialogRegistry
{
public:
    // A dialog the folder offers: its key, what the stand-in's note calls it, and what the stand-in answers.
    struct Planned
    {
        std::string_view key;
        std::string_view what;
        int stand_in_answer;
    };
    // The dialog's result (the button that ended it, or what the dialog says it gives).
    using Runner = std::function<int(const DialogCall& call)>;

    // log: the job log (core/logs/job_log.h) the stand-ins note in.
    DialogRegistry(int log, std::vector<Planned> planned);
    DialogRegistry(const DialogRegistry&) = delete;
    DialogRegistry& operator=(const DialogRegistry&) = delete;

    // The dialog of the key from now on; an empty runner puts the stand-in back. A key that is not planned is
    // offered too (a folder may offer more than the menus ask for).
    void Register(std::string_view key, Runner runner);
    bool Offers(std::string_view key) const;
    int Run(std::string_view key, const DialogCall& call = {});
    // The planned keys, in their order.
    std::vector<std::string> PlannedKeys() const;

private:
    struct Slot
    {
        std::string what;
        int stand_in_answer = 0;
        Runner runner;
        std::shared_ptr<std::once_flag> noted = std::make_shared<std::once_flag>();
    };

    // The slot of the key, made when the folder did not plan it (under the lock).
    Slot& SlotOf(std::string_view key);

    int m_log;
    mutable std::mutex m_lock;
    std::map<std::string, Slot, std::less<>> m_slots;
    std::vector<std::string> m_order;
};

// Registers a dialog for as long as it lives (a namespace-scope object beside the dialog).
class DialogRegistration
{
public:
    DialogRegistration(DialogRegistry& registry, std::string_view key, DialogRegistry::Runner runner);
    ~DialogRegistration();
    DialogRegistration(const DialogRegistration&) = delete;
    DialogRegistration& operator=(const DialogRegistration&) = delete;

private:
    DialogRegistry& m_registry;
    std::string m_key;
};

}  // namespace core
