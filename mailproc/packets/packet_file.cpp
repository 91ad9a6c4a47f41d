#include "mailproc/packets/packet_file.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

#include "core/address/fido_address.h"
#include "core/lang/version_info.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/win/clock.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

std::mutex g_name_lock;
PacketNameClock g_clock;
std::uint32_t g_last_name = 0;  // the second of the last name given; 0 before the first of the run

// The packets being written, by their system paths.
std::mutex g_open_lock;
std::multiset<std::string> g_open_packets;

std::string DirName(const FtnAddress& a)
{
    core::CFidoAddress address;
    address.Set(a.zone, a.net, a.node, a.point);
    return address.GetDirName();
}

}  // namespace

void SetPacketNameClock(PacketNameClock clock)
{
    std::lock_guard lock(g_name_lock);
    g_clock = std::move(clock);
    g_last_name = 0;
}

std::string MakeUniquePacketName(std::string_view directory, std::string_view extension)
{
    std::lock_guard lock(g_name_lock);
    const auto now = static_cast<std::uint32_t>(g_clock.now());
    std::uint32_t second = (g_last_name != 0 && g_last_name + 1 >= now) ? g_last_name + 1 : now;
    char name[32];
    for (;; ++second) {
        std::snprintf(name, sizeof name, "%08X.%.*s", static_cast<unsigned>(second),
                      static_cast<int>(std::min<std::size_t>(extension.size(), 3)), extension.data());
        // The file layer finds a name in any case, so "%08X.PKT" of another writer counts as well.
        if (!pw::PathExists(core::MakePath(directory, name)))
            break;
    }
    g_last_name = second;
    return name;
}

bool PacketBeingWritten(std::string_view path)
{
    const std::string system = pw::SystemPath(path);
    std::lock_guard lock(g_open_lock);
    return g_open_packets.count(system) != 0;
}

PacketHeader BuildPacketHeader(const PacketRoute& route, const std::tm& t)
{
    PacketHeader h;
    h.orig_node = route.own.node;
    h.dest_node = route.destination.node;
    const int yy = t.tm_year % 100;
    h.year = static_cast<std::uint16_t>(yy <= 40 ? yy + 2000 : yy + 1900);
    h.month = static_cast<std::uint16_t>(t.tm_mon);
    h.day = static_cast<std::uint16_t>(t.tm_mday);
    h.hour = static_cast<std::uint16_t>(t.tm_hour);
    h.minute = static_cast<std::uint16_t>(t.tm_min);
    h.second = static_cast<std::uint16_t>(t.tm_sec);
    h.baud = 0;
    h.version = PacketHeader::kVersion;
    h.orig_net = route.own.net;
    h.dest_net = route.destination.net;
    h.product_low = 0x10;
    h.revision_major = static_cast<std::uint8_t>(core::GetVersionNumber(6));
    h.SetPassword(route.password);
    h.orig_zone_copy = route.own.zone;
    h.dest_zone_copy = route.destination.zone;
    h.aux_net = 0;
    h.capability_copy = 0x0100;
    h.product_high = 0x01;
    h.revision_minor = static_cast<std::uint8_t>(core::GetVersionNumber(7));
    h.capability = 0x0001;
    h.orig_zone = route.own.zone;
    h.dest_zone = route.destination.zone;
    h.orig_point = route.own.point;
    h.dest_point = route.destination.point;
    return h;
}

PacketFile::~PacketFile()
{
    m_file.Close();
    Unregister();
}

void PacketFile::Unregister()
{
    if (!m_registered)
        return;
    std::lock_guard lock(g_open_lock);
    if (const auto it = g_open_packets.find(pw::SystemPath(m_path)); it != g_open_packets.end())
        g_open_packets.erase(it);
    m_registered = false;
}

PacketHeader BuildPacketHeaderNow(const PacketRoute& route)
{
    const pw::LocalTime now = pw::GetLocalTime();
    std::tm local{};
    local.tm_year = now.year - 1900;
    local.tm_mon = now.month - 1;
    local.tm_mday = now.day;
    local.tm_hour = now.hour;
    local.tm_min = now.minute;
    local.tm_sec = now.second;
    return BuildPacketHeader(route, local);
}

bool PacketFile::Create(const std::string& directory, const PacketHeader& header, PacketFileKind kind)
{
    pw::OpenMode mode;
    mode.owner_only = kind.owner_only;
    mode.access = pw::FileAccess::Write;
    mode.share = pw::FileShare::Read;
    mode.disposition = pw::FileDisposition::CreateNew;
    // Another writer may take the name between the choice and the creation; the next name is tried then.
    constexpr int kNameTries = 16;
    for (int tries = 0; tries < kNameTries; ++tries) {
        m_path = core::MakePath(directory, MakeUniquePacketName(directory, kind.extension));
        // Known as being written before the file exists, so nobody who lists the folder takes it half made.
        {
            std::lock_guard lock(g_open_lock);
            g_open_packets.insert(pw::SystemPath(m_path));
            m_registered = true;
        }
        const pw::FileError e = m_file.Open(m_path, mode);
        if (e == pw::FileError::None) {
            const auto bytes = header.Bytes();
            m_failed = m_file.Write(bytes.data(), bytes.size()) != pw::FileError::None;
            return !m_failed;
        }
        Unregister();
        if (e != pw::FileError::AlreadyExists)
            return false;
    }
    return false;
}

bool PacketFile::Append(const PackedMessageFields& message)
{
    std::string bytes;
    AppendPackedMessage(bytes, message);
    if (!m_failed && m_file.Write(bytes) != pw::FileError::None)
        m_failed = true;
    return !m_failed;
}

bool PacketFile::Close()
{
    if (!m_file.IsOpen())
        return !m_failed;
    static const char kTerminator[2] = {0, 0};
    if (m_file.Write(kTerminator, 2) != pw::FileError::None || m_file.Sync() != pw::FileError::None)
        m_failed = true;
    m_file.Close();
    Unregister();
    return !m_failed;
}

std::string PacketDirectory(const PacketRoute& route, bool use_alternate, bool echomail)
{
    const FtnAddress& where = use_alternate && route.has_alternate ? route.alternate : route.destination;
    std::string dir = core::MakePath(core::OutboundPath(), DirName(where));
    if (!echomail)
        dir = core::MakePath(dir, "NETMAIL");
    (void)pw::CreateDirectoryPath(dir);
    return dir;
}

bool CreatePacket(const PacketRoute& route, PacketSlot& echo_slot, PacketSlot& netmail_slot, bool use_alternate,
                  bool echomail, bool& netmail_opened)
{
    const std::string dir = PacketDirectory(route, use_alternate, echomail);
    auto packet = std::make_unique<PacketFile>();
    if (!packet->Create(dir, BuildPacketHeaderNow(route)))
        return false;
    if (echomail) {
        echo_slot = std::move(packet);
    } else {
        netmail_slot = std::move(packet);
        netmail_opened = true;
    }
    return true;
}

bool ClosePackets(std::vector<PacketSlot>& echo_slots, std::vector<PacketSlot>& netmail_slots, std::size_t count,
                  bool netmail_opened)
{
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (i < echo_slots.size() && echo_slots[i]) {
            ok = echo_slots[i]->Close() && ok;
            echo_slots[i].reset();
        }
        if (netmail_opened && i < netmail_slots.size() && netmail_slots[i]) {
            ok = netmail_slots[i]->Close() && ok;
            netmail_slots[i].reset();
        }
    }
    return ok;
}

}  // namespace mailproc
