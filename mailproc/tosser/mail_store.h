#pragma once
// Storing one mail read from a packet: its area (created on demand), the Latin-1 conversion, the folding of
// reply prefixes, the twit filter, carbon copies and the append to the message base.

#include <string>
#include <vector>

#include "mailproc/packets/packet_reader.h"
#include "mailproc/tosser/carbon_copies.h"
#include "mailproc/tosser/tosser_counters.h"
#include "mailproc/tosser/twit_filter.h"

namespace mailproc {

// What a run reads once at its start and carries from mail to mail.
struct TossContext
{
    std::vector<TwitRule> twit_rules;
    std::vector<CarbonRule> carbon_rules;
    std::vector<std::string> own_names;
    bool convert_latin = false;  // `ConvertLatin`
    bool filter_res = false;     // `FilterREs`
    bool ignore_errors = false;  // `IgnoreErrors`
    AreaCounts area_counts;
};

// Reads the settings, "twitfilt.cfg", "Carbons.cfg" and the own names.
TossContext LoadTossContext();

enum class StoreOutcome {
    Stored,   // in its area (and its copy where one was due)
    Dropped,  // caught by the twit filter
    Failed,   // the message base refused it ("E_APPMFAILED" was shown); the packet must stay
};

StoreOutcome StoreTossedMail(TossContext& context, PacketMail& mail, const std::string& packet_origin);

}  // namespace mailproc
