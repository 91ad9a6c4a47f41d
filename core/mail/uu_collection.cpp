#include "core/mail/uu_collection.h"

#include <atomic>
#include <mutex>

#include "core/catalog/show_message.h"
#include "core/dialogs/notices.h"
#include "platform/win/text_file.h"

namespace core {

namespace {

constexpr int kDoneNoticeMs = 400;
constexpr int kProceededNoticeMs = 400;

std::atomic<bool> g_collecting{false};
std::mutex g_lock;  // the maker and the collected lines
UuDecoderMaker g_maker;
std::vector<std::string> g_lines;

}  // namespace

std::unique_ptr<UuLineDecoder> MakeUuDecoder()
{
    UuDecoderMaker maker;
    {
        const std::lock_guard lock(g_lock);
        maker = g_maker;
    }
    return maker ? maker() : nullptr;
}

namespace {

// Feeds lines until the decoder has an answer other than "go on"; kUuGoOn when the lines ran out first. A
// decoder that is finished or cancelled answers 2 to every later line, so feeding stops at the first answer:
// going on would turn a cancel or an error into "Done".
template <class NextLine> int Feed(UuLineDecoder& decoder, NextLine&& next_line)
{
    std::string line;
    while (next_line(line)) {
        if (const int answer = decoder.DecodeLine(line); answer != kUuGoOn)
            return answer;
    }
    return kUuGoOn;
}

}  // namespace

void ShowUuDecodeEnd(int answer)
{
    switch (answer) {
    case kUuFinished: ShowNotice2("Done", "Выполнено", kDoneNoticeMs); break;
    case kUuFailed: (void)ShowMessage("E_INCDECD"); break;
    case kUuCancelled: break;
    default: (void)ShowMessage("E_UUEINCOMPLETE"); break;
    }
}

void SetUuDecoderMaker(UuDecoderMaker maker)
{
    const std::lock_guard lock(g_lock);
    g_maker = std::move(maker);
}

void AddCollectedUuLine(std::string_view line)
{
    const std::lock_guard lock(g_lock);
    g_lines.emplace_back(line);
}

void ClearCollectedUuLines()
{
    const std::lock_guard lock(g_lock);
    g_lines.clear();
}

std::vector<std::string> CollectedUuLines()
{
    const std::lock_guard lock(g_lock);
    return g_lines;
}

void SetMultipartCollecting(bool on)
{
    g_collecting = on;
}

bool MultipartCollecting()
{
    return g_collecting.load();
}

bool AppendToMultipartFile(std::string_view text, std::string_view path)
{
    std::string lines(text);
    for (char& c : lines) {
        if (c == '\r')
            c = '\n';
    }
    lines += '\n';
    return platform::win::AppendText(path, lines) == platform::win::FileError::None;
}

void CollectShownMail(std::string_view text)
{
    if (!MultipartCollecting())
        return;
    if (AppendToMultipartFile(text))
        ShowNotice("Mail proceeded", kProceededNoticeMs);
    else
        (void)ShowMessage("E_COSSF", kMultipartUueName);
}

void UUDecodeCollection()
{
    const std::unique_ptr<UuLineDecoder> decoder = MakeUuDecoder();
    if (!decoder)
        return;
    const std::vector<std::string> lines = CollectedUuLines();
    std::size_t next = 0;
    const int answer = Feed(*decoder, [&](std::string& line) {
        if (next == lines.size())
            return false;
        line = lines[next++].substr(0, kCollectedLineLength);
        return true;
    });
    ShowUuDecodeEnd(answer);
    decoder->Reset();
}

void DecodeMultipartUue(std::string_view path)
{
    platform::win::TextReader file;
    if (file.Open(path) != platform::win::FileError::None) {
        (void)ShowMessage("E_CANFUTFP", path);
        return;
    }
    const std::unique_ptr<UuLineDecoder> decoder = MakeUuDecoder();
    if (!decoder)
        return;
    const int answer = Feed(*decoder, [&](std::string& line) { return file.ReadLine(line, kMultipartLineLength); });
    ShowUuDecodeEnd(answer);
    decoder->Reset();
}

}  // namespace core
