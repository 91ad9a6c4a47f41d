#include "tests/archive/support/archive_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace archivetest {

UnPackFn LoadUnPack()
{
    // The library lands beside the test programs.
    const std::string path = fs::read_symlink("/proc/self/exe").parent_path().string() + "/libtrelbox.so";
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        ADD_FAILURE() << "cannot load " << path << ": " << dlerror();
        return nullptr;
    }
    auto fn = reinterpret_cast<UnPackFn>(dlsym(lib, "UnPack"));
    if (fn == nullptr)
        ADD_FAILURE() << "UnPack is not exported";
    return fn;
}

std::string MailLikeText(std::size_t size, unsigned seed)
{
    static const char* const kWords[] = {"Hello",
                                         "All",
                                         "the",
                                         "nodelist",
                                         "of",
                                         "zone",
                                         "2",
                                         "arrived",
                                         "today",
                                         "and",
                                         "echomail",
                                         "point",
                                         "boss",
                                         "areafix",
                                         "tosser",
                                         "packet",
                                         "bundle",
                                         "netmail",
                                         "--- Vesk",
                                         " * Origin: Somewhere (2:5020/1)",
                                         "SEEN-BY: 5020/1 2",
                                         "\x01PATH: 5020/1",
                                         "Regards,",
                                         "Sysop",
                                         "modem",
                                         "33600",
                                         "Hydra",
                                         "session"};
    std::mt19937 rng(seed);
    std::string out;
    out.reserve(size + 64);
    int column = 0;
    while (out.size() < size) {
        const char* w = kWords[rng() % (sizeof kWords / sizeof kWords[0])];
        out += w;
        column += static_cast<int>(std::char_traits<char>::length(w)) + 1;
        if (column > 60 || rng() % 23 == 0) {
            out += "\r\n";
            column = 0;
        } else {
            out += ' ';
        }
    }
    out.resize(size);
    return out;
}

void MakeSourceTree(const std::string& dir)
{
    fs::create_directories(dir + "/sub/deeper");
    fs::create_directories(dir + "/emptydir");
    testsupport::WriteFileText(dir + "/text.txt", MailLikeText(264090));
    std::mt19937 rng(7);
    std::vector<std::uint8_t> rnd(60000);
    for (auto& b : rnd)
        b = static_cast<std::uint8_t>(rng());
    WriteAll(dir + "/rand.bin", rnd);
    WriteAll(dir + "/empty.txt", {});
    testsupport::WriteFileText(dir + "/sub/small.txt", "a small file\r\n");
    testsupport::WriteFileText(dir + "/sub/deeper/0000ABCD.PKT", MailLikeText(5000, 3));
}

bool PeerRefusesPasswords(const std::string& archive, const std::vector<std::string>& passwords)
{
    for (const auto& password : passwords) {
        // An entry that got past the check is tested and fails its CRC or its data; one turned away is skipped.
        const auto run = testsupport::RunPeer({"unzip", "-t", "-P", password, archive});
        if (run.exit_code == -1 || run.output.find("bad CRC") != std::string::npos ||
            run.output.find("error:") != std::string::npos)
            return false;
    }
    return true;
}

std::vector<std::string> ListFiles(const std::string& dir)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // A link is no file of its own: extraction never writes one.
        if (it->is_regular_file() && !it->is_symlink())
            out.push_back(fs::relative(it->path(), dir).string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string ExtractLikePeer(UnPackFn unpack, const std::string& archive, const std::vector<std::string>& reference,
                            const std::string& work, const char* password)
{
    const std::string ours = work + "/ours";
    const std::string theirs = work + "/theirs";
    fs::create_directories(theirs);
    std::vector<std::string> argv = reference;
    for (auto& a : argv) {
        for (auto at = a.find('@'); at != std::string::npos; at = a.find('@', at + archive.size()))
            a.replace(at, 1, archive);
        for (auto at = a.find('%'); at != std::string::npos; at = a.find('%', at + theirs.size()))
            a.replace(at, 1, theirs);
    }
    const auto peer = testsupport::RunPeer(argv, theirs);
    if (peer.exit_code != 0)
        return "the reference failed: " + peer.output;
    const std::int32_t result = unpack(archive.c_str(), ours.c_str(), password, nullptr, "*", "O");
    if (result != 0)
        return "UnPack gave " + std::to_string(result);
    if (ListFiles(theirs).empty())
        return "the reference wrote nothing";
    return CompareTrees(ours, theirs);
}

std::string Hex(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}

void RunWriter(const std::string& script, const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"python3", "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    const auto r = testsupport::RunPeer(argv);
    ASSERT_EQ(r.exit_code, 0) << r.output;
}

void RunWriter(const std::string& script, std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    RunWriter(script, args);
}

void ExpectDamageFails(UnPackFn unpack, const std::string& tmp, const std::vector<DamagedArchive>& cases,
                       const std::string& extension)
{
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string box = tmp + "/box" + std::to_string(n++);
        const std::string target = box + "/in/deeper";
        fs::create_directories(target);
        const std::string name = "arc" + extension;
        WriteAll(box + "/" + name, c.data);
        const std::int32_t r = unpack((box + "/" + name).c_str(), target.c_str(), nullptr, nullptr, "*", "O");
        if (c.want != 0)
            EXPECT_EQ(r, c.want);
        else
            EXPECT_NE(r, 0);
        for (const auto& f : ListFiles(box))
            EXPECT_TRUE(f == name || f.rfind("in/deeper/", 0) == 0) << f;
        if (!c.written.empty()) {
            EXPECT_EQ(ListFiles(target), c.written);
        }
    }
}

std::string CompareTrees(const std::string& a, const std::string& b)
{
    const auto la = ListFiles(a);
    const auto lb = ListFiles(b);
    if (la != lb) {
        std::string msg = "different entries:";
        for (const auto& x : la)
            msg += " A:" + x;
        for (const auto& x : lb)
            msg += " B:" + x;
        return msg;
    }
    for (const auto& rel : la) {
        if (ReadAll(a + "/" + rel) != ReadAll(b + "/" + rel))
            return "content differs: " + rel;
    }
    return {};
}

std::vector<std::uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace archivetest
