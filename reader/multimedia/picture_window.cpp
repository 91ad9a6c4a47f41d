#include "reader/multimedia/picture_window.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/catalog/show_message.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/sound/sound_events.h"
#include "platform/ui/painter.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/text_file.h"
#include "reader/multimedia/dib.h"
#include "reader/multimedia/multimedia_cfg_dlg.h"
#include "reader/multimedia/multimedia_select_dlg.h"
#include "reader/multimedia/multimedia_settings.h"
#include "reader/prefs/preference_dialogs.h"

namespace reader {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;

constexpr std::size_t kFileHeader = 14;
// The largest bitmap file that can be valid: headers, masks and table, and 16384 x 16384 pixels of 32 bits.
constexpr std::size_t kMaxBitmapFile = kFileHeader + 40 + 12 + 1024 + std::size_t{16384} * 16384 * 4;
// Lines of the index files are read in pieces of this many characters.
constexpr std::size_t kIndexLine = 298;
constexpr std::size_t kMaxCaption = 99;

const ui::TemplateRegistration kRegistration{&CPictureWnd::Template, {}};

// The station's output: the sound layer, the picture window and the catalog's warning.
class StationOutput : public MultimediaOutput
{
public:
    bool FileExists(const std::string& path) override { return pw::IsFile(path); }
    void PlaySound(const std::string& path) override { core::PlaySoundFile(path); }
    void ShowPicture(const std::string& path) override
    {
        if (CPictureWnd* window = ThePictureWindow().Window())
            (void)window->ShowPicture(path);
    }
    void ReportMissing(const std::string& path) override { (void)core::ShowMessage("W_CNFMMXF", path); }
};

}  // namespace

const ui::DialogTemplate& CPictureWnd::Template()
{
    static const ui::DialogTemplate t{kTemplateId, "", kDialogKey, {0, 0, 100, 60}, {}};
    return t;
}

CPictureWnd::CPictureWnd() : Dialog(Template()) {}

int CPictureWnd::ShowPicture(const std::string& path)
{
    if (HasWindow() && IsWindowVisible())
        SavePosition();
    m_picture.reset();
    std::string bytes;
    if (pw::ReadWholeFile(path, bytes, kMaxBitmapFile) != pw::FileError::None)
        return 0;
    const std::optional<Dib> dib = Dib::FromFile(bytes);
    if (!dib)
        return 0;
    m_picture = dib->Pixels();
    if (HasWindow()) {
        Place();
        SetCaption(PictureCaption(path));
        ShowWindow(true);
        Invalidate();
    }
    return 1;
}

void CPictureWnd::HidePicture()
{
    if (HasWindow() && IsWindowVisible()) {
        SavePosition();
        ShowWindow(false);
    }
    m_picture.reset();
}

ui::Size CPictureWnd::ShownSize() const
{
    if (!m_picture)
        return {};
    const double scale = PictureScale(CurrentMultimedia().bmp_size);
    return {static_cast<int>(m_picture->width * scale), static_cast<int>(m_picture->height * scale)};
}

void CPictureWnd::Place()
{
    const ui::Rect frame = WindowRect();
    const ui::Rect client = ClientRect();
    const int frame_width = frame.Width() - client.Width();
    const int frame_height = frame.Height() - client.Height();
    int right = frame.right;
    int top = frame.top;
    if (!m_placed) {
        // At the first showing: where it was left in an earlier run, when that lies over the main window.
        const ui::Rect owner = Parent() ? Parent()->WindowRect() : frame;
        right = owner.right;
        top = owner.top;
        const int x = core::ProfileGetInt(core::ProfileSection::Picture, "Xpos", right);
        const int y = core::ProfileGetInt(core::ProfileSection::Picture, "Ypos", top);
        if (x >= owner.left && x <= owner.right)
            right = x;
        if (y >= owner.top && y <= owner.bottom)
            top = y;
        m_placed = true;
    }
    const ui::Size size = ShownSize();
    const int width = size.width + frame_width;
    MoveWindow({right - width, top, right, top + frame_height + size.height});
}

void CPictureWnd::Replace()
{
    if (!HasWindow())
        return;
    Place();
    Invalidate();
}

void CPictureWnd::SavePosition()
{
    if (!m_placed || !HasWindow())
        return;
    const ui::Rect frame = WindowRect();
    const ui::Rect client = ClientRect();
    const int client_left = frame.right - client.Width();
    core::ProfileWriteInt(core::ProfileSection::Picture, "Xpos", client_left + ShownSize().width - 2, false);
    core::ProfileWriteInt(core::ProfileSection::Picture, "Ypos", frame.top, false);
}

std::string CPictureWnd::PictureCaption(const std::string& path)
{
    const std::string_view name = pw::PathLeaf(path);
    const std::string_view folder = pw::PathFolder(path);
    if (folder.empty())
        return {};
    const std::size_t dot = name.find('.');
    const std::string number(name.substr(0, dot));
    if (number.empty() || number.size() > 8 || number.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return {};
    char index[32];
    std::snprintf(index, sizeof index, "VMMP%04lx.inf", std::stoul(number, nullptr, 16) / 256);
    pw::TextReader reader;
    if (reader.Open(pw::JoinPath(folder, index)) != pw::FileError::None)
        return {};
    std::string line;
    while (reader.ReadLine(line, kIndexLine)) {
        if (line.size() < name.size() || !pw::EqualsNoCaseAnsi(std::string_view(line).substr(0, name.size()), name))
            continue;
        const std::vector<std::string> fields = IndexLineParts(line);
        if (fields.size() < 2)
            return {};
        return pw::OemToAnsi(std::string_view(fields[1]).substr(0, kMaxCaption));
    }
    return {};
}

void CPictureWnd::OnPaint(ui::Painter& painter)
{
    if (!m_picture)
        return;
    const ui::Size size = ShownSize();
    if (size.width == m_picture->width && size.height == m_picture->height)
        painter.DrawImage(*m_picture, 0, 0);
    else
        painter.DrawImage(StretchImage(*m_picture, size), 0, 0);
}

bool CPictureWnd::PreTranslateMouse(const ui::MouseEvent& event)
{
    if (event.button == ui::MouseButton::Right && event.down) {
        HidePicture();
        return true;
    }
    return Dialog::PreTranslateMouse(event);
}

void PictureWindow::Create(ui::Dialog* owner)
{
    LoadMultimediaSettings();
    if (!m_window)
        m_window = std::make_unique<CPictureWnd>();
    if (!m_window->HasWindow())
        (void)m_window->Dialog::Create(owner);
}

void PictureWindow::SaveWindowPos()
{
    if (m_window)
        m_window->SavePosition();
}

PictureWindow& ThePictureWindow()
{
    static PictureWindow window;
    return window;
}

void TriggerMultimedia(std::string_view text, MultimediaTrigger trigger, bool ctrl_held)
{
    StationOutput output;
    WalkMultimediaMarkers(text, trigger, ctrl_held, CurrentMultimedia().switches, ShownMultimedia(),
                          core::MultimedPath(), output);
}

void InstallMultimedia()
{
    PreferenceDialogs().Register(kMultimediaSetup, [](const core::DialogCall&) {
        CMultimediaCfgDlg dialog;
        return dialog.DoModal();
    });
    // DialogCall::number 1: from the reader's menu, browsing only. After OK the marker is MultimediaSelection().
    PreferenceDialogs().Register(kMultimediaElements, [](const core::DialogCall& call) {
        CMultimediaSelectDlg dialog(call.number == 1);
        return dialog.DoModal();
    });
    PreferenceDialogs().Register(kMultimediaMailShown, [](const core::DialogCall& call) {
        ResetShownMultimedia();
        const std::string text = call.texts.empty() ? std::string() : call.texts[0];
        TriggerMultimedia(text, MultimediaTrigger::MailShown, (call.number & ui::mod::Ctrl) != 0);
        return 0;
    });
    PreferenceDialogs().Register(kMultimediaLineDrawn, [](const core::DialogCall& call) {
        const std::string text = call.texts.empty() ? std::string() : call.texts[0];
        TriggerMultimedia(text, MultimediaTrigger::LineDrawn, false);
        return 0;
    });
    // A double-clicked text line: number carries the key modifiers held.
    PreferenceDialogs().Register(kMultimediaLine, [](const core::DialogCall& call) {
        const std::string text = call.texts.empty() ? std::string() : call.texts[0];
        TriggerMultimedia(text, MultimediaTrigger::DoubleClick, (call.number & ui::mod::Ctrl) != 0);
        return 0;
    });
}

}  // namespace reader
