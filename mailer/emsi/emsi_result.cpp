#include "mailer/emsi/emsi_result.h"

namespace mailer {

const char* EmsiResultName(EmsiResult result)
{
    switch (result) {
    case EmsiResult::Complete: return "complete";
    case EmsiResult::NoResponse: return "no response";
    case EmsiResult::Timeout: return "time-out";
    case EmsiResult::TooManyNaks: return "too many NAKs";
    case EmsiResult::Refused: return "refused";
    case EmsiResult::Aborted: return "aborted";
    case EmsiResult::HumanCaller: return "human caller";
    }
    return "?";
}

}  // namespace mailer
