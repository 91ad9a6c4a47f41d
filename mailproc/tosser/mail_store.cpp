#include "mailproc/tosser/mail_store.h"

#include <ctime>

#include "core/config/config_list.h"
#include "core/config/program_lists.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "mailproc/tosser/reply_prefix.h"
#include "mailproc/tosser/tosser_services.h"
#include "platform/win/code_page.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

constexpr int kNetmailArea = 0;

void AnsiToOemField(core::FixedText<36>& field)
{
    field.Set(pw::AnsiToOem(field.Get()));
}

bool Append(TossContext& context, int area, const core::MailHeader& header, const std::string& text)
{
    if (context.batch.Add(area, header, text) == core::AREADB_OK)
        return true;
    (void)TosserMessage("E_APPMFAILED");
    return false;
}

}  // namespace

TossContext LoadTossContext()
{
    TossContext c;
    c.convert_latin = core::ProfileGetInt(core::ProfileSection::Common, "ConvertLatin", 0) != 0;
    c.filter_res = core::ProfileGetInt(core::ProfileSection::Common, "FilterREs", 0) != 0;
    c.ignore_errors = core::ProfileGetInt(core::ProfileSection::Tosser, "IgnoreErrors", 0) != 0;
    core::CConfigList twits;
    (void)twits.LoadList("twitfilt.cfg", 0);
    c.twit_rules = LoadTwitRules(twits);
    core::CConfigList carbons;
    (void)carbons.LoadList(core::kCarbonCopyFile, 0);
    c.carbon_rules = LoadCarbonRules(carbons);
    c.own_names = OwnNames();
    return c;
}

StoreOutcome StoreTossedMail(TossContext& context, PacketMail& mail, const std::string& packet_origin)
{
    TosserCounters& counters = TossCounters();
    core::MailHeader& h = mail.header;
    const bool echomail = !mail.area_tag.empty();

    // 1. The area: netmail to NETMAIL, echomail to its tag, created on demand.
    int area = kNetmailArea;
    bool area_found = !echomail;
    std::string area_tag = echomail ? mail.area_tag : "NETMAIL";
    if (echomail) {
        // A tag with a leading '#' names an area the user deleted (the next start drops it with its files), so
        // such mail is never filed under it: it goes where mail goes that no area can take.
        // A new area is added in memory: only the commit writes, so a full disk never sends mail here.
        if (!mail.area_tag.starts_with('#') &&
            context.batch.AreaHandle(mail.area_tag, area, packet_origin.c_str()) == core::AREADB_OK) {
            area_found = true;
        } else {
            (void)TosserMessage("E_DBGETAHANDLE", mail.area_tag);
            area = kNetmailArea;
        }
    }
    if (echomail)
        ++counters.echomails;
    else
        ++counters.netmails;
    context.pending_counts.Add(area);

    // 2. Latin-1 mail is converted when asked.
    if (mail.latin1 && context.convert_latin) {
        AnsiToOemField(h.to);
        AnsiToOemField(h.from);
        h.subject.Set(pw::AnsiToOem(h.subject.Get()));
        mail.text = pw::AnsiToOem(mail.text);
    }

    // 3. Reply prefixes.
    if (!context.filter_res)
        h.subject.Set(FoldReplySubject(h.subject.Get()));

    // 4. The twit filter.
    if (const auto hit = MatchTwit(context.twit_rules, area_tag, h.from.Get(), h.to.Get(), h.subject.Get())) {
        const std::string line = "Killing '" + hit->value + "' " + TwitFieldLabel(hit->field) + " in area " + area_tag;
        TosserWindowLine(line);
        TosserLogLine(line);
        ++counters.twit_mails;
        return StoreOutcome::Dropped;
    }

    // 5. Header completion; the message base sets the text fields and the creation time from the date text.
    h.record_size = static_cast<std::int32_t>(core::MailHeader::kSize);
    h.reception_time = static_cast<std::int32_t>(std::time(nullptr));

    // 6. Carbon copies of echomail.
    bool keep = true;
    if (echomail && area_found) {
        const CarbonDecision d = DecideCarbonCopy(context.carbon_rules, context.own_names, area_tag, h.to.Get(),
                                                  h.from.Get(), h.subject.Get(), mail.text);
        keep = d.keep_original;
        if (d.copy_area) {
            int copy_area = -1;
            if (context.batch.AreaHandle(*d.copy_area, copy_area, nullptr) != core::AREADB_OK) {
                (void)TosserMessage("E_DBGETAHANDLE", *d.copy_area);
                keep = true;  // a mail to be moved stays in its own area rather than nowhere
            } else {
                (void)core::DbSetAreaLocal(copy_area);
                const std::string note = "CarbonCopy from area " + area_tag;
                if (!Append(context, copy_area, h,
                            pw::AnsiToOem("CarbonCopy from area ") + area_tag + "\r" + mail.text))
                    return StoreOutcome::Failed;
                TosserWindowLine(note);
                ++counters.carbon_copies;
            }
        }
    }

    // 7. The mail itself, unless the rule moved it.
    if (keep && !Append(context, area, h, mail.text))
        return StoreOutcome::Failed;
    return StoreOutcome::Stored;
}

}  // namespace mailproc
