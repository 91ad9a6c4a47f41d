#include "archive/components/arx_helpers.h"

#include <chrono>

namespace archive {

namespace {

std::uint32_t TickCount()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

void TarxTimer::Start()
{
    m_elapsed = 0;
    m_pause = 0;
    m_start = TickCount();
    if (m_start == 0)
        m_start = 1;
}

void TarxTimer::Stop()
{
    if (m_start == 0)
        return;
    m_stop = TickCount();
    m_elapsed = static_cast<float>((m_stop - m_start) * 0.001);
    m_start = 0;
}

void TarxTimer::Pause()
{
    if (m_start != 0)
        m_pause = TickCount();
}

void TarxTimer::Resume()
{
    if (m_start != 0 && m_pause != 0) {
        m_start += TickCount() - m_pause;
        m_pause = 0;
    }
}

TarxFileAttr::TarxFileAttr()
{
    Recompute();
}

void TarxFileAttr::Assign(const TarxFileAttr& other)
{
    m_archive = other.m_archive;
    m_hidden = other.m_hidden;
    m_read_only = other.m_read_only;
    m_sys_file = other.m_sys_file;
    m_volume_id = other.m_volume_id;
    m_directory = other.m_directory;
    m_zero_attr = other.m_zero_attr;
}

void TarxFileAttr::SetFileAttr(std::uint32_t value)
{
    if (value == 0 || (value & 0x3F) == 0x3F || (value & 0x80) != 0) {
        m_any_file = true;
    } else {
        m_read_only = (value & 0x01) != 0;
        m_hidden = (value & 0x02) != 0;
        m_sys_file = (value & 0x04) != 0;
        m_volume_id = (value & 0x08) != 0;
        m_directory = (value & 0x10) != 0;
        m_archive = (value & 0x20) != 0;
        m_any_file = false;
    }
    Recompute();
}

void TarxFileAttr::SetFlag(Flag flag, bool value)
{
    switch (flag) {
    case Flag::Archive: m_archive = value; break;
    case Flag::Hidden: m_hidden = value; break;
    case Flag::ReadOnly: m_read_only = value; break;
    case Flag::SysFile: m_sys_file = value; break;
    case Flag::VolumeID: m_volume_id = value; break;
    case Flag::Directory: m_directory = value; break;
    case Flag::ZeroAttr: m_zero_attr = value; break;
    case Flag::Compressed:
    case Flag::Temporary: Recompute(); return;
    }
    const bool all_set = m_archive && m_hidden && m_read_only && m_sys_file && m_directory && m_zero_attr;
    const bool all_clear =
        !m_archive && !m_hidden && !m_read_only && !m_sys_file && !m_directory && !m_volume_id && !m_zero_attr;
    if (all_set || all_clear)
        m_any_file = true;
    else if (!value)
        m_any_file = false;
    Recompute();
}

void TarxFileAttr::SetAnyFile(bool value)
{
    m_any_file = value;
    Recompute();
}

void TarxFileAttr::Recompute()
{
    if (m_any_file) {
        m_mask = 63;
    } else {
        m_mask = (m_archive ? 32u : 0u) + (m_hidden ? 2u : 0u) + (m_read_only ? 1u : 0u) + (m_sys_file ? 4u : 0u) +
                 (m_directory ? 16u : 0u) + (m_volume_id ? 8u : 0u);
    }
    m_read_only = (m_mask & 0x01) != 0;
    m_hidden = (m_mask & 0x02) != 0;
    m_sys_file = (m_mask & 0x04) != 0;
    m_volume_id = (m_mask & 0x08) != 0;
    m_directory = (m_mask & 0x10) != 0;
    m_archive = (m_mask & 0x20) != 0;
    if (m_any_file)
        m_zero_attr = true;
}

bool TUnBaseHeaderObj::Add(const TUnBaseHeaderRecord& record, const std::uint8_t* data, std::uint16_t data_length)
{
    m_records.push_back(record);
    if (data != nullptr && data_length > 0)
        m_data.emplace_back(data, data + data_length);
    else
        m_data.emplace_back();
    return true;
}

void TUnBaseHeaderObj::Clear()
{
    m_records.clear();
    m_data.clear();
}

void TCompBaseHeaderObj::Add(const std::uint8_t* record)
{
    m_records.emplace_back(record, record + m_record_size);
}

}  // namespace archive
