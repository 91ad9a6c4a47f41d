#include "reader/prefs/preference_dialogs.h"

#include "core/logs/job_log.h"

namespace reader {

namespace {

constexpr int kCancel = 2;

}  // namespace

core::DialogRegistry& PreferenceDialogs()
{
    static core::DialogRegistry registry(core::kEventsLog, {
                                                               {kColourSetup, "Colour setup", kCancel},
                                                               {kSubjectAdjust, "Subject display adjustment", kCancel},
                                                               {kPrintSetup, "Print setup", kCancel},
                                                               {kCharConversion, "Character conversion", kCancel},
                                                               {kKludgeSetup, "Kludge display setup", kCancel},
                                                               {kMailViewSetup, "Mail view setup", kCancel},
                                                               {kCarbonCopySetup, "Carbon copy setup", kCancel},
                                                               {kMultimediaSetup, "Multimedia output setup", kCancel},
                                                               {kMultimediaElements, "Multimedia elements", kCancel},
                                                               {kFloatingBarSetup, "Floating toolbar setup", kCancel},
                                                               {kOtherSetup, "Other settings", kCancel},
                                                               {kAreaTraffic, "Area traffic", kCancel},
                                                               {kChooseScope, "Scope chooser", kScopeSelected},
                                                               {kFloatingToolbar, "Floating toolbar", 0},
                                                               {kFindCarbonOriginal, "Carbon copy original", 0},
                                                               {kMultimediaLine, "Multimedia display", 0},
                                                           });
    return registry;
}

}  // namespace reader
