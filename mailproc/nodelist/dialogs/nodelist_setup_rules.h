#pragma once
// The lines the nodelist setup dialogs write: "nodelist.cfg" (description, list name, nodediff name, zone,
// pointlist flag), "teltrans.cfg" (a number prefix and its replacement) and "addnodes.cfg" (name, address,
// phone, description and three empty fields), each field TAB-separated.

#include <optional>
#include <string>
#include <string_view>

namespace mailproc {

struct NodelistCfgFields
{
    std::string description;
    std::string list_name;
    std::string diff_name;
    std::string zone;
    bool pointlist = false;
};

// "%s\t%s\t%s\t%s\t%d".
std::string FormatNodelistCfgLine(const NodelistCfgFields& fields);
NodelistCfgFields SplitNodelistCfgLine(std::string_view line);
// The "PL" column: "+" when field 4 begins with '1' or '+', else a blank.
std::string PointlistMark(std::string_view line);

// The line of a translation; nothing when the prefix or the replacement is empty.
std::optional<std::string> TelTransLine(std::string_view prefix, std::string_view replacement);

struct PrivateNodeFields
{
    std::string name;
    std::string address;
    std::string phone;
    std::string description;
};
// The four fields, then "\t\t\t".
std::string FormatPrivateNodeLine(const PrivateNodeFields& fields);
PrivateNodeFields SplitPrivateNodeLine(std::string_view line);

// A typed text as one field of a line: TABs, CRs and LFs become blanks, so that it cannot shift the fields.
std::string FieldText(std::string_view text);

}  // namespace mailproc
