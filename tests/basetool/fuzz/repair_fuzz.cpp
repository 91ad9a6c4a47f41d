// Fuzz entry of the rebuild of an area: any bytes as its header and text files (the first four bytes say how
// many of the rest form the header file). The rebuild may touch no file but the area's own and their ".bak"
// names, and a rebuilt pair must hold together: headers numbered 0..n-1, each at a marker, the prefix's copy of
// offset, length, index and size equal to the header's, the texts ending in NUL and back to back. Built for
// libFuzzer with clang (VESK_FUZZ=ON); otherwise main() below runs the seeds and mutations of them.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "basetool/area_repair.h"
#include "basetool/base_guard.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_header.h"
#include "core/msgbase/mail_records.h"
#include "core/util/byte_fields.h"
#include "tests/archive/fuzz/mutate.h"
#include "tests/basetool/fuzz/scratch_box.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Box()
{
    static const fs::path box = toolfuzz::ScratchBox("vesk-repair-fuzz-");
    return box;
}

void Check(bool ok, const char* what)
{
    toolfuzz::Check(ok, "repair_fuzz", what);
}

std::vector<std::uint8_t> Read(const fs::path& p)
{
    return toolfuzz::ReadBytes(p);
}

void Write(const fs::path& p, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void CheckPair(const std::vector<std::uint8_t>& hdr, const std::vector<std::uint8_t>& mes)
{
    namespace le = core::le;
    using H = core::MailHeader;
    Check(hdr.size() % H::kSize == 0, "a partial header");
    std::size_t at = 0;
    for (std::size_t i = 0; i < hdr.size() / H::kSize; ++i) {
        const std::span<const std::uint8_t> h(hdr.data() + i * H::kSize, H::kSize);
        const auto offset = static_cast<std::size_t>(le::GetI32(h, H::kTextOffset));
        const std::int32_t length = le::GetI32(h, H::kTextLength);
        Check(le::GetI32(h, H::kIndex) == static_cast<std::int32_t>(i), "headers out of order");
        Check(le::GetI32(h, H::kRecordSize) == 238, "a header of another size");
        Check(offset == at && length >= 1, "a header that does not follow the one before");
        Check(offset + 278 + static_cast<std::size_t>(length) <= mes.size(), "a text past the end");
        Check(std::memcmp(mes.data() + offset, core::kMsgBaseMarker.data(), 16) == 0, "a text without its marker");
        const std::span<const std::uint8_t> copy(mes.data() + offset + 40, H::kSize);
        for (const std::size_t field : {H::kRecordSize, H::kTextOffset, H::kTextLength, H::kIndex})
            Check(le::GetI32(copy, field) == le::GetI32(h, field), "a prefix that differs from its header");
        Check(mes[offset + 278 + static_cast<std::size_t>(length) - 1] == 0, "a text without its NUL");
        at = offset + 278 + static_cast<std::size_t>(length);
    }
    Check(at == mes.size(), "bytes behind the last text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fs::create_directories(Box());
    std::uint32_t hdr_size = 0;
    if (size >= 4)
        std::memcpy(&hdr_size, data, 4);
    const std::size_t body = size >= 4 ? size - 4 : 0;
    hdr_size = body == 0 ? 0 : static_cast<std::uint32_t>(hdr_size % (body + 1));
    const std::uint8_t* bytes = data + (size >= 4 ? 4 : size);
    Write(Box() / "00000005.hdr", bytes, hdr_size);
    Write(Box() / "00000005.mes", bytes + hdr_size, body - hdr_size);
    const std::uint8_t other[] = {'o', 't', 'h', 'e', 'r'};
    Write(Box() / "00000006.mes", other, sizeof other);
    {
        basetool::BaseGuard guard;
        guard.Open(Box().string(), false);
        basetool::RepairOptions options;
        options.detailed = true;
        options.mark_read = (size & 1) != 0;
        options.mark_scanned = (size & 2) != 0;
        const basetool::RepairProtocol protocol{[](const std::string&) {}, [](const std::string&) {}};
        const basetool::RepairOutcome outcome =
            basetool::RepairArea(guard, Box().string() + "/", "00000005", "RU.FUZZ", options, protocol, {});
        Check(outcome == basetool::RepairOutcome::Repaired, "a rebuild that did not end");
    }
    CheckPair(Read(Box() / "00000005.hdr"), Read(Box() / "00000005.mes"));
    const std::set<std::string> allowed = {"00000005.hdr", "00000005.mes", "00000005.hdr.bak", "00000005.mes.bak",
                                           "00000006.mes"};
    for (const auto& e : fs::directory_iterator(Box()))
        Check(allowed.count(e.path().filename().string()) != 0, "a file that is not the area's");
    Check(Read(Box() / "00000006.mes").size() == sizeof other, "another area's file changed");
    std::error_code ec;
    fs::remove_all(Box(), ec);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    // Seeds: the corpus folders given (files of the entry's form), plus an area of three mails written by the
    // station's record writer. By hand: repair_fuzz <corpus>... <mutations>.
    std::vector<std::vector<std::uint8_t>> seeds;
    int rounds = 100;
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            rounds = std::atoi(argv[i]);
            continue;
        }
        for (const auto& e : fs::directory_iterator(argv[i]))
            if (e.path().extension() == ".bin")
                seeds.push_back(Read(e.path()));
    }
    std::vector<std::uint8_t> hdr, mes;
    for (int n = 0; n < 3; ++n) {
        core::MailHeader h;
        h.subject.Set("Subject " + std::to_string(n));
        const std::string text(static_cast<std::size_t>(20 + 30 * n), static_cast<char>('a' + n));
        h.text_offset = static_cast<std::int32_t>(mes.size());
        h.text_length = static_cast<std::int32_t>(text.size() + 1);
        h.index = n;
        core::areadb::AppendTextRecord(mes, "RU.FUZZ", h, text);
        std::uint8_t record[core::MailHeader::kSize];
        (void)h.Write(record);
        hdr.insert(hdr.end(), record, record + sizeof record);
    }
    std::vector<std::uint8_t> seed(4);
    const auto hdr_size = static_cast<std::uint32_t>(hdr.size());
    std::memcpy(seed.data(), &hdr_size, 4);
    seed.insert(seed.end(), hdr.begin(), hdr.end());
    seed.insert(seed.end(), mes.begin(), mes.end());
    seeds.push_back(seed);
    std::mt19937 rng(24680);
    long runs = 0;
    for (const auto& s : seeds) {
        LLVMFuzzerTestOneInput(s.data(), s.size());
        ++runs;
        for (int r = 0; r < rounds; ++r) {
            const std::vector<std::uint8_t> m = fuzzsupport::Mutate(s, rng);
            LLVMFuzzerTestOneInput(m.data(), m.size());
            ++runs;
        }
    }
    std::printf("repair_fuzz: %ld inputs\n", runs);
    return 0;
}
#endif
