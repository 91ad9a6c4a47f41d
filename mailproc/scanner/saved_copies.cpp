#include "mailproc/scanner/saved_copies.h"

#include "core/config/config_list.h"
#include "core/config/program_lists.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"

namespace mailproc {

SavedCopySwitches LoadSavedCopySwitches()
{
    core::CConfigList carbons;
    if (carbons.LoadList(core::kCarbonCopyFile, 0) != 1)
        return {};
    return {carbons.INT3 == 1, carbons.INT4 == 1};
}

std::string SavedCopyText(bool echomail, std::string_view area_tag, std::string_view text)
{
    if (!echomail)
        return std::string(text);
    std::string out = "CarbonCopy from area ";
    out += area_tag;
    out += "\rAREA:";
    out += area_tag;
    out += "\r";
    out += text;
    return out;
}

int StoreSavedCopy(bool echomail, const core::MailHeader& header, std::string_view text)
{
    int index = -1;
    if (core::DbGetAreaHandle(echomail ? kSavedEchomailArea : kSavedNetmailArea, index, true, nullptr) !=
        core::AREADB_OK)
        return -1;
    core::MailHeader copy = header;
    // A mail deleted once sent still leaves its copy: keeping it is what the copy is for.
    copy.status &= ~std::uint32_t{core::kMailDeleted};
    return core::DbAddMail(index, copy, text) == core::AREADB_OK ? index : -1;
}

}  // namespace mailproc
