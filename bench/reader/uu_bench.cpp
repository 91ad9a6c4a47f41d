// UU encoding and decoding of a 10 MB file: the station's data-line coder (what the encoder does for each line;
// the encoder itself refuses a file of more than 99 sections) next to `uuencode`, and its decoder next to
// `uudecode`, in the same run, on the same file; each as the best of a few runs, and their ratios.
//   uu_bench [folder]   (default: a fresh folder under the system's temporary folder)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/mail/uu_collection.h"
#include "platform/win/file.h"
#include "reader/uu/uu_decoder.h"
#include "reader/uu/uu_encoder.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kBytes = 10 * 1024 * 1024;
constexpr int kRuns = 3;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The file read in lines of 45 bytes, each coded as the encoder codes it, written to out (LF line ends).
bool OursEncode(const std::string& in, const std::string& out)
{
    platform::win::File source;
    platform::win::OpenMode read;
    read.access = platform::win::FileAccess::Read;
    if (source.Open(in, read) != platform::win::FileError::None)
        return false;
    std::string text = "begin 644 plain.bin\n";
    char bytes[reader::kUuBytesPerLine];
    for (;;) {
        std::size_t done = 0;
        if (source.Read(bytes, sizeof bytes, done) != platform::win::FileError::None)
            return false;
        text += reader::EncodeUuDataLine(std::string_view(bytes, done)) + "\n";
        if (done == 0)
            break;
    }
    text += "end\n";
    platform::win::File file;
    platform::win::OpenMode mode;
    mode.access = platform::win::FileAccess::Write;
    mode.disposition = platform::win::FileDisposition::CreateAlways;
    return file.Open(out, mode) == platform::win::FileError::None && file.Write(text) == platform::win::FileError::None;
}

bool OursDecode(const std::vector<std::string>& lines, const std::string& out)
{
    reader::CUuDecoder decoder;
    decoder.SetFileChooser([out](const platform::ui::FileDialogRequest&) { return std::optional<std::string>(out); });
    for (const std::string& line : lines) {
        const int r = decoder.DecodeLine(line);
        if (r == core::kUuFinished)
            return true;
        if (r != core::kUuGoOn)
            return false;
    }
    return false;
}

template <class F> double Best(F&& run)
{
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        if (!run())
            return -1;
        best = std::min(best, Seconds(start));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path folder =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / ("uu_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string plain = (folder / "plain.bin").string();
    {
        std::mt19937 random(11);
        std::string bytes(kBytes, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        FILE* f = std::fopen(plain.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            return 1;
        std::fclose(f);
    }
    const double ours_encode = Best([&] { return OursEncode(plain, (folder / "ours.uue").string()); });
    std::string theirs_text;
    const double theirs_encode = Best([&] {
        const auto r = testsupport::RunPeer({"uuencode", plain, "plain.bin"});
        theirs_text = r.output;
        FILE* f = std::fopen((folder / "theirs.uue").c_str(), "wb");
        const bool written = f && std::fwrite(r.output.data(), 1, r.output.size(), f) == r.output.size();
        if (f)
            std::fclose(f);
        return r.exit_code == 0 && written;
    });
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < theirs_text.size();) {
        const std::size_t end = theirs_text.find('\n', at);
        lines.push_back(theirs_text.substr(at, end - at));
        at = end == std::string::npos ? theirs_text.size() : end + 1;
    }
    const double ours_decode = Best([&] {
        fs::remove(folder / "ours.bin");
        return OursDecode(lines, (folder / "ours.bin").string());
    });
    const double theirs_decode = Best([&] {
        return testsupport::RunPeer(
                   {"uudecode", "-o", (folder / "theirs.bin").string(), (folder / "theirs.uue").string()})
                   .exit_code == 0;
    });
    std::printf("encode 10 MB: ours %.3f s, uuencode %.3f s, ratio %.2f\n", ours_encode, theirs_encode,
                ours_encode / theirs_encode);
    std::printf("decode 10 MB: ours %.3f s, uudecode %.3f s, ratio %.2f\n", ours_decode, theirs_decode,
                ours_decode / theirs_decode);
    if (argc <= 1)
        fs::remove_all(folder);
    return ours_encode < 0 || theirs_encode < 0 || ours_decode < 0 || theirs_decode < 0 ? 1 : 0;
}
