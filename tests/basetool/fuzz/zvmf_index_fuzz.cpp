// Fuzz entry of the archive editor's working copy: any bytes as an archive's "base.vmf". The index takes only
// records that fit the file, back to back from its start; every indexed record reads whole and renders in both
// views; deleting the first row keeps exactly the other records. Built for libFuzzer with clang (VESK_FUZZ=ON);
// otherwise main() below runs the seeds and mutations of them.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "basetool/mail_view.h"
#include "basetool/tool_routines.h"
#include "basetool/zvmf_working_copy.h"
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
    toolfuzz::Check(ok, "zvmf_index_fuzz", what);
}

std::vector<std::uint8_t> Read(const fs::path& p)
{
    return toolfuzz::ReadBytes(p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fs::create_directories(Box());
    basetool::SetTempDir(Box().string() + "/");
    const fs::path input = Box() / "input.vmf";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        basetool::ZvmfWorkingCopy copy;
        Check(copy.Create(), "the working copy was not made");
        Check(copy.AppendFile(input.string()), "the bytes were not appended");
        Check(copy.Size() == static_cast<std::int64_t>(size), "the working copy is not the input");
        const basetool::ZvmfWorkingCopy::Index index = copy.LoadIndex();
        Check(static_cast<int>(index.rows.size()) == copy.Count(), "rows and index differ");
        std::int64_t end = 0;
        std::int64_t first_record = 0;
        for (int row = 0; row < copy.Count(); ++row) {
            Check(copy.GetRecordOffset(row) == end, "records are not back to back");
            basetool::ZvmfRecord record;
            Check(copy.ReadRecord(row, record), "an indexed record does not read");
            end += static_cast<std::int64_t>(basetool::kVmfHeaderSize + record.text.size());
            Check(end <= copy.Size(), "a record runs past the end");
            if (row == 0)
                first_record = end;
            for (const bool win : {true, false}) {
                const basetool::RenderedText shown =
                    basetool::RenderMail(record.text, {win, true, !win}, basetool::LineStyles{});
                for (const platform::ui::TextSpan& s : shown.spans)
                    Check(s.start >= 0 && s.length > 0 && s.start + s.length <= static_cast<int>(shown.text.size()),
                          "a span outside the text");
            }
        }
        Check(index.whole == (end == copy.Size()), "a whole index does not cover the file");
        if (copy.Count() > 0) {
            const int count = copy.Count();
            Check(copy.DeleteRows(0, 0), "the delete failed");
            Check(copy.Size() == end - first_record, "the delete took more or less than the first record");
            const std::vector<std::uint8_t> left = Read(copy.Path());
            Check(std::equal(left.begin(), left.end(), data + first_record), "the kept bytes changed");
            Check(copy.LoadIndex().rows.size() == static_cast<std::size_t>(count - 1), "the rows after it changed");
        }
    }
    basetool::SetTempDir({});
    std::error_code ec;
    fs::remove_all(Box(), ec);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    // Seeds: the corpus folders given (files of "base.vmf" form). By hand: zvmf_index_fuzz <corpus>... <mutations>.
    std::vector<std::vector<std::uint8_t>> seeds;
    int rounds = 100;
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            rounds = std::atoi(argv[i]);
            continue;
        }
        for (const auto& e : fs::directory_iterator(argv[i]))
            if (e.path().extension() == ".vmf")
                seeds.push_back(Read(e.path()));
    }
    seeds.push_back({});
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
    std::printf("zvmf_index_fuzz: %ld inputs\n", runs);
    return 0;
}
#endif
