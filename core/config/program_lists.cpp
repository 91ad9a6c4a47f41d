#include "core/config/program_lists.h"

namespace core {

CConfigList& CharConversionList()
{
    static CConfigList list;
    return list;
}

CConfigList& PhoneTranslationList()
{
    static CConfigList list;
    return list;
}

CConfigList& GatewayTemplateList()
{
    static CConfigList list;
    return list;
}

CConfigList& TypingReplacementList()
{
    static CConfigList list;
    return list;
}

}  // namespace core
