// Fuzz entry of the ZVMF archive files: any bytes as an archive, its records extracted into a file and its
// description read, its mails imported into an area of one mail, and the archive written again with its records.
// A failed extraction leaves an empty file, the area must hold together afterwards (headers numbered in order,
// each at a marked prefix whose copy agrees, texts back to back), a write that fails leaves the archive's bytes
// as they were, one that succeeds gives the same records back, and no temporary file stays. Built for libFuzzer
// with clang (VESK_FUZZ=ON); otherwise main() below runs the seeds and mutations of them.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "basetool/base_guard.h"
#include "basetool/header_bulk.h"
#include "basetool/tool_routines.h"
#include "basetool/zvmf_file.h"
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
    static const fs::path box = toolfuzz::ScratchBox("vesk-zvmf-fuzz-");
    return box;
}

void Check(bool ok, const char* what)
{
    toolfuzz::Check(ok, "zvmf_fuzz", what);
}

std::vector<std::uint8_t> Read(const fs::path& p)
{
    return toolfuzz::ReadBytes(p);
}

void Write(const fs::path& p, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An area of one mail, as the station writes it.
void WriteArea()
{
    core::MailHeader h;
    h.subject.Set("Subject");
    const std::string text = "Text of the area";
    h.text_offset = 0;
    h.text_length = static_cast<std::int32_t>(text.size() + 1);
    std::vector<std::uint8_t> mes;
    core::areadb::AppendTextRecord(mes, "RU.FUZZ", h, text);
    std::vector<std::uint8_t> hdr(core::MailHeader::kSize);
    (void)h.Write(hdr);
    Write(Box() / "00000005.hdr", hdr);
    Write(Box() / "00000005.mes", mes);
}

void CheckArea(const std::vector<std::uint8_t>& hdr, const std::vector<std::uint8_t>& mes)
{
    namespace le = core::le;
    using H = core::MailHeader;
    Check(hdr.size() % H::kSize == 0, "a partial header");
    std::size_t at = 0;
    for (std::size_t i = 0; i < hdr.size() / H::kSize; ++i) {
        const std::span<const std::uint8_t> h(hdr.data() + i * H::kSize, H::kSize);
        const std::int32_t length = le::GetI32(h, H::kTextLength);
        Check(le::GetI32(h, H::kIndex) == static_cast<std::int32_t>(i), "headers out of order");
        Check(le::GetI32(h, H::kRecordSize) == 238, "a header of another size");
        Check(static_cast<std::size_t>(le::GetI32(h, H::kTextOffset)) == at && length >= 0,
              "a header that does not follow the one before");
        Check(at + 278 + static_cast<std::size_t>(length) <= mes.size(), "a text past the end");
        Check(std::memcmp(mes.data() + at, core::kMsgBaseMarker.data(), 16) == 0, "a text without its marker");
        const std::span<const std::uint8_t> copy(mes.data() + at + 40, H::kSize);
        for (const std::size_t field : {H::kRecordSize, H::kTextOffset, H::kTextLength, H::kIndex})
            Check(le::GetI32(copy, field) == le::GetI32(h, field), "a prefix that differs from its header");
        at += 278 + static_cast<std::size_t>(length);
    }
    Check(at == mes.size(), "bytes behind the last text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fs::create_directories(Box() / "tmp");
    basetool::SetTempDir((Box() / "tmp").string());
    const std::string archive = (Box() / "in.zvmf").string();
    const std::string records = (Box() / "records").string();
    const std::vector<std::uint8_t> input(data, data + size);
    Write(archive, input);
    WriteArea();

    bool extracted = false;
    try {
        extracted = basetool::ExtractZvmfMember(archive, basetool::kZvmfRecordsMember, records);
        Check(extracted || fs::file_size(records) == 0, "an absent member that left bytes");
    } catch (const std::exception&) {
        Check(fs::file_size(records) == 0, "a failed extraction that left bytes");
    }
    try {
        const std::string text = basetool::ReadZvmfDescription(archive);
        Check(static_cast<std::int64_t>(text.size()) <= basetool::kZvmfDescriptionLimit, "a description too long");
    } catch (const std::exception&) {
    }
    {
        basetool::BaseGuard guard;
        guard.Open(Box().string(), false);
        const basetool::AreaFilePaths paths{(Box() / "00000005.hdr").string(), (Box() / "00000005.mes").string()};
        (void)basetool::ImportZvmf(guard, paths, archive, "RU.FUZZ", {});
    }
    CheckArea(Read(Box() / "00000005.hdr"), Read(Box() / "00000005.mes"));

    if (extracted) {
        const std::vector<std::uint8_t> before = Read(records);
        try {
            basetool::WriteZvmf(archive, {records, std::nullopt, true});
            const std::string again = (Box() / "again").string();
            Check(basetool::ExtractZvmfMember(archive, basetool::kZvmfRecordsMember, again), "records not written");
            Check(Read(again) == before, "records written otherwise");
        } catch (const std::exception&) {
            Check(Read(archive) == input, "a failed write that changed the archive");
        }
    }
    const std::set<std::string> allowed = {"in.zvmf", "records", "again", "00000005.hdr", "00000005.mes", "tmp"};
    for (const auto& e : fs::directory_iterator(Box()))
        Check(allowed.count(e.path().filename().string()) != 0, "a file left behind");
    Check(fs::is_empty(Box() / "tmp"), "a temporary file left behind");
    basetool::SetTempDir({});
    std::error_code ec;
    fs::remove_all(Box(), ec);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    // Seeds: the ".zvmf" files of the corpus folders given. By hand: zvmf_fuzz <corpus>... <mutations>.
    std::vector<std::vector<std::uint8_t>> seeds;
    int rounds = 100;
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            rounds = std::atoi(argv[i]);
            continue;
        }
        for (const auto& e : fs::directory_iterator(argv[i]))
            if (e.path().extension() == ".zvmf")
                seeds.push_back(Read(e.path()));
    }
    Check(!seeds.empty(), "no seeds");
    std::mt19937 rng(13579);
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
    std::printf("zvmf_fuzz: %ld inputs\n", runs);
    return 0;
}
#endif
