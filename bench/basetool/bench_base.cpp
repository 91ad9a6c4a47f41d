#include "bench/basetool/bench_base.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/archive/mail_corpus.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string NewBenchFolder(const std::string& name)
{
    std::string pattern = "/tmp/" + name + ".XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return {};
    }
    return pattern;
}

std::size_t MakeBase(const std::string& dir, std::size_t mb)
{
    fs::create_directories(dir);
    std::size_t total = 0;
    const std::size_t area_sizes[] = {40, 25, 15, 10, 5, 3, 1, 1};  // per cent of the base
    int area = 1;
    for (std::size_t share : area_sizes) {
        const std::size_t mes = (mb << 20) * share / 100;
        char name[32];
        std::snprintf(name, sizeof name, "%08d", area);
        WriteFile(dir + "/" + name + ".mes", MailCorpus(mes, static_cast<std::uint32_t>(area)));
        // Headers: mostly zeros and small numbers with some text, as the message base keeps them.
        std::vector<std::uint8_t> hdr = MailCorpus(mes / 2000 * 238, static_cast<std::uint32_t>(100 + area));
        for (std::size_t i = 0; i < hdr.size(); ++i) {
            if (i % 238 > 72)
                hdr[i] = static_cast<std::uint8_t>(i % 238 < 120 ? 0 : hdr[i] & 7);
        }
        WriteFile(dir + "/" + name + ".hdr", hdr);
        total += mes + hdr.size();
        ++area;
    }
    WriteFile(dir + "/areas.wwd", MailCorpus(8 * 562, 99));
    return total + 8 * 562;
}

}  // namespace bench
