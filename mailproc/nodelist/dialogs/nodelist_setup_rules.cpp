#include "mailproc/nodelist/dialogs/nodelist_setup_rules.h"

#include "core/config/tab_fields.h"

namespace mailproc {

namespace {

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

}  // namespace

std::string FieldText(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return out;
}

std::string FormatNodelistCfgLine(const NodelistCfgFields& f)
{
    return FieldText(f.description) + '\t' + FieldText(f.list_name) + '\t' + FieldText(f.diff_name) + '\t' +
           FieldText(f.zone) + '\t' + (f.pointlist ? "1" : "0");
}

NodelistCfgFields SplitNodelistCfgLine(std::string_view line)
{
    return {Field(line, 0), Field(line, 1), Field(line, 2), Field(line, 3), PointlistMark(line) == "+"};
}

std::string PointlistMark(std::string_view line)
{
    const std::string flag = Field(line, 4);
    return !flag.empty() && (flag.front() == '1' || flag.front() == '+') ? "+" : " ";
}

std::optional<std::string> TelTransLine(std::string_view prefix, std::string_view replacement)
{
    if (prefix.empty() || replacement.empty())
        return std::nullopt;
    return FieldText(prefix) + '\t' + FieldText(replacement);
}

std::string FormatPrivateNodeLine(const PrivateNodeFields& f)
{
    return FieldText(f.name) + '\t' + FieldText(f.address) + '\t' + FieldText(f.phone) + '\t' +
           FieldText(f.description) + "\t\t\t";
}

PrivateNodeFields SplitPrivateNodeLine(std::string_view line)
{
    return {Field(line, 0), Field(line, 1), Field(line, 2), Field(line, 3)};
}

}  // namespace mailproc
