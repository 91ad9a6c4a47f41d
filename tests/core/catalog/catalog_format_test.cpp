// Filling catalog texts with the caller's arguments: only what fits is accepted.
#include "core/catalog/catalog_format.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CatalogFormat, Placeholders)
{
    using A = core::CatalogArg;
    struct Case
    {
        const char* format;
        std::vector<A> args;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"Area %d not found.", {A(14)}, "Area 14 not found."},
        {"Cannot rename %s to %s.", {A("a.hdr"), A(std::string("b.hdr"))}, "Cannot rename a.hdr to b.hdr."},
        {"%5.1fK", {A(2.25)}, "  2.2K"},
        {"%08d|%-4s|%x|%X|%c|%u", {A(42), A("ab"), A(255), A(255u), A('Z'), A(-1)}, "00000042|ab  |ff|FF|Z|4294967295"},
        {"100%% sure, %%d stays", {}, "100% sure, %d stays"},
        {"no placeholders", {A(1), A("extra")}, "no placeholders"},  // arguments a text leaves out are fine
        {"Node %d:%d/%d", {A(2), A(5020)}, std::nullopt},            // one argument missing
        {"Path %s", {A(3)}, std::nullopt},                           // a number where a text is wanted
        {"Count %d", {A("three")}, std::nullopt},
        {"Rate %f", {A(3)}, std::nullopt},
        {"Bad %n conversion", {A(1)}, std::nullopt},  // writing conversions are refused
        {"Star %*d", {A(1), A(2)}, std::nullopt},     // widths come from the text only
        {"Wide %400d", {A(1)}, std::nullopt},
        {"Trailing %", {A(1)}, std::nullopt},
        {"%ld and %lld and %hd", {A(1L), A(2LL), A(3)}, "1 and 2 and 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(core::FormatCatalogText(c.format, c.args), c.want);
    }
}

TEST(CatalogFormat, ResultIsCutTo299Characters)
{
    const std::vector<core::CatalogArg> args{core::CatalogArg(std::string(500, 'p'))};
    const auto text = core::FormatCatalogText("Cannot open %s now", args);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), core::kMaxFormattedText);
}
