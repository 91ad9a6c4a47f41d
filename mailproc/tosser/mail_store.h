#pragma once
// Storing one mail read from a packet: its area (created on demand), the Latin-1 conversion, the folding of
// reply prefixes, the twit filter, carbon copies and the append to the message base.

#include <string>
#include <vector>

#include "core/msgbase/mail_batch.h"
#include "mailproc/packets/packet_reader.h"
#include "mailproc/tosser/carbon_copies.h"
#include "mailproc/tosser/toss_record.h"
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
    AreaCounts area_counts;      // mails that are in the message base
    AreaCounts pending_counts;   // mails of the batch not yet committed

    // The mails go to the message base in batches (toss_packet.h, CommitTossed).
    core::MailBatch batch;
    // The packets the batch holds mails of, and those of earlier runs that are not done with; the record of
    // every commit.
    std::vector<PacketProgress> record;
    std::vector<std::string> to_delete;  // complete packets of the batch, deleted once it is committed
    bool failed = false;                 // a write to the message base failed: the run ends
};

// Reads the settings, "twitfilt.cfg", "Carbons.cfg" and the own names.
TossContext LoadTossContext();

enum class StoreOutcome {
    Stored,   // in the batch for its area (and its copy where one was due)
    Dropped,  // caught by the twit filter
    Failed,   // the batch could not take it ("E_APPMFAILED" was shown); the packet must stay
};

StoreOutcome StoreTossedMail(TossContext& context, PacketMail& mail, const std::string& packet_origin);

}  // namespace mailproc
