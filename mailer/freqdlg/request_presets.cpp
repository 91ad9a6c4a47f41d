#include "mailer/freqdlg/request_presets.h"

namespace mailer {

FileRequestPresets& RequestPresets()
{
    static FileRequestPresets presets;
    return presets;
}

}  // namespace mailer
