// Bitmaps written by netpbm and ImageMagick, read back pixel by pixel: sizes, palettes and the colour of each
// pixel against the picture they were made from; cut and forged files are refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/images.h"
#include "reader/multimedia/dib.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

using reader::Dib;
namespace ui = platform::ui;

struct Rgb
{
    int r, g, b;
};

// A picture as a P6 file of netpbm.
std::string Ppm(int width, int height, const std::vector<Rgb>& pixels)
{
    std::string out = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    for (const Rgb& p : pixels) {
        out.push_back(static_cast<char>(p.r));
        out.push_back(static_cast<char>(p.g));
        out.push_back(static_cast<char>(p.b));
    }
    return out;
}

// 16 greys over a 5 x 4 picture (the width leaves row padding), or black and white for one bit.
std::vector<Rgb> Greys(int levels)
{
    std::vector<Rgb> pixels;
    for (int i = 0; i < 20; ++i) {
        const int v = levels == 2 ? (i % 3 == 0 ? 255 : 0) : (i % 16) * 17;
        pixels.push_back({v, v, v});
    }
    return pixels;
}

std::vector<Rgb> Colours()
{
    std::vector<Rgb> pixels;
    for (int i = 0; i < 20; ++i)
        pixels.push_back({(i * 40) % 256, 255 - i * 8, (i * 97) % 256});
    return pixels;
}

struct Made
{
    std::string name;
    std::vector<std::string> argv;  // "IN" and "OUT" stand for the files
    std::vector<Rgb> pixels;
    int bits;
    std::size_t header;
    int colours;    // the colour count read
    int tolerance;  // per channel, for depths that keep fewer bits
};

class DibPeers : public ::testing::TestWithParam<Made>
{
};

TEST_P(DibPeers, ReadsWhatThePeerWrote)
{
    const Made& made = GetParam();
    ASSERT_TRUE(testsupport::RequirePeer(made.argv[0]));
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "in.ppm", Ppm(5, 4, made.pixels));
    std::vector<std::string> argv;
    for (const std::string& a : made.argv)
        argv.push_back(a == "IN" ? dir / "in.ppm" : a == "OUT" ? "BMP3:" + (dir / "out.bmp") : a);
    if (made.argv[0] == "ppmtobmp")
        argv.insert(argv.begin(), {"sh", "-c", "\"$@\" > \"$0\"", dir / "out.bmp"});
    const testsupport::RunResult run = testsupport::RunPeer(argv);
    ASSERT_EQ(run.exit_code, 0) << run.output;

    const std::string file = testsupport::ReadFileText(dir / "out.bmp");
    const std::optional<Dib> dib = Dib::FromFile(file);
    ASSERT_TRUE(dib.has_value());
    EXPECT_EQ(dib->Width(), 5);
    EXPECT_EQ(dib->Height(), 4);
    EXPECT_EQ(dib->BitCount(), made.bits);
    EXPECT_EQ(static_cast<std::size_t>(static_cast<std::uint8_t>(dib->Block()[0])), made.header);
    EXPECT_EQ(dib->ColorCount(), made.colours);
    EXPECT_EQ(dib->ColorTableSize(), static_cast<std::size_t>(made.colours) * (made.header == 12 ? 3 : 4));
    EXPECT_EQ(dib->Palette().size(), made.colours == 0 ? 256u : static_cast<std::size_t>(made.colours));

    const ui::Image image = dib->Pixels();
    ASSERT_EQ(image.pixels.size(), 20u);
    const ui::Image grey = ui::GreyImage(image);
    for (std::size_t i = 0; i < 20; ++i) {
        const std::uint32_t p = image.pixels[i];
        const Rgb& want = made.pixels[i];
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), want.r, made.tolerance) << "pixel " << i;
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), want.g, made.tolerance) << "pixel " << i;
        EXPECT_NEAR(static_cast<int>(p & 0xFF), want.b, made.tolerance) << "pixel " << i;
        // The grey of the picture window's icons follows the same pixels.
        if (want.r == want.g && want.g == want.b && want.r != 0) {
            EXPECT_NEAR(static_cast<int>(grey.pixels[i] & 0xFF), want.r, made.tolerance) << "pixel " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, DibPeers,
    ::testing::Values(Made{"bits1", {"ppmtobmp", "-bpp=1", "IN"}, Greys(2), 1, 40, 2, 0},
                      Made{"bits4", {"ppmtobmp", "-bpp=4", "IN"}, Greys(16), 4, 40, 16, 0},
                      Made{"bits8", {"ppmtobmp", "-bpp=8", "IN"}, Greys(16), 8, 40, 256, 0},
                      Made{"bits24", {"ppmtobmp", "-bpp=24", "IN"}, Colours(), 24, 40, 0, 0},
                      Made{"core4", {"ppmtobmp", "-os2", "-bpp=4", "IN"}, Greys(16), 4, 12, 16, 0},
                      Made{"core8", {"ppmtobmp", "-os2", "-bpp=8", "IN"}, Colours(), 8, 12, 256, 0},
                      Made{"core24", {"ppmtobmp", "-os2", "-bpp=24", "IN"}, Colours(), 24, 12, 0, 0},
                      Made{
                          "bits16", {"convert", "IN", "-define", "bmp:subtype=RGB555", "OUT"}, Colours(), 16, 40, 0, 8},
                      Made{"bits32",
                           {"convert", "IN", "-alpha", "set", "-define", "bmp3:alpha=true", "OUT"},
                           Colours(),
                           32,
                           40,
                           0,
                           0}),
    [](const auto& info) { return info.param.name; });

// A 2 x 2 bitmap of 8 bits with a 256-entry table: the bytes of a file as a writer of our own makes them.
std::string EightBitFile(std::uint32_t used_colours, std::size_t table_entries)
{
    std::string f = "BM";
    const auto put = [&f](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i)
            f.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const std::size_t bits = 8;  // two rows of 4 bytes
    put(static_cast<std::uint32_t>(14 + 40 + table_entries * 4 + bits), 4);
    put(0, 4);
    put(static_cast<std::uint32_t>(14 + 40 + table_entries * 4), 4);
    put(40, 4);
    put(2, 4);
    put(2, 4);
    put(1, 2);
    put(8, 2);
    put(0, 4);
    put(static_cast<std::uint32_t>(bits), 4);
    put(0, 4);
    put(0, 4);
    put(used_colours, 4);
    put(0, 4);
    for (std::size_t i = 0; i < table_entries; ++i)
        put(static_cast<std::uint32_t>(0x010101 * (i + 1)), 4);
    for (int i = 0; i < 2; ++i)
        put(0x00000100u * 3 + 250, 4);  // indices 250, 3, 0, 0
    return f;
}

TEST(Dib, RefusesWhatReachesOutsideTheFile)
{
    const std::string good = EightBitFile(4, 4);
    ASSERT_TRUE(Dib::FromFile(good).has_value());

    // Every cut of the file is refused: the header, the table or the bits would lie behind its end.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(Dib::FromFile(good.substr(0, size)).has_value()) << size;

    const auto with = [&good](std::size_t at, std::uint32_t value, int size) {
        std::string f = good;
        for (int i = 0; i < size; ++i)
            f[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return f;
    };
    struct Case
    {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"no BM", with(0, 'B' | ('A' << 8), 2)},
        {"header size 64", with(14, 64, 4)},
        {"width 0", with(18, 0, 4)},
        {"negative width", with(18, 0xFFFFFFFE, 4)},
        {"negative height", with(22, 0xFFFFFFFE, 4)},
        {"width 16385", with(18, 16385, 4)},
        {"height past the bits", with(22, 3, 4)},
        {"two planes", with(26, 2, 2)},
        {"7 bits", with(28, 7, 2)},
        {"run-length compressed", with(30, 1, 4)},
        {"257 colours", with(46, 257, 4)},
        {"table past the file", with(46, 200, 4)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Dib::FromFile(c.file).has_value()) << c.what;
}

TEST(Dib, PaletteEntriesTheFileLacksAreBlack)
{
    // Four colours in the table; index 250 has no entry.
    const std::optional<Dib> dib = Dib::FromFile(EightBitFile(4, 4));
    ASSERT_TRUE(dib.has_value());
    EXPECT_EQ(dib->ColorCount(), 4);
    const std::vector<ui::Color> palette = dib->Palette();
    ASSERT_EQ(palette.size(), 4u);
    EXPECT_EQ(palette[3], ui::Rgb(4, 4, 4));
    const ui::Image image = dib->Pixels();
    EXPECT_EQ(image.pixels[0], 0xFF000000u);  // index 250
    EXPECT_EQ(image.pixels[1], 0xFF040404u);  // index 3
    EXPECT_EQ(palette[0], ui::Rgb(1, 1, 1));
}

TEST(Dib, StretchDeletesOrRepeatsPixels)
{
    ui::Image image;
    image.width = 280;
    image.height = 14;
    for (int i = 0; i < 280 * 14; ++i)
        image.pixels.push_back(static_cast<std::uint32_t>(i % 280));
    const ui::Image small = reader::StretchImage(image, {100, 5});
    ASSERT_EQ(small.width, 100);
    ASSERT_EQ(small.pixels.size(), 500u);
    EXPECT_EQ(small.pixels[1], 2u);     // pixel 2.8 is pixel 2, not a blend
    EXPECT_EQ(small.pixels[99], 277u);  // 99 * 2.8
    EXPECT_TRUE(reader::StretchImage(image, {0, 5}).pixels.empty());
}

}  // namespace
