#include "tests/archive/support/rar_test_writer.h"
#include "tests/archive/support/test_bytes.h"

#include <algorithm>

#include "tests/archive/support/legacy_zip_writer.h"

namespace archivetest {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n)
{
    return BitwiseCrc32(Bytes(p, p + n));
}

void PutVint(Bytes& b, std::uint64_t v)
{
    do {
        std::uint8_t byte = v & 0x7F;
        v >>= 7;
        if (v)
            byte |= 0x80;
        b.push_back(byte);
    } while (v);
}

void Append(Bytes& to, const Bytes& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// One piece of an entry inside one volume.
struct Part
{
    const RarTestEntry* entry;
    std::size_t offset;
    std::size_t size;
    bool from_previous;
    bool to_next;
};

// ---- version 4: u16 CRC (low half of the CRC-32 of the rest of the header), u8 type, u16 flags, u16 size.

Bytes Rar4Block(std::uint8_t type, std::uint16_t flags, const Bytes& fields)
{
    Bytes rest;
    rest.push_back(type);
    PutLe16(rest, flags);
    PutLe16(rest, static_cast<std::uint32_t>(7 + fields.size()));
    Append(rest, fields);
    Bytes b;
    PutLe16(b, Crc32(rest.data(), rest.size()) & 0xFFFF);
    Append(b, rest);
    return b;
}

// The name with the layout's own separator.
std::string StoredName(std::string name, char separator)
{
    for (char& c : name) {
        if (c == '\\' || c == '/')
            c = separator;
    }
    return name;
}

Bytes Rar4Volume(const std::vector<Part>& parts, std::size_t index, std::size_t count)
{
    Bytes out = {'R', 'a', 'r', '!', 0x1A, 0x07, 0x00};
    std::uint16_t main_flags = 0;
    if (count > 1)
        main_flags |= 0x0001 | (index == 0 ? 0x0100 : 0);
    Append(out, Rar4Block(0x73, main_flags, Bytes(6, 0)));
    for (const Part& p : parts) {
        const RarTestEntry& e = *p.entry;
        const Bytes data(e.data.begin() + static_cast<std::ptrdiff_t>(p.offset),
                         e.data.begin() + static_cast<std::ptrdiff_t>(p.offset + p.size));
        std::uint16_t flags = 0x8000;
        if (p.from_previous)
            flags |= 0x01;
        if (p.to_next)
            flags |= 0x02;
        if (e.encrypted)
            flags |= 0x04;
        if (e.folder)
            flags |= 0xE0;
        // A part not the last carries the CRC of its own bytes, the last one that of the whole entry.
        const std::uint32_t crc = p.to_next ? Crc32(data.data(), data.size()) : Crc32(e.data.data(), e.data.size());
        std::uint32_t attributes = e.folder ? 0x10 : e.attributes;
        if (e.unix_host && e.link)
            attributes = 0xA1FF;
        else if (e.unix_host && e.folder)
            attributes = 0x41ED;
        Bytes f;
        PutLe32(f, static_cast<std::uint32_t>(data.size()));
        PutLe32(f, static_cast<std::uint32_t>(e.data.size()));
        f.push_back(e.unix_host ? 3 : 2);
        PutLe32(f, crc);
        PutLe32(f, e.dos_time);
        f.push_back(20);    // version 2.0 to extract
        f.push_back(0x30);  // stored
        const std::string name = StoredName(e.name, '\\');
        PutLe16(f, static_cast<std::uint32_t>(name.size()));
        PutLe32(f, attributes);
        f.insert(f.end(), name.begin(), name.end());
        Append(out, Rar4Block(0x74, flags, f));
        Append(out, data);
    }
    Append(out, Rar4Block(0x7B, static_cast<std::uint16_t>(0x4000 | (index + 1 < count ? 0x0001 : 0)), {}));
    return out;
}

// ---- version 5: u32 CRC-32 of the header from its size field, vint size, then the header.

Bytes Rar5Block(const Bytes& header)
{
    Bytes sized;
    PutVint(sized, header.size());
    Append(sized, header);
    Bytes b;
    PutLe32(b, Crc32(sized.data(), sized.size()));
    Append(b, sized);
    return b;
}

Bytes Rar5Volume(const std::vector<Part>& parts, std::size_t index, std::size_t count)
{
    Bytes out = {'R', 'a', 'r', '!', 0x1A, 0x07, 0x01, 0x00};
    Bytes main;
    PutVint(main, 1);  // main
    PutVint(main, 0);  // no extra area, no data
    PutVint(main, count > 1 ? (index > 0 ? 0x03 : 0x01) : 0);
    if (count > 1 && index > 0)
        PutVint(main, index);
    Append(out, Rar5Block(main));
    for (const Part& p : parts) {
        const RarTestEntry& e = *p.entry;
        Bytes data(e.data.begin() + static_cast<std::ptrdiff_t>(p.offset),
                   e.data.begin() + static_cast<std::ptrdiff_t>(p.offset + p.size));
        Bytes extra;
        if (e.encrypted) {
            // An encryption record: its size, type 1 and enough fields for a reader to pass over.
            Bytes rec;
            PutVint(rec, 1);
            rec.resize(rec.size() + 2 + 16 + 16, 0);
            PutVint(extra, rec.size());
            Append(extra, rec);
        }
        if (e.link) {
            // A redirection record: type 5, kind 1 (Unix link), no flags, the target's UTF-8 name.
            Bytes rec;
            PutVint(rec, 5);
            PutVint(rec, 1);
            PutVint(rec, 0);
            PutVint(rec, e.data.size());
            Append(rec, e.data);
            PutVint(extra, rec.size());
            Append(extra, rec);
            data.clear();
        }
        std::uint64_t flags = 0x02;
        if (!extra.empty())
            flags |= 0x01;
        if (p.from_previous)
            flags |= 0x08;
        if (p.to_next)
            flags |= 0x10;
        Bytes h;
        PutVint(h, 2);
        PutVint(h, flags);
        if (!extra.empty())
            PutVint(h, extra.size());
        PutVint(h, data.size());
        PutVint(h, 0x04 | 0x02 | (e.folder ? 0x01 : 0));  // CRC and time present
        PutVint(h, e.link ? 0 : e.data.size());
        PutVint(h, e.unix_host ? (e.folder ? 040755 : e.link ? 0120777 : 0100644) : e.folder ? 0x10 : e.attributes);
        PutLe32(h, 1700000000);
        const std::uint32_t crc = e.link      ? Crc32(nullptr, 0)
                                  : p.to_next ? Crc32(data.data(), data.size())
                                              : Crc32(e.data.data(), e.data.size());
        PutLe32(h, crc);
        PutVint(h, 0);  // version 0, stored
        PutVint(h, e.unix_host ? 1 : 0);
        const std::string name = StoredName(e.name, '/');
        PutVint(h, name.size());
        h.insert(h.end(), name.begin(), name.end());
        Append(h, extra);
        Append(out, Rar5Block(h));
        Append(out, data);
    }
    Bytes end;
    PutVint(end, 5);
    PutVint(end, 0);
    PutVint(end, index + 1 < count ? 1 : 0);
    Append(out, Rar5Block(end));
    return out;
}

}  // namespace

std::vector<std::vector<std::uint8_t>> WriteTestRar(const std::vector<RarTestEntry>& entries,
                                                    const RarTestOptions& options)
{
    std::vector<std::vector<Part>> volumes(1);
    std::size_t room = options.volume_data;
    for (const RarTestEntry& e : entries) {
        const std::size_t size = e.link && options.rar5 ? 0 : e.data.size();
        std::size_t at = 0;
        bool from_previous = false;
        do {
            if (options.volume_data > 0 && room == 0 && (size - at > 0 || at == 0)) {
                volumes.emplace_back();
                room = options.volume_data;
            }
            const std::size_t n = options.volume_data == 0 ? size - at : std::min(size - at, room);
            const bool to_next = at + n < size;
            volumes.back().push_back(Part{&e, at, n, from_previous, to_next});
            at += n;
            if (options.volume_data > 0)
                room -= n;
            from_previous = true;
        } while (at < size);
    }
    std::vector<std::vector<std::uint8_t>> out;
    for (std::size_t i = 0; i < volumes.size(); ++i)
        out.push_back(options.rar5 ? Rar5Volume(volumes[i], i, volumes.size())
                                   : Rar4Volume(volumes[i], i, volumes.size()));
    return out;
}

std::vector<std::string> RarTestVolumeNames(const std::string& base, std::size_t count, bool rar5)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        if (count == 1)
            names.push_back(base + ".rar");
        else if (rar5)
            names.push_back(base + ".part" + std::to_string(i + 1) + ".rar");
        else if (i == 0)
            names.push_back(base + ".rar");
        else
            names.push_back(base + ".r" + (i - 1 < 10 ? "0" : "") + std::to_string(i - 1));
    }
    return names;
}

}  // namespace archivetest
