#include "mailer/transfer/transfer_texts.h"

#include "core/lang/ui_language.h"
#include "mailer/transfer/text_format.h"

namespace mailer {

std::string FormatSizeText(std::uint64_t size)
{
    constexpr std::uint64_t kKb = 1024;
    constexpr std::uint64_t kMb = 1024 * 1024;
    if (size <= kKb)
        return TextF("%d %s ", static_cast<int>(size), core::LangText2("byte", "байт").c_str());
    if (size <= kMb)
        return TextF("%6.1f %s ", static_cast<double>(size) / kKb, core::LangText2("Kb", "Кб").c_str());
    return TextF("%6.1f %s ", static_cast<double>(size) / kMb, core::LangText2("Mb", "Мб").c_str());
}

std::string ZModemStatusText(int status)
{
    switch (status) {
    case -9999: return "ZModem TIMEOUT";
    case -9998: return "ZModem CANCELED";
    case -9997: return "ZModem BAD LINE STATUS";
    case -9996: return "ZModem GOT CANCELED";
    case -9995: return "ZModem ERROR NO HEADER";
    case -9994: return "ZModem ERROR BAD STRUCTURE";
    default: return "OK";
    }
}

std::string ZModemExitText(int code)
{
    switch (code) {
    case kZModemIoError: return "ZModem I/O error";
    case kZModemRemoteAbort: return "ZModem ABORT initiated by remote";
    case kZModemLocalAbort: return "ZModem user abort";
    default: return "OK";
    }
}

}  // namespace mailer
