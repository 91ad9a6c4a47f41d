#pragma once
// Decoding UU-encoded attachments that the reader gathered from the mails of a multipart posting: the
// process-wide list of collected lines, and the collection file "vksmulti.uue". The line decoder itself belongs
// to the reader, which installs a maker of its decoders at start-up; until then nothing is decoded.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The answers of a line decoder.
constexpr int kUuGoOn = 0;
constexpr int kUuFailed = 1;     // the output file could not be created or written, or "end" is missing
constexpr int kUuFinished = 2;   // the encoded file is decoded whole
constexpr int kUuCancelled = 3;  // the user did not choose a file

class UuLineDecoder
{
public:
    virtual ~UuLineDecoder() = default;
    // One line without its line end; one of the answers above.
    virtual int DecodeLine(std::string_view line) = 0;
    // Ends the output file and starts over.
    virtual void Reset() = 0;
};

using UuDecoderMaker = std::function<std::unique_ptr<UuLineDecoder>()>;
void SetUuDecoderMaker(UuDecoderMaker maker);
// A fresh decoder of the installed maker; null while none is installed.
std::unique_ptr<UuLineDecoder> MakeUuDecoder();
// How a decode ended, for the user: the notice "Done" for 400 ms (kUuFinished), "E_INCDECD" (kUuFailed),
// nothing (kUuCancelled), "E_UUEINCOMPLETE" when the lines ran out first (kUuGoOn).
void ShowUuDecodeEnd(int answer);

constexpr const char* kMultipartUueName = "vksmulti.uue";
constexpr std::size_t kCollectedLineLength = 999;   // characters of a collected line that are decoded
constexpr std::size_t kMultipartLineLength = 2998;  // characters of a line of the collection file

// The collected lines; any thread may add while another decodes.
void AddCollectedUuLine(std::string_view line);
void ClearCollectedUuLines();
std::vector<std::string> CollectedUuLines();

// The reader's multipart collection: while it is on, the text of every mail the reader shows is appended to
// the collection file. The reader's commands to begin and end a multiple selection switch it (UI thread).
void SetMultipartCollecting(bool on);
bool MultipartCollecting();
// Appends a mail text to the collection file with every CR turned into an LF and one LF added; the file is
// created when missing. false when it cannot be written.
bool AppendToMultipartFile(std::string_view text, std::string_view path = kMultipartUueName);
// What showing a mail does while the collection is on: appends its text to the collection file and says "Mail
// proceeded", or "E_COSSF" with the file's name when it cannot be written. Nothing while it is off.
void CollectShownMail(std::string_view text);

// Decodes the collected lines into a file the user chooses. The end is shown as for the collection file.
void UUDecodeCollection();
// Decodes the collection file (in the data folder, the current folder) into a file the user chooses: "E_CANFUTFP"
// when it is missing; then the notice "Done" for 400 ms, "E_INCDECD" on an error, "E_UUEINCOMPLETE" when the
// lines end before the encoded file does, nothing when the user cancelled.
void DecodeMultipartUue(std::string_view path = kMultipartUueName);

}  // namespace core
