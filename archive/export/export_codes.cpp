#include "archive/export/export_codes.h"

namespace archive {

namespace {

struct CodeRow
{
    std::int32_t code;
    std::int32_t messages[16];
};

// "Required event not assigned" (25270) and 25302 are failures here: they stay raw instead of reading as 0.
// "Unrar.dll not found" (25260) joins the other missing libraries.
const CodeRow kMap[] = {
    {11, {25253, 25254, 25295, 25297}},
    {12,
     {25109, 25110, 25111, 25112, 25138, 25152, 25157, 25173, 25237, 25238, 25244, 25245, 25246, 25247, 25248, 25249}},
    {12, {25292}},
    {13, {25151}},
    {14, {25108, 25242, 25257, 25301}},
    {15, {25169, 25171, 25235, 25236}},
    {16, {25150, 25153, 25154, 25156}},
    {17, {25137}},
    {18, {25135}},
    {19, {25136, 25155, 25300}},
    {21, {25400}},
    {22, {25172, 25243, 25264}},
    {23, {25290}},
    {24, {25258, 25259, 25260, 25261, 25262}},
};

}  // namespace

std::int32_t ExportCode(std::int32_t message)
{
    for (const auto& row : kMap) {
        for (const std::int32_t m : row.messages) {
            if (m != 0 && m == message)
                return row.code;
        }
    }
    return message;
}

}  // namespace archive
