#pragma once
// The Hydra engine: one batch in both directions at once, as two state machines that share the line. Each pass
// of the loop acts on the transmit state, then reads one packet or event and acts on it, then links the two
// states.
//
// Transmit:  Start -> WaitStart -START-> Init -> WaitInitAck -INITACK-> WaitRemoteInit -(remote INIT)->
//            Finfo -> WaitFinfoAck -FINFOACK-> Data <-> WaitDataAck (window) -> Eof -> WaitEofAck -EOFACK->
//            Finfo (next file) ... end of batch: WaitRemoteEob -(remote end of batch)-> End -> WaitEnd -END->
//            Done. A transmit time-out steps a waiting state back to the action before it; WaitResume is
//            entered by nothing of ours.
// Receive:   WaitInit -INIT-> WaitFinfo -FINFO-> Data -EOF-> WaitFinfo ... -end of batch FINFO-> Done.
// Every state ends on carrier loss, the other side's cancel, the operator's abort and the brain-dead timer.

#include <cstdint>
#include <string>
#include <vector>

#include "mailer/protocols/hydra/hydra_frame.h"
#include "mailer/transfer/bad_xfer.h"
#include "mailer/transfer/carrier_line.h"
#include "mailer/transfer/send_files.h"
#include "mailer/transfer/transfer_progress.h"
#include "platform/win/file.h"

namespace mailer {

struct HydraSetup
{
    std::vector<OutgoingFile> files;
    std::string outbound_directory;  // of the called system: files sent from inside it are deleted
    std::int64_t expected_receive = 0;
    std::int64_t expected_send = 0;
};

enum class HydraTx : int {
    Done = 0,
    Start = 1,           // sends "hydra" CR and START
    WaitStart = 2,       // the other side's START (transmit timer 5 s)
    Init = 3,            // sends our INIT
    WaitInitAck = 4,     // its INITACK (timer 17 s)
    WaitRemoteInit = 5,  // its INIT, after which the receive side waits for files
    Finfo = 6,           // offers the next file, or the end of the batch
    WaitFinfoAck = 7,    // its FINFOACK (timer 35 s, 17 s on a retry)
    Data = 8,            // sends the next DATA packet
    WaitDataAck = 9,     // room in the other side's window
    WaitResume = 10,     // never entered by our own actions
    Eof = 11,            // sends EOF
    WaitEofAck = 12,     // its EOFACK
    WaitRemoteEob = 13,  // the other side's end of batch (IDLE every 20 s)
    End = 14,            // sends END twice
    WaitEnd = 15,        // its END
};

enum class HydraRx : int {
    Done = 0,
    WaitInit = 1,
    WaitFinfo = 2,
    Data = 3,
};

// Events of a packet read, beside the packet types.
enum HydraEvent : int {
    kHydraNoPacket = 0,
    kHydraCancelled = -1,
    kHydraCarrierLost = -2,
    kHydraOperatorAbort = -3,
    kHydraTxTimer = -4,
    kHydraBrainDead = -6,
};

class HydraEngine
{
public:
    static constexpr int kTimeoutSeconds = 35;
    static constexpr int kBrainDeadSeconds = 120;
    static constexpr int kIdleSeconds = 20;
    static constexpr int kRetries = 10;
    static constexpr std::uint16_t kOwnOptions = kHydraXon | kHydraTln;
    static constexpr int kMaxBlock = 2048;
    static constexpr int kStartBlock = 512;

    HydraEngine(HydraSetup setup, CarrierLine& line);
    ~HydraEngine();
    HydraEngine(const HydraEngine&) = delete;
    HydraEngine& operator=(const HydraEngine&) = delete;

    // `HydraInit`: the buffers; false after "!HYDRA: Can't allocate buffers!".
    bool Init();
    // `HydraEngine`: one batch, with the send list or with none. 1 completed, -1 aborted.
    int Batch(bool with_files);
    // The expected totals of both directions dropped (after the first batch).
    void ClearExpected();

    const std::string& StatusText() const { return m_status; }
    // The send list entries that reached the other side (sent whole, or it had them already).
    const std::vector<std::string>& SentPaths() const { return m_sent; }
    std::uint16_t LinkOptions() const { return m_link; }

private:
    struct Timer
    {
        std::int64_t at = -1;
        bool Running() const { return at >= 0; }
    };
    struct Incoming
    {
        platform::win::File file;
        ReceiveTarget target;
        std::string name;
        std::int64_t pos = 0;
        std::int64_t size = 0;
        std::int64_t time = 0;
        bool open = false;
    };

    // The actions of the transmit states.
    void Transmit();
    void SendFileInfo();
    void SendData();
    // `HydraReceivePacket`: a packet type, kHydraNoPacket or an event.
    int ReceivePacket();
    void Handle(int packet);
    void LinkStates();

    void OnStart();
    void OnInit();
    void OnInitAck();
    void OnFinfo();
    void OnFinfoAck();
    void OnData();
    void OnDataAck();
    void OnRpos();
    void OnEof();
    void OnEofAck();
    void OnEnd();
    void OnIdle();
    void OnTxTimer();
    // A DATA or EOF at a position we did not expect.
    void BadPosition(std::int64_t pos, bool eof);

    void SendPacket(std::uint8_t type, const std::vector<std::uint8_t>& data, const std::string& detail);
    void SendRpos(std::int64_t pos, std::int64_t block, std::int64_t sync);
    void Abort(const std::string& reason);
    void Fail(const char* log_line, const std::string& status);

    void SetTimer(Timer& t, int seconds);
    bool Passed(const Timer& t);
    std::int64_t Now() const;
    bool TransmitterBusy() const;

    void CloseSendFile();
    void CloseReceiveFile();
    void ShowSend(bool force = false);
    void ShowReceive(bool force = false);
    static int RoundBlock(int half);

    HydraSetup m_setup;
    CarrierLine& m_line;
    HydraPacketReader m_reader;
    std::vector<std::uint8_t> m_tx_buffer;
    std::vector<std::uint8_t> m_rx_buffer;

    HydraTx m_tx = HydraTx::Start;
    HydraRx m_rx = HydraRx::WaitInit;
    std::uint16_t m_link = kOwnOptions;
    int m_result = 0;
    std::string m_status = "OK";
    int m_batches = 0;
    bool m_with_files = false;
    std::string m_prefix;

    Timer m_tx_timer, m_rx_timer, m_brain_dead, m_idle;
    int m_tx_retries = 0, m_rx_retries = 0;
    std::int64_t m_tx_sync = -1, m_rx_sync = 0;
    std::int32_t m_tx_window = 0, m_rx_window = 0;
    std::int64_t m_tx_last_ack = 0;
    int m_tx_block = kStartBlock, m_rx_block = kStartBlock;
    int m_tx_good = 0, m_tx_good_needed = 1024;
    std::int64_t m_rx_last_sync = 0;

    std::size_t m_file_index = 1;
    SendFile m_send;
    bool m_send_open = false;
    bool m_send_offered = false;  // the FINFO in hand names a file (not the end of the batch)
    std::int64_t m_tx_pos = 0;
    Incoming m_recv;

    DirectionCounters m_send_progress;
    DirectionCounters m_recv_progress;
    std::vector<std::string> m_sent;
};

}  // namespace mailer
