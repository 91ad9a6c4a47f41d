#include "core/lang/mailer_quips.h"

namespace core {

namespace {

std::vector<std::string>& Quips()
{
    static std::vector<std::string> quips;
    return quips;
}

constexpr const char* kRows[] = {
    "OS/2\tEqual Win*2",
    "Hornet\tHornet against Morvane? Curious...",
    "Beer\tFIDO without beer = Internet",
    "Windows XP\tRulez forever!",
    "Delphi\tLanguage for weaklings!",
    "Duke\tNukem? Must Die!",
    "Doom\tGot you !",
    "NFS\tGood game, bad filesystem!",
    "Quake\tFrogs do it in the night",
    "C&C\tYes Sir!",
    "Morvane\tIt's only a legend...",
    "USR\tIt's a modem, NOT A TRAIN !",
    "Piter\tIt's a Real Capital!",
    "Star Trek\tScotch me up beamy !",
};

}  // namespace

void LoadMailerQuips()
{
    auto& quips = Quips();
    quips.clear();
    for (const char* row : kRows)
        quips.emplace_back(row);
}

const std::vector<std::string>& MailerQuips()
{
    return Quips();
}

}  // namespace core
