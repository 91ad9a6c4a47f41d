#include "zip_peers.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "archive/export/unpack_call.h"
#include "tests/archive/support/archive_fixtures.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace archive_test {

namespace fs = std::filesystem;

Bytes MailText(std::size_t n, unsigned seed)
{
    const std::string text = archivetest::MailLikeText(n, seed);
    return Bytes(text.begin(), text.end());
}

Bytes RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& c : b)
        c = static_cast<std::uint8_t>(rng());
    return b;
}

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

void WriteFiles(const std::string& dir, const Files& files)
{
    for (const auto& [name, bytes] : files) {
        const fs::path p = fs::path(dir) / name;
        fs::create_directories(p.parent_path());
        testsupport::WriteFileBytes(p.string(), bytes);
    }
}

void SetModified(const std::string& path, std::time_t when)
{
    const utimbuf times{when, when};
    EXPECT_EQ(::utime(path.c_str(), &times), 0) << path;
}

Files ReadTree(const std::string& dir)
{
    Files files;
    if (!fs::exists(dir))
        return files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file())
            files[fs::relative(e.path(), dir).generic_string()] = testsupport::ReadFileBytes(e.path().string());
    }
    return files;
}

void ExpectSameFiles(const Files& got, const Files& want, const std::string& who)
{
    EXPECT_EQ(got.size(), want.size()) << who;
    for (const auto& [name, bytes] : want) {
        const auto it = got.find(name);
        if (it == got.end()) {
            ADD_FAILURE() << who << " did not extract " << name;
            continue;
        }
        EXPECT_TRUE(it->second == bytes) << who << " extracted other bytes for " << name;
    }
}

void ExpectPeersExtract(const std::string& zip, const Files& files, const std::string& password)
{
    ASSERT_TRUE(testsupport::RequirePeer("unzip"));
    ASSERT_TRUE(testsupport::RequirePeer("7z"));
    ASSERT_TRUE(testsupport::RequirePeer("bsdtar"));
    testsupport::TempDir dir;
    std::vector<std::string> unzip_pw =
        password.empty() ? std::vector<std::string>{} : std::vector<std::string>{"-P", password};
    const std::string seven_pw = "-p" + password;

    auto run = [](std::vector<std::string> argv) {
        const auto r = testsupport::RunPeer(argv);
        EXPECT_EQ(r.exit_code, 0) << argv[0] << " " << argv[1] << ": " << r.output;
    };
    std::vector<std::string> t = {"unzip", "-t"};
    t.insert(t.end(), unzip_pw.begin(), unzip_pw.end());
    t.push_back(zip);
    run(t);
    run({"7z", "t", seven_pw, zip});

    std::vector<std::string> x = {"unzip", "-q", "-o"};
    x.insert(x.end(), unzip_pw.begin(), unzip_pw.end());
    x.insert(x.end(), {zip, "-d", dir / "unzip"});
    run(x);
    ExpectSameFiles(ReadTree(dir / "unzip"), files, "unzip");

    run({"7z", "x", "-y", seven_pw, "-o" + (dir / "7z"), zip});
    ExpectSameFiles(ReadTree(dir / "7z"), files, "7z");

    fs::create_directories(dir / "bsdtar");
    std::vector<std::string> b = {"bsdtar", "-x", "-f", zip, "-C", dir / "bsdtar"};
    if (!password.empty())
        b.insert(b.begin() + 1, {"--passphrase", password});
    run(b);
    ExpectSameFiles(ReadTree(dir / "bsdtar"), files, "bsdtar");
}

void ExpectOursExtracts(const std::string& zip, const Files& files, const std::string& password)
{
    testsupport::TempDir dir;
    const std::int32_t rc = archive::ExportState::Instance().UnPack(
        zip.c_str(), (dir / "ours").c_str(), password.empty() ? nullptr : password.c_str(), nullptr, nullptr, nullptr);
    EXPECT_EQ(rc, 0) << "UnPack of " << zip;
    ExpectSameFiles(ReadTree(dir / "ours"), files, "our extractor");
}

ArchiveFields ReadFields(const std::string& zip)
{
    const std::string script =
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "print('COMMENT', z.comment.hex())\n"
        "for i in z.infolist():\n"
        "    print('ENTRY', i.filename.encode('cp437').hex(), i.flag_bits, i.compress_type, i.create_version,\n"
        "          i.extract_version, i.internal_attr, i.external_attr, i.CRC, i.compress_size, i.file_size,\n"
        "          i.header_offset, i.volume, len(i.extra), i.comment.hex() or '-')\n";
    ArchiveFields fields;
    const auto r = testsupport::RunPeer({"python3", "-c", script, zip});
    if (r.exit_code != 0) {
        fields.error = r.output;
        return fields;
    }
    auto unhex = [](const std::string& h) {
        std::string s;
        for (std::size_t i = 0; i + 1 < h.size(); i += 2)
            s += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
        return s;
    };
    std::istringstream in(r.output);
    std::string tag;
    while (in >> tag) {
        if (tag == "COMMENT") {
            std::string h;
            std::getline(in, h);
            h.erase(0, h.find_first_not_of(' '));
            fields.comment = unhex(h);
        } else if (tag == "ENTRY") {
            EntryFields e;
            std::string name_hex, comment_hex;
            in >> name_hex >> e.flags >> e.method >> e.create_version >> e.extract_version >> e.internal_attr >>
                e.external_attr >> e.crc >> e.compress_size >> e.file_size >> e.header_offset >> e.volume >>
                e.extra_length >> comment_hex;
            e.name = unhex(name_hex);
            e.comment = comment_hex == "-" ? "" : unhex(comment_hex);
            fields.entries.push_back(e);
        }
    }
    fields.ok = true;
    return fields;
}

}  // namespace archive_test
