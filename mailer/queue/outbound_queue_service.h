#pragma once
// The outbound queue of the mailer window: the list of systems to call, one TAB line per system, with its
// selection, and the window's switch between session and idle mode. The mailer job reads and marks it while
// it calls the selected systems. The queue of the run is the one of outbound_queue_list.h.

#include <string>
#include <string_view>
#include <vector>

namespace mailer {

// The fields of a queue line.
enum QueueField : int {
    kQueueCallState = 0,  // empty when new; ">>" while calling, "OK" after success, the try count after a failure
    kQueueAddress = 1,    // FidoNet address
    kQueueType = 2,       // "BOSS" or "FIDO" with the flags ",TF", ",FR", ",MO"
    kQueueSystemName = 3,
    kQueuePhone = 4,
    kQueuePassword = 5,
    kQueueOwnAddress = 6,  // own address used toward the system
};

class OutboundQueueService
{
public:
    virtual ~OutboundQueueService() = default;
    // The number of queue lines.
    virtual int Count() = 0;
    // Line n; "" for an index out of range.
    virtual std::string Line(int index) = 0;
    // Replaces field 0 of line n (the call state); nothing for an index out of range.
    virtual void SetCallState(int index, std::string_view state) = 0;
    // The selected lines, in list order.
    virtual std::vector<int> Selected() = 0;
    virtual void Select(int index, bool selected) = 0;
    // Every line unselected and its call state cleared.
    virtual void ClearSelectionAndStates() = 0;
    // `SetMailerSessionControls`: the window's buttons in session mode (a call runs) or in idle mode.
    virtual void SetSessionControls(bool in_session) = 0;
};

// The service of the run; nullptr puts the queue of the run back.
OutboundQueueService& OutboundQueue();
void SetOutboundQueueService(OutboundQueueService* service);

// What a call of a queue line needs: the values `GetQueueEntry` sets for the session.
struct QueueCall
{
    std::string phone;               // field 4
    std::string password;            // field 5
    std::string own_address;         // field 6
    std::string outbound_directory;  // the outbound root joined with the directory form of field 1
};
// GetQueueEntry: 0 when the index is not below the number of lines, else 1 with the values of line n. An address
// field that begins with '>' loses its first three characters first.
int GetQueueEntry(OutboundQueueService& queue, int index, QueueCall& out);

}  // namespace mailer
