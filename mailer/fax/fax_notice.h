#pragma once
// After a received fax: the notice mail to the user in NETMAIL ("FAX-manager", stored as already sent), the
// user's hooks "faxin1" and "faxin2" in BasePath (an executable file, or the same name with ".sh"), run with the
// fax folder as their one argument, and the conversion of the pages into "pages.tif" (fax_tiff.h).

#include <functional>
#include <string>

#include "mailer/fax/fax_reception.h"
#include "mailer/fax/fax_tiff.h"

namespace mailer {

// The longest a hook may run; then it and its children are ended.
constexpr std::uint32_t kFaxHookTimeoutMs = 300000;

// `ConvertFaxToAwd` results.
constexpr int kFaxConversionFailed = 0;
constexpr int kFaxConverted = 1;
constexpr int kFaxConversionOff = 2;

// `ConvertFaxToAwd`: the page files ("PAGE*.FAX") of the page's folder into that folder's "pages.tif"; 1
// converted (mark is then "*" + folder + "pages.tif*", and unless keep_raw the page files are removed), 2 when
// conversion is switched off, 0 when no document could be written (the pages stay).
int ConvertFaxToAwd(const std::string& page_path, const FaxPageFormat& format, bool convert, bool keep_raw,
                    std::string& mark);

// The text of the notice in the UI language, without the conversion's lines and the closing line ends.
std::string FaxNoticeText(const FaxCall& call);
// The conversion's lines for its result and mark.
std::string FaxConversionText(int result, const std::string& mark);

// The path of the hook ("faxin1", "faxin2") in BasePath, empty when there is none.
std::string FaxHookPath(const std::string& name);

// `WriteFaxNotice`: the notice, the hooks and the conversion for the call; with no page the hooks and the
// conversion are skipped.
void WriteFaxNotice(const FaxCall& call);

// Called after the notice was written (the main window shows NETMAIL again when it shows it); none by default.
void SetFaxNoticeWrittenHook(std::function<void()> hook);

}  // namespace mailer
