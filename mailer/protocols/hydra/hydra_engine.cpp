#include "mailer/protocols/hydra/hydra_engine.h"

#include <algorithm>
#include <new>

#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "core/util/byte_fields.h"
#include "core/util/path_helpers.h"
#include "mailer/protocols/hydra/hydra_info.h"
#include "mailer/protocols/hydra/hydra_trace.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/received_names.h"
#include "mailer/transfer/session_log.h"
#include "mailer/transfer/text_format.h"
#include "mailer/transfer/transfer_texts.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr int kReadQuietMs = 500;
// A read call gives the timers a look at least this often, even while bytes keep coming.
constexpr std::int64_t kReadSliceMs = 1000;
constexpr std::uint16_t kAllowedOptions = kHydraXon | kHydraTln | kHydraAsc | kHydraUue | kHydraC32;
constexpr std::uint16_t kOfferedOptions = kHydraXon | kHydraTln | kHydraAsc | kHydraUue | kHydraC32;
constexpr int kMaxGoodNeeded = 8192;
constexpr std::uint8_t kPrefixSkip = 221;
constexpr std::uint8_t kPrefixPause = 222;
constexpr std::uint8_t kPrefixNul = 223;
constexpr int kPrefixPauseMs = 2000;

int State(HydraTx s)
{
    return static_cast<int>(s);
}

int State(HydraRx s)
{
    return static_cast<int>(s);
}

std::vector<std::uint8_t> Le32(std::int64_t value)
{
    std::vector<std::uint8_t> out(4);
    core::le::PutI32(out, 0, static_cast<std::int32_t>(value));
    return out;
}

std::int64_t ReadLe32(const std::vector<std::uint8_t>& data, std::size_t at)
{
    return data.size() >= at + 4 ? core::le::GetI32(data, at) : 0;
}

std::string Lang(const char* english, const char* russian)
{
    return core::LangText2(english, russian);
}

}  // namespace

HydraEngine::HydraEngine(HydraSetup setup, CarrierLine& line) : m_setup(std::move(setup)), m_line(line) {}

HydraEngine::~HydraEngine()
{
    CloseSendFile();
    CloseReceiveFile();
}

bool HydraEngine::Init()
{
    try {
        m_tx_buffer.assign(kHydraBufferSize, 0);
        m_rx_buffer.assign(kHydraBufferSize, 0);
    } catch (const std::bad_alloc&) {
        LogSession("!HYDRA: Can't allocate buffers!");
        return false;
    }
    m_batches = 0;
    return true;
}

void HydraEngine::ClearExpected()
{
    m_setup.expected_receive = 0;
    m_setup.expected_send = 0;
}

int HydraEngine::Batch(bool with_files)
{
    m_with_files = with_files;
    m_tx = HydraTx::Start;
    m_rx = HydraRx::WaitInit;
    m_link = kOwnOptions;
    m_result = 0;
    m_status = "OK";
    m_tx_timer = m_rx_timer = m_brain_dead = m_idle = Timer{};
    m_tx_retries = m_rx_retries = 0;
    m_tx_sync = -1;
    m_tx_block = m_rx_block = kStartBlock;
    m_tx_good = 0;
    m_tx_good_needed = 1024;
    m_file_index = 1;
    CloseSendFile();
    CloseReceiveFile();
    m_send_progress = DirectionCounters{};
    m_send_progress.expected_total = m_setup.expected_send;
    m_send_progress.start_ms = Now();
    m_recv_progress = DirectionCounters{};
    m_recv_progress.expected_total = m_setup.expected_receive;
    m_recv_progress.start_ms = Now();

    while ((m_tx != HydraTx::Done || m_rx != HydraRx::Done) && m_result == 0) {
        Transmit();
        if (m_result != 0)
            break;
        Handle(ReceivePacket());
        if (m_result == 0)
            LinkStates();
    }
    if (m_result == 0)
        m_result = 1;

    CloseSendFile();
    if (m_result != 1 && m_recv.open) {
        CloseReceiveFile();
        AbortBadXfer(m_recv.target);
    }
    if (m_result == -1) {
        std::string cancel(8, static_cast<char>(kHydraDle));
        cancel.append(10, '\b');
        (void)m_line.Send(cancel);
    }
    FlushSessionLog();
    return m_result;
}

// ---- transmit actions ---------------------------------------------------------------------------------------

bool HydraEngine::TransmitterBusy() const
{
    switch (m_tx) {
    case HydraTx::Start:
    case HydraTx::Init:
    case HydraTx::Finfo:
    case HydraTx::Data:
    case HydraTx::Eof:
    case HydraTx::End: return true;
    default: return false;
    }
}

void HydraEngine::Transmit()
{
    switch (m_tx) {
    case HydraTx::Start:
        (void)m_line.Send("hydra\r");
        SendPacket(kHydraStart, {}, "    <autostr>START");
        SetTimer(m_tx_timer, 5);
        SetTimer(m_idle, kIdleSeconds);
        m_tx = HydraTx::WaitStart;
        break;
    case HydraTx::Init: {
        const std::vector<std::uint8_t> init = BuildHydraInit(kOfferedOptions, kOwnOptions, "");
        const HydraInitInfo info = ParseHydraInit(init);
        SendPacket(kHydraInit, init,
                   TextF("    Send INIT (appinfo='%s'  can='%s'  want='%s'  options='%s'  pktprefix='%s')",
                         info.app_info.c_str(), info.can.c_str(), info.want.c_str(),
                         HydraOptionText(kOwnOptions).c_str(), info.prefix.c_str()));
        SetTimer(m_tx_timer, kTimeoutSeconds / 2);
        m_tx = HydraTx::WaitInitAck;
        break;
    }
    case HydraTx::Finfo: SendFileInfo(); break;
    case HydraTx::Data: SendData(); break;
    case HydraTx::Eof:
        SendPacket(kHydraEof, Le32(m_tx_pos),
                   TextF("    Send EOF (ofs=%ld%s)", static_cast<long>(m_tx_pos), m_tx_pos < 0 ? " SKIP" : ""));
        SetTimer(m_tx_timer, m_tx_retries > 0 ? kTimeoutSeconds / 2 : kTimeoutSeconds);
        m_tx = HydraTx::WaitEofAck;
        break;
    case HydraTx::End:
        SendPacket(kHydraEnd, {}, "    Send END");
        SendPacket(kHydraEnd, {}, "    Send END");
        SetTimer(m_tx_timer, kTimeoutSeconds / 2);
        SetTimer(m_idle, kIdleSeconds);
        m_tx = HydraTx::WaitEnd;
        break;
    default: break;
    }
}

void HydraEngine::SendFileInfo()
{
    const bool first_attempt = m_tx_retries == 0;
    if (!m_send_open && m_with_files) {
        // A file that cannot be opened is passed over (OpenSendFile logs it); the batch goes on.
        while (m_file_index <= m_setup.files.size() && !OpenSendFile(m_setup.files, m_file_index, m_send))
            ++m_file_index;
        m_send_open = m_file_index <= m_setup.files.size();
    }
    m_send_offered = m_send_open;
    if (m_send_open) {
        // FINFO names are read up to a blank: a blank in a name goes as '_'.
        std::string upper = m_send.wire_name;
        std::replace(upper.begin(), upper.end(), ' ', '_');
        const std::string first = first_attempt ? pw::LowerCase(upper, pw::CurrentCodePages().ansi) : upper;
        if (first_attempt) {
            LogSession(m_send.path);
            core::MailerLogLine(TextF("%s %s %s", Lang(">> File:", ">> Файл:").c_str(), upper.c_str(),
                                      FormatSizeText(m_send.size).c_str()));
        }
        SendPacket(kHydraFinfo, BuildHydraFinfo(m_send.modified, static_cast<std::int64_t>(m_send.size), first, upper),
                   TextF("    Send FINFO (%s)", first.c_str()));
        m_send_progress.file_name = upper;
        m_send_progress.file_size = static_cast<std::int64_t>(m_send.size);
        m_send_progress.position = 0;
        m_send_progress.start_offset = 0;
    } else {
        if (first_attempt) {
            core::MailerLogLine("End of batch");
            LogSession("+HSEND: End of batch");
        }
        SendPacket(kHydraFinfo, BuildHydraEndOfBatch(), "    Send FINFO (<EOB>)");
    }
    SetTimer(m_tx_timer, first_attempt ? kTimeoutSeconds : kTimeoutSeconds / 2);
    m_tx = HydraTx::WaitFinfoAck;
}

void HydraEngine::SendData()
{
    if (m_tx_pos < 0 || !m_send_open) {
        m_tx = HydraTx::Eof;
        return;
    }
    std::vector<std::uint8_t> data = Le32(m_tx_pos);
    data.resize(4 + static_cast<std::size_t>(m_tx_block));
    std::size_t got = 0;
    if (m_send.file.Read(data.data() + 4, static_cast<std::size_t>(m_tx_block), got) != pw::FileError::None) {
        LogSession("!HSEND: File read error");
        CloseSendFile();
        m_tx_pos = -2;
        m_tx = HydraTx::Eof;
        return;
    }
    if (got == 0) {
        m_tx = HydraTx::Eof;
        return;
    }
    data.resize(4 + got);
    SendPacket(kHydraData, data,
               TextF("    Send DATA (ofs=%ld  len=%d)", static_cast<long>(m_tx_pos), static_cast<int>(got)));
    m_tx_pos += static_cast<std::int64_t>(got);
    if (m_tx_block < kMaxBlock) {
        m_tx_good += static_cast<int>(got);
        if (m_tx_good >= m_tx_good_needed) {
            m_tx_block = std::min(m_tx_block * 2, kMaxBlock);
            if (m_tx_block == kMaxBlock)
                m_tx_good_needed = 0;
            m_tx_good = 0;
        }
    }
    if (m_tx_window > 0 && m_tx_pos >= m_tx_last_ack + m_tx_window) {
        SetTimer(m_tx_timer, kTimeoutSeconds);
        m_tx = HydraTx::WaitDataAck;
    }
    m_send_progress.position = m_tx_pos;
    ShowSend();
}

// ---- receiving ----------------------------------------------------------------------------------------------

int HydraEngine::ReceivePacket()
{
    if (MailerAbortState() == kAbortRequested)
        return kHydraOperatorAbort;
    m_reader.ResetDleCount();
    const int wait = TransmitterBusy() ? 0 : kReadQuietMs;
    const std::int64_t begin = Now();
    std::uint8_t byte = 0;
    while (m_line.ReadByte(byte, wait)) {
        switch (m_reader.Feed(byte, (m_link & kHydraC32) != 0)) {
        case HydraRead::Started: LogSessionF(" <- <PKTSTART> (pktformat='%c')", m_reader.Format()); break;
        case HydraRead::Packet:
            LogSessionF(" <- <PKTEND> (pktformat='%c'", m_reader.Format());
            return m_reader.Packet().type;
        case HydraRead::BadCrc:
            LogSessionF(" <- <PKTEND> (pktformat='%c'", m_reader.Format());
            LogSessionF(" Bad CRC (format='%c'  type='%c'  len=%d)", m_reader.Format(),
                        static_cast<char>(m_reader.Packet().type), static_cast<int>(m_reader.Packet().data.size()));
            break;
        case HydraRead::Dropped: LogSessionF(" <- <PKTEND> (pktformat='%c'", m_reader.Format()); break;
        case HydraRead::TooLong: LogSession(" <- Pkt too long - discarded"); break;
        case HydraRead::Cancel: return kHydraCancelled;
        case HydraRead::Nothing: break;
        }
        if (Now() - begin >= kReadSliceMs)
            break;
    }
    if (m_reader.CancelPending())
        return kHydraCancelled;
    // What came before a hang-up is read first: the other side's last packets often come just before it.
    if (!m_line.Carrier())
        return kHydraCarrierLost;
    const std::int64_t now = Now();
    if (m_brain_dead.Running() && now >= m_brain_dead.at) {
        LogSessionF(" <- BrainDead (timer=%08lx  time=%08lx)", static_cast<unsigned long>(m_brain_dead.at / 1000),
                    static_cast<unsigned long>(now / 1000));
        return kHydraBrainDead;
    }
    if (m_tx_timer.Running() && now >= m_tx_timer.at) {
        LogSessionF(" <- TxTimer (timer=%08lx  time=%08lx)", static_cast<unsigned long>(m_tx_timer.at / 1000),
                    static_cast<unsigned long>(now / 1000));
        return kHydraTxTimer;
    }
    return kHydraNoPacket;
}

void HydraEngine::Handle(int packet)
{
    switch (packet) {
    case kHydraNoPacket: return;
    case kHydraCancelled: return Abort(Lang("Aborted by other side", "Прервано удаленной стороной"));
    case kHydraCarrierLost: return Abort(Lang("Carrier lost", "Потеря несущей"));
    case kHydraOperatorAbort: return Abort(Lang("Aborted by operator", "Прервано оператором"));
    case kHydraBrainDead: return Abort(Lang("Other end died", "Таймаут"));
    case kHydraTxTimer: return OnTxTimer();
    default: break;
    }
    // Packets by type, after the range check.
    using Handler = void (*)(HydraEngine&);
    static constexpr Handler kHandlers[] = {
        [](HydraEngine& e) { e.OnStart(); },    [](HydraEngine& e) { e.OnInit(); },
        [](HydraEngine& e) { e.OnInitAck(); },  [](HydraEngine& e) { e.OnFinfo(); },
        [](HydraEngine& e) { e.OnFinfoAck(); }, [](HydraEngine& e) { e.OnData(); },
        [](HydraEngine& e) { e.OnDataAck(); },  [](HydraEngine& e) { e.OnRpos(); },
        [](HydraEngine& e) { e.OnEof(); },      [](HydraEngine& e) { e.OnEofAck(); },
        [](HydraEngine& e) { e.OnEnd(); },      [](HydraEngine& e) { e.OnIdle(); },
    };
    if (packet < kHydraStart || packet > kHydraIdle) {
        const std::size_t length = m_reader.Packet().data.size();
        TraceHydraReceived(m_reader.Format(), static_cast<std::uint8_t>(packet), length,
                           TextF("    Unkown pkttype %d (txstate=%d  rxstate=%d)", packet, State(m_tx), State(m_rx)));
        return;
    }
    kHandlers[packet - kHydraStart](*this);
}

void HydraEngine::LinkStates()
{
    if ((m_tx == HydraTx::Start || m_tx == HydraTx::WaitStart || m_tx == HydraTx::WaitRemoteInit) &&
        m_rx == HydraRx::WaitFinfo) {
        m_tx = m_tx == HydraTx::WaitRemoteInit ? HydraTx::Finfo : HydraTx::Init;
        m_tx_timer = Timer{};
        m_tx_retries = 0;
    }
    if ((m_tx == HydraTx::WaitResume || m_tx == HydraTx::WaitRemoteEob) && m_rx == HydraRx::Done) {
        m_tx = m_tx == HydraTx::WaitResume ? HydraTx::Data : HydraTx::End;
        m_tx_timer = Timer{};
        m_tx_retries = 0;
    }
}

// ---- packet handlers ----------------------------------------------------------------------------------------

void HydraEngine::OnStart()
{
    TraceHydraReceived(m_reader.Format(), kHydraStart, 0, "    START");
    if (m_tx == HydraTx::Start || m_tx == HydraTx::WaitStart) {
        m_tx_timer = Timer{};
        m_tx_retries = 0;
        m_tx = HydraTx::Init;
        SetTimer(m_brain_dead, kBrainDeadSeconds);
    }
}

void HydraEngine::OnInit()
{
    const HydraInitInfo info = ParseHydraInit(m_reader.Packet().data);
    if (m_rx == HydraRx::WaitInit) {
        const std::uint16_t can = ParseHydraOptions(info.can);
        const std::uint16_t want = ParseHydraOptions(info.want);
        m_link = static_cast<std::uint16_t>((kOwnOptions | kHydraAsc | kHydraUue | kHydraC32 | kHydraDev | want) & can &
                                            kAllowedOptions);
        TraceHydraReceived(m_reader.Format(), kHydraInit, m_reader.Packet().data.size(),
                           TextF("    INIT (appinfo='%s'  can='%s'  want='%s'  options='%s'  pktprefix='%s')",
                                 HydraLogText(info.app_info).c_str(), HydraLogText(info.can).c_str(),
                                 HydraLogText(info.want).c_str(), HydraOptionText(m_link).c_str(),
                                 HydraLogText(info.prefix).c_str()));
        if (m_link < (kOwnOptions & 0x23)) {
            Fail("!HYDRA: Incompatible on this link", "Incompatible on this link");
            return;
        }
        std::int32_t their_tx = 0, their_rx = 0;
        ParseHydraWindows(info.windows, their_tx, their_rx);
        m_rx_window = their_tx;
        m_tx_window = their_rx;
        m_prefix = info.prefix;
        if (m_batches == 0) {
            LogSessionF("*HYDRA: Other's HydraRev=%s", HydraRevisionDate(info.app_info).c_str());
            LogSessionF("*HYDRA: Other's App.Info '%s'", HydraLogText(HydraAppText(info.app_info)).c_str());
            LogSessionF("*HYDRA: Using link options '%s'", HydraOptionText(m_link).c_str());
        }
        m_rx = HydraRx::WaitFinfo;
    } else {
        TraceHydraReceived(m_reader.Format(), kHydraInit, m_reader.Packet().data.size(),
                           TextF("    INIT (appinfo='%s'  can='%s'  want='%s'  options='%s'  pktprefix='%s')",
                                 HydraLogText(info.app_info).c_str(), HydraLogText(info.can).c_str(),
                                 HydraLogText(info.want).c_str(), HydraOptionText(m_link).c_str(),
                                 HydraLogText(info.prefix).c_str()));
    }
    SendPacket(kHydraInitAck, {}, "    Send INITACK");
}

void HydraEngine::OnInitAck()
{
    TraceHydraReceived(m_reader.Format(), kHydraInitAck, 0, "    INITACK");
    if (m_tx == HydraTx::Init || m_tx == HydraTx::WaitInitAck) {
        SetTimer(m_brain_dead, kBrainDeadSeconds);
        m_tx_timer = Timer{};
        m_tx_retries = 0;
        m_tx = HydraTx::WaitRemoteInit;
    }
}

void HydraEngine::OnFinfo()
{
    const HydraFileInfo info = ParseHydraFinfo(m_reader.Packet().data);
    TraceHydraReceived(
        m_reader.Format(), kHydraFinfo, m_reader.Packet().data.size(),
        TextF("    FINFO ('%s'  rxstate=%d)", HydraLogText(info.end_of_batch ? "" : info.name).c_str(), State(m_rx)));
    const char* mark = "";
    if (m_rx == HydraRx::WaitFinfo) {
        SetTimer(m_brain_dead, kBrainDeadSeconds);
        if (!info.end_of_batch) {
            std::string clean;
            const bool named = CleanReceivedName(info.name, clean);
            const std::string name = named ? pw::UpperAnsi(core::MakeShortFileName(clean)) : HydraLogText(info.name);
            ReceiveSkipRequest() = kSkipNone;
            m_recv = Incoming{};
            m_recv.name = name;
            m_recv.size = info.size;
            m_recv.time = info.time;
            core::MailerLogLine(
                TextF("%s %s %s", Lang("<< File:", "<< Файл:").c_str(), name.c_str(),
                      FormatSizeText(static_cast<std::uint64_t>(std::max<std::int64_t>(info.size, 0))).c_str()));
            const int answer = named && info.size <= static_cast<std::int64_t>(kMaxSendFileSize)
                                   ? BadXferLookup(name, info.size, info.time, m_recv.target)
                                   : kSkipOffered;
            if (answer == kAlreadyHave) {
                m_recv.pos = -1;
            } else if (answer == kSkipOffered) {
                m_recv.pos = -2;
            } else {
                const bool exists = pw::IsFile(m_recv.target.path);
                pw::OpenMode mode;
                mode.access = pw::FileAccess::Write;
                mode.disposition = exists ? pw::FileDisposition::OpenExisting : pw::FileDisposition::CreateAlways;
                if (m_recv.file.Open(m_recv.target.path, mode) != pw::FileError::None) {
                    LogSessionF(exists ? "!HRECV: Unable to re-open %s" : "!HRECV: Unable to create %s",
                                m_recv.target.path.c_str());
                    m_recv.pos = -2;
                } else {
                    m_recv.open = true;
                    LogSessionF("+HRECV: %s (%ldb)", name.c_str(), static_cast<long>(info.size));
                    if (m_recv.file.Seek(0, pw::SeekFrom::End) != pw::FileError::None) {
                        LogSession("!HRECV: File seek error");
                        CloseReceiveFile();
                        AbortBadXfer(m_recv.target);
                        m_recv.pos = -2;
                    } else {
                        m_recv.pos = m_recv.file.Position();
                        m_rx_retries = 0;
                        m_rx_timer = Timer{};
                        m_rx_last_sync = m_recv.pos;
                        if (m_recv.pos > 0) {
                            core::MailerLogLine(
                                TextF("%ld/%ld", static_cast<long>(m_recv.pos), static_cast<long>(info.size)));
                            LogSessionF("+HRECV: Resuming from offset %ld", static_cast<long>(m_recv.pos));
                        }
                        m_recv_progress.file_name = name;
                        m_recv_progress.file_size = info.size;
                        m_recv_progress.position = m_recv.pos;
                        m_recv_progress.start_offset = m_recv.pos;
                        m_rx = HydraRx::Data;
                        ShowReceive(true);
                    }
                }
            }
            mark = m_recv.pos == -1 ? "HAVE" : m_recv.pos == -2 ? "SKIP" : "";
            if (m_recv.pos < 0)
                m_recv_progress.finished += std::max<std::int64_t>(info.size, 0);
        } else {
            core::MailerLogLine("End of batch");
            LogSession("*HRECV: End of batch");
            m_recv.pos = 0;
            m_rx = HydraRx::Done;
            ++m_batches;
        }
        if (m_recv_progress.expected_total == 0 ||
            m_recv_progress.expected_total < m_recv_progress.finished + info.size)
            m_recv_progress.expected_total = 0;
    } else if (m_rx == HydraRx::Done) {
        m_recv.pos = info.end_of_batch ? 0 : -2;
        mark = info.end_of_batch ? "" : "SKIP";
    }
    SendPacket(kHydraFinfoAck, Le32(m_recv.pos),
               TextF("    Send FINFOACK (pos=%ld %s  rxstate=%d  rxfd=%d)", static_cast<long>(m_recv.pos), mark,
                     State(m_rx), m_recv.open ? m_recv.file.Descriptor() : -1));
}

void HydraEngine::OnFinfoAck()
{
    const std::int64_t pos = ReadLe32(m_reader.Packet().data, 0);
    TraceHydraReceived(m_reader.Format(), kHydraFinfoAck, m_reader.Packet().data.size(),
                       TextF("    FINFOACK (pos=%ld  txstate=%d  txfd=%d)", static_cast<long>(pos), State(m_tx),
                             m_send_open ? m_send.file.Descriptor() : -1));
    if (m_tx != HydraTx::Finfo && m_tx != HydraTx::WaitFinfoAck)
        return;
    SetTimer(m_brain_dead, kBrainDeadSeconds);
    m_tx_retries = 0;
    if (!m_send_offered) {
        SetTimer(m_tx_timer, kIdleSeconds);
        m_tx = HydraTx::WaitRemoteEob;
        return;
    }
    m_tx_timer = Timer{};
    if (pos >= 0) {
        m_tx_pos = pos;
        m_send_progress.start_offset = pos;
        m_send_progress.position = pos;
        m_tx_last_ack = pos;
        m_send_progress.start_ms = Now();
        ShowSend(true);
        m_tx = HydraTx::Data;
        if (pos > 0) {
            LogSessionF("+HSEND: Transmitting from offset %ld", static_cast<long>(pos));
            if (m_send.file.Seek(pos, pw::SeekFrom::Begin) != pw::FileError::None) {
                LogSession("!HSEND: File seek error");
                CloseSendFile();
                m_tx_pos = -2;
                m_tx = HydraTx::Eof;
            }
        }
        return;
    }
    const std::string path = m_send.path;
    const std::string name = m_send.wire_name;
    CloseSendFile();
    if (pos == -1) {
        core::MailerLogLine("They already have file");
        LogSessionF("+HSEND: They already have %s", name.c_str());
        m_sent.push_back(path);
        if (PathInsideDirectory(path, m_setup.outbound_directory))
            (void)pw::DeleteFile(path);
    } else {
        core::MailerLogLine("Skipping");
        LogSessionF("+HSEND: Skipping %s", name.c_str());
    }
    m_send_progress.finished += m_send_progress.file_size;
    ++m_file_index;
    m_tx = HydraTx::Finfo;
}

void HydraEngine::OnData()
{
    const std::vector<std::uint8_t>& data = m_reader.Packet().data;
    const std::int64_t pos = ReadLe32(data, 0);
    const std::size_t length = data.size() >= 4 ? data.size() - 4 : 0;
    TraceHydraReceived(m_reader.Format(), kHydraData, data.size(),
                       TextF("    DATA (rxstate=%d  pos=%ld  len=%u)", State(m_rx), static_cast<long>(pos),
                             static_cast<unsigned>(length)));
    if (Passed(m_idle)) {
        SendPacket(kHydraIdle, {}, "    Send IDLE");
        SetTimer(m_idle, kIdleSeconds);
    }
    if (m_rx != HydraRx::Data)
        return;
    if (pos != m_recv.pos || pos < 0 || data.size() < 4) {
        BadPosition(pos, false);
        return;
    }
    SetTimer(m_brain_dead, kBrainDeadSeconds);
    m_rx_block = static_cast<int>(length);
    if (m_recv.file.Write(data.data() + 4, length) != pw::FileError::None) {
        LogSession("!HRECV: File write error");
        CloseReceiveFile();
        AbortBadXfer(m_recv.target);
        m_recv.pos = -2;
        m_rx_retries = 1;
        ++m_rx_sync;
        SendRpos(-2, 0, m_rx_sync);
        SetTimer(m_rx_timer, kTimeoutSeconds);
        return;
    }
    m_rx_retries = 0;
    m_rx_timer = Timer{};
    m_rx_last_sync = pos;
    m_recv.pos += static_cast<std::int64_t>(length);
    const int skip = ReceiveSkipRequest().load();
    if (skip == kSkipFile || skip == kRemoveFile) {
        ReceiveSkipRequest() = kSkipNone;
        m_recv.pos = skip == kSkipFile ? -2 : -1;
        if (skip == kRemoveFile)
            m_recv.target.keep_entry = false;
        core::MailerLogLine(TextF(core::AnsiText("Пропуск файла %s пользователем").c_str(), m_recv.name.c_str()));
        SendRpos(m_recv.pos, 1024, 0);
    } else if (m_rx_window > 0) {
        SendPacket(kHydraDataAck, Le32(m_recv.pos), TextF("    Send DATAACK (ofs=%ld)", static_cast<long>(m_recv.pos)));
    }
    m_recv_progress.position = std::max<std::int64_t>(m_recv.pos, 0);
    ShowReceive();
}

void HydraEngine::BadPosition(std::int64_t pos, bool eof)
{
    if (pos <= m_rx_last_sync) {
        m_rx_timer = Timer{};
        m_rx_retries = 0;
    }
    m_rx_last_sync = pos;
    if (m_rx_timer.Running() && !Passed(m_rx_timer))
        return;
    if (++m_rx_retries > kRetries) {
        LogSession("-HRECV: Too many errors");
        Abort("Too many errors");
        return;
    }
    if (m_rx_retries == 1)
        ++m_rx_sync;
    m_rx_block /= 2;
    const int announced = RoundBlock(m_rx_block);
    LogSessionF(eof ? "-HRECV: Bad EOF at %ld - Retry %u (newblklen=%u)"
                    : "-HRECV: Bad pkt at %ld - Retry %u (newblklen=%u)",
                static_cast<long>(pos), static_cast<unsigned>(m_rx_retries), static_cast<unsigned>(announced));
    SendRpos(m_recv.pos, announced, m_rx_sync);
    SetTimer(m_rx_timer, kTimeoutSeconds);
}

void HydraEngine::OnDataAck()
{
    const std::int64_t pos = ReadLe32(m_reader.Packet().data, 0);
    TraceHydraReceived(m_reader.Format(), kHydraDataAck, m_reader.Packet().data.size(),
                       TextF("    DATAACK (rxstate=%d  pos=%ld)", State(m_rx), static_cast<long>(pos)));
    if (m_tx < HydraTx::Data || m_tx > HydraTx::WaitEofAck || m_tx_window <= 0)
        return;
    if (pos > m_tx_last_ack)
        m_tx_last_ack = pos;
    if (m_tx == HydraTx::WaitDataAck && m_tx_pos < m_tx_last_ack + m_tx_window) {
        m_tx = HydraTx::Data;
        m_tx_retries = 0;
        m_tx_timer = Timer{};
    }
}

void HydraEngine::OnRpos()
{
    const std::vector<std::uint8_t>& data = m_reader.Packet().data;
    const std::int64_t pos = ReadLe32(data, 0);
    const std::int64_t block = ReadLe32(data, 4);
    const std::int64_t sync = ReadLe32(data, 8);
    const bool repeated = sync == m_tx_sync;
    TraceHydraReceived(m_reader.Format(), kHydraRpos, data.size(),
                       TextF("    RPOS (pos=%ld%s  blklen=%u->%ld  syncid=%ld%s  txstate=%d  txfd=%d)",
                             static_cast<long>(pos), pos < 0 ? " SKIP" : "", static_cast<unsigned>(m_tx_block),
                             static_cast<long>(block), static_cast<long>(sync), repeated ? " DUP" : "", State(m_tx),
                             m_send_open ? m_send.file.Descriptor() : -1));
    if (m_tx < HydraTx::Data || m_tx > HydraTx::WaitEofAck)
        return;
    if (repeated) {
        if (++m_tx_retries > kRetries) {
            LogSession("-HSEND: Too many errors");
            Abort("Too many errors");
            return;
        }
    } else {
        m_tx_sync = sync;
        m_tx_retries = 1;
    }
    m_tx_timer = Timer{};
    if (pos < 0) {
        if (m_send_open) {
            LogSessionF("+HSEND: Skipping %s", m_send.wire_name.c_str());
            CloseSendFile();
        }
        m_tx = HydraTx::Eof;
        m_tx_pos = -2;
        return;
    }
    m_tx_block = block >= 64 && block < m_tx_block ? static_cast<int>(block) : RoundBlock(m_tx_block / 2);
    m_tx_good = 0;
    m_tx_good_needed = std::min(m_tx_good_needed + 1024, kMaxGoodNeeded);
    m_tx_pos = pos;
    m_send_progress.position = pos;
    ShowSend(true);
    LogSessionF("+HSEND: Resending from offset %ld (newblklen=%u)", static_cast<long>(pos),
                static_cast<unsigned>(m_tx_block));
    if (m_send_open && m_send.file.Seek(pos, pw::SeekFrom::Begin) != pw::FileError::None) {
        LogSession("!HSEND: File seek error");
        CloseSendFile();
        m_tx_pos = -2;
        m_tx = HydraTx::Eof;
        return;
    }
    if (m_tx != HydraTx::WaitResume)
        m_tx = HydraTx::Data;
}

void HydraEngine::OnEof()
{
    const std::int64_t pos = ReadLe32(m_reader.Packet().data, 0);
    TraceHydraReceived(
        m_reader.Format(), kHydraEof, m_reader.Packet().data.size(),
        TextF("    EOF (rxstate=%d  pos=%ld%s)", State(m_rx), static_cast<long>(pos), pos < 0 ? " SKIP" : ""));
    if (m_rx == HydraRx::Data) {
        if (pos < 0) {
            CloseReceiveFile();
            AbortBadXfer(m_recv.target);
            LogSessionF("+HRECV: Skipping %s", m_recv.name.c_str());
            m_recv_progress.finished += m_recv.size;
            m_rx = HydraRx::WaitFinfo;
            ResetTransferCounters(true);
        } else if (pos == m_recv.pos) {
            CloseReceiveFile();
            const bool remove = ReceiveSkipRequest() == kRemoveFile;
            ReceiveSkipRequest() = kSkipNone;
            const FinishResult done = FinishBadXfer(m_recv.target, remove);
            std::string final_name = m_recv.name;
            if (!done.new_name.empty()) {
                final_name = done.new_name;
                core::MailerLogLine("  -> " + final_name);
                LogSessionF("+HRECV: Dup file renamed: %s", final_name.c_str());
            }
            m_recv_progress.position = pos;
            ShowReceive(true);
            LogSessionF("+Rcvd-H %s", final_name.c_str());
            m_recv_progress.finished += m_recv.size;
            m_rx = HydraRx::WaitFinfo;
            ResetTransferCounters(true);
        } else {
            BadPosition(pos, true);
        }
    }
    if (m_rx == HydraRx::WaitFinfo)
        SendPacket(kHydraEofAck, {}, "    Send EOFACK");
}

void HydraEngine::OnEofAck()
{
    TraceHydraReceived(m_reader.Format(), kHydraEofAck, 0, TextF("    EOFACK (txstate=%d)", State(m_tx)));
    if (m_tx != HydraTx::Eof && m_tx != HydraTx::WaitEofAck)
        return;
    SetTimer(m_brain_dead, kBrainDeadSeconds);
    const std::string path = m_send.path;
    const bool sent = m_send_open && m_tx_pos >= 0;
    CloseSendFile();
    ResetTransferCounters(false);
    if (sent) {
        m_sent.push_back(path);
        if (PathInsideDirectory(path, m_setup.outbound_directory))
            (void)pw::DeleteFile(path);
        m_send_progress.finished += std::max<std::int64_t>(m_tx_pos, 0);
    }
    ++m_file_index;
    m_tx = HydraTx::Finfo;
}

void HydraEngine::OnEnd()
{
    TraceHydraReceived(m_reader.Format(), kHydraEnd, 0, "    END");
    if (m_tx != HydraTx::End && m_tx != HydraTx::WaitEnd)
        return;
    for (int i = 0; i < 3; ++i)
        SendPacket(kHydraEnd, {}, "    Send END");
    LogSession("+HYDRA: Completed");
    m_tx = HydraTx::Done;
    m_result = 1;
}

void HydraEngine::OnIdle()
{
    TraceHydraReceived(m_reader.Format(), kHydraIdle, 0, "    IDLE");
    if (m_tx == HydraTx::WaitResume) {
        m_tx = HydraTx::Data;
        m_tx_timer = Timer{};
        m_tx_retries = 0;
    }
    if (m_tx >= HydraTx::Finfo && m_tx <= HydraTx::WaitEofAck)
        SetTimer(m_brain_dead, kBrainDeadSeconds);
}

void HydraEngine::OnTxTimer()
{
    if (m_tx == HydraTx::WaitResume || m_tx == HydraTx::WaitRemoteEob) {
        SendPacket(kHydraIdle, {}, "    Send IDLE");
        SetTimer(m_tx_timer, kIdleSeconds);
        return;
    }
    if (++m_tx_retries > kRetries) {
        LogSession("-HSEND: Too many errors");
        Abort("Too many errors");
        return;
    }
    LogSessionF("-HSEND: Timeout - Retry %u", static_cast<unsigned>(m_tx_retries));
    m_tx_timer = Timer{};
    switch (m_tx) {
    case HydraTx::WaitStart: m_tx = HydraTx::Start; break;
    case HydraTx::WaitInitAck: m_tx = HydraTx::Init; break;
    case HydraTx::WaitFinfoAck: m_tx = HydraTx::Finfo; break;
    case HydraTx::WaitDataAck: m_tx = HydraTx::Data; break;
    case HydraTx::WaitEofAck: m_tx = HydraTx::Eof; break;
    case HydraTx::WaitEnd: m_tx = HydraTx::End; break;
    default: break;
    }
}

// ---- helpers ------------------------------------------------------------------------------------------------

void HydraEngine::SendPacket(std::uint8_t type, const std::vector<std::uint8_t>& data, const std::string& detail)
{
    const char format = HydraFormatFor(type, m_link);
    const bool crc32 = HydraUsesCrc32(format, m_link);
    std::string out;
    for (const char c : m_prefix) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b == kPrefixSkip)
            continue;
        if (b == kPrefixPause) {
            (void)m_line.Send(out);
            out.clear();
            m_line.Sleep(kPrefixPauseMs);
        } else {
            out += b == kPrefixNul ? '\0' : c;
        }
    }
    out += EncodeHydraPacket(data, type, format, crc32, m_link);
    (void)m_line.Send(out);
    TraceHydraSent(format, type, crc32, data.size(), detail);
}

void HydraEngine::SendRpos(std::int64_t pos, std::int64_t block, std::int64_t sync)
{
    std::vector<std::uint8_t> data = Le32(pos);
    const auto b = Le32(block);
    const auto s = Le32(sync);
    data.insert(data.end(), b.begin(), b.end());
    data.insert(data.end(), s.begin(), s.end());
    SendPacket(kHydraRpos, data,
               TextF("    Send RPOS (pos=%ld%s  blklen=%ld  syncid=%ld)", static_cast<long>(pos),
                     pos < 0 ? " SKIP" : "", static_cast<long>(block), static_cast<long>(sync)));
}

void HydraEngine::Abort(const std::string& reason)
{
    m_status = reason;
    LogSessionF("-HYDRA: %s", reason.c_str());
    m_result = -1;
}

void HydraEngine::Fail(const char* log_line, const std::string& status)
{
    LogSession(log_line);
    m_status = status;
    m_result = -1;
}

void HydraEngine::SetTimer(Timer& t, int seconds)
{
    t.at = Now() + static_cast<std::int64_t>(seconds) * 1000;
}

bool HydraEngine::Passed(const Timer& t)
{
    return t.Running() && Now() >= t.at;
}

std::int64_t HydraEngine::Now() const
{
    return m_line.NowMs();
}

void HydraEngine::CloseSendFile()
{
    m_send.file.Close();
    m_send_open = false;
}

void HydraEngine::CloseReceiveFile()
{
    m_recv.file.Close();
    m_recv.open = false;
}

void HydraEngine::ShowSend(bool force)
{
    ShowTransferProgress(MailerProgress().send, m_send_progress, Now(), force);
}

void HydraEngine::ShowReceive(bool force)
{
    ShowTransferProgress(MailerProgress().receive, m_recv_progress, Now(), force);
}

int HydraEngine::RoundBlock(int half)
{
    if (half <= 64)
        return 64;
    if (half <= 128)
        return 128;
    if (half <= 256)
        return 256;
    if (half <= 512)
        return 512;
    return 1024;
}

}  // namespace mailer
