#pragma once
// The ZModem receiver (`rx_zmodem`).
//
//   ZRX_INIT (ZRINIT) -> (1: ZFILE) -> ZRX_GOTFILE -> ZRX_SENDRPOS -> (4: ZDATA at our position) ->
//   ZRX_WAITDATA ... ZCRCE/ZCRCW -> (4: ZEOF at our position) -> ZRX_INIT ... (1: ZFIN) -> ZFIN, done.
//   ZRX_GOTFILE -> ZRX_REFUSE (already have: ZFERR) or ZRX_SKIP (skip: ZSKIP) -> ZRX_INIT.
// A silent line (10 s) in a header wait re-enters the counted state before it (ZRX_INIT or ZRX_SENDRPOS), in a
// subpacket it asks for the position again; the eleventh try ends the run.

#include <cstdint>
#include <string>
#include <vector>

#include "mailer/protocols/zmodem/zmodem_files.h"
#include "mailer/protocols/zmodem/zmodem_frame.h"
#include "mailer/transfer/transfer_progress.h"
#include "platform/win/file.h"

namespace mailer {

enum class ZRx : int {
    Init = 0,
    WaitFile = 1,  // a header: ZFILE, ZSINIT, ZFIN ...
    GotFile = 2,
    SendRpos = 3,
    WaitData = 4,  // ZDATA, ZEOF ...
    Data = 5,
    Refuse = 6,
    Skip = 7,
    Done,
    Failed,
};

class ZModemReceiver
{
public:
    static constexpr int kTries = 10;
    static constexpr std::size_t kAttentionSize = 32;

    ZModemReceiver(ZModemLink& link, ZReceiveFiles& files);
    ~ZModemReceiver();

    void SetExpectedTotal(std::int64_t bytes) { m_progress.expected_total = bytes; }
    ZEnd Run();

private:
    void Enter(ZRx state);
    bool CountTry();
    void Finish(int code, ZEndReason reason);
    void WaitFile();
    void GotFile();
    void WaitData();
    void ReceiveData();
    void ReadFileInfo();
    void EndOfFile(std::int64_t position);
    void SendAttention();
    void CloseFile();
    void ShowProgress(bool force = false);

    ZModemLink& m_link;
    ZReceiveFiles& m_files;
    ZRx m_state = ZRx::Init;
    ZEnd m_end;
    int m_tries = 0;
    int m_last_try_cause = 0;
    int m_reply = kZRInit;    // what ZRX_INIT sends
    bool m_saw_init = false;  // a ZRQINIT or ZRINIT came: the other side is a sender
    int m_early_fins = 0;
    ZHeaderData m_header{};
    std::vector<std::uint8_t> m_data;
    std::vector<std::uint8_t> m_file_data;  // the ZFILE subpacket
    std::uint8_t m_attention[kAttentionSize]{};
    platform::win::File m_file;
    bool m_open = false;
    std::string m_name;
    std::int64_t m_size = 0;
    std::int64_t m_pos = 0;
    DirectionCounters m_progress;
};

}  // namespace mailer
