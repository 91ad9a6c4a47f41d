#include "mailer/bbs/bbs_console_window.h"

#include "platform/ui/input.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/text_grid.h"
#include "platform/ui/ui_thread.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace ui = platform::ui;

const ui::TemplateRegistration kRegistration{&CBbsConsoleWnd::Template};

constexpr int kFontPixels = 16;

// PC scan codes of the letters A to Z.
constexpr int kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

int ScanOf(int key)
{
    if (key >= 'A' && key <= 'Z')
        return kLetterScan[key - 'A'];
    switch (key) {
    case ui::key::Up: return kScanUp;
    case ui::key::Down: return kScanDown;
    case ui::key::Left: return 0x4B;
    case ui::key::Right: return 0x4D;
    case ui::key::Return: return 0x1C;
    case ui::key::Escape: return 0x01;
    case ui::key::Back: return 0x0E;
    case ui::key::Tab: return 0x0F;
    case ui::key::Space: return 0x39;
    default: return 0;
    }
}

}  // namespace

struct CBbsConsoleWnd::Link
{
    std::mutex lock;
    CBbsConsoleWnd* window = nullptr;
    bool queued = false;  // a repaint waits on the user-interface thread
};

ConsoleKey ConsoleKeyOfEvent(const ui::KeyEvent& event)
{
    ConsoleKey key;
    key.alt = (event.mods & ui::mod::Alt) != 0;
    key.scan = ScanOf(event.key);
    if (event.text > 0)
        key.ch = platform::win::AnsiToOemByte(static_cast<std::uint8_t>(event.text));
    else if (key.alt && event.key >= 'A' && event.key <= 'Z')
        key.ch = static_cast<std::uint8_t>(event.key - 'A' + 'a');
    if (key.scan == 0 && key.ch != 0)
        key.scan = 0x39;  // a key that types a character is a key press, whatever its code
    return key;
}

CBbsConsoleWnd::CBbsConsoleWnd(BbsConsole& console)
    : Dialog(Template()), m_console(console), m_link(std::make_shared<Link>()), m_font(ui::TextGridFont(kFontPixels))
{
    m_link->window = this;
    SetDrawItem(kGrid, [this](ui::Painter& painter, const ui::DrawItemInfo&) {
        std::vector<ui::TextGridCell> cells;
        const std::vector<ConsoleCell> console_cells = m_console.Cells();
        cells.reserve(console_cells.size());
        for (const ConsoleCell& c : console_cells)
            cells.push_back({c.ch, static_cast<std::uint8_t>(c.attribute & 0x7F)});
        int column = 0, row = 0;
        m_console.GetCursor(column, row);
        ui::PaintTextGrid(painter, m_font, m_cell, cells, kConsoleColumns, ui::Point{column, row});
    });
}

CBbsConsoleWnd::~CBbsConsoleWnd()
{
    m_console.SetChangeHook(nullptr);
    std::lock_guard guard(m_link->lock);
    m_link->window = nullptr;
}

bool CBbsConsoleWnd::OnInitDialog()
{
    m_cell = ui::TextGridCellSize(m_font);
    const int width = m_cell.width * kConsoleColumns, height = m_cell.height * kConsoleRows;
    MoveControl(kGrid, {0, 0, width, height});
    const ui::Rect frame = WindowRect(), client = ClientRect();
    MoveWindow({frame.left, frame.top, frame.left + frame.Width() - client.Width() + width,
                frame.top + frame.Height() - client.Height() + height});
    SetCaption(platform::win::OemToAnsi(m_console.Title()));
    // Every change of the console asks for one repaint; changes that come while it waits share it.
    std::weak_ptr<Link> weak = m_link;
    m_console.SetChangeHook([weak] {
        const std::shared_ptr<Link> link = weak.lock();
        if (!link)
            return;
        {
            std::lock_guard guard(link->lock);
            if (link->queued || link->window == nullptr)
                return;
            link->queued = true;
        }
        ui::PostToUiThread([link] {
            CBbsConsoleWnd* window = nullptr;
            {
                std::lock_guard guard(link->lock);
                link->queued = false;
                window = link->window;
            }
            if (window)
                window->Refresh();
        });
    });
    return true;
}

void CBbsConsoleWnd::Refresh()
{
    const std::string caption = platform::win::OemToAnsi(m_console.Title());
    if (caption != Caption())
        SetCaption(caption);
    Invalidate(kGrid);
}

bool CBbsConsoleWnd::PreTranslateKey(const ui::KeyEvent& event)
{
    if (!event.down)
        return true;
    const ConsoleKey key = ConsoleKeyOfEvent(event);
    if (key.scan != 0)
        m_console.PushKey(key);
    return true;
}

void CBbsConsoleWnd::OnClose()
{
    m_console.Close();
}

void CBbsConsoleWnd::OnCancel()
{
    // Escape is a key for the session, never the end of the window.
}

void CBbsConsoleWnd::OnDestroy()
{
    m_console.SetChangeHook(nullptr);
    std::lock_guard guard(m_link->lock);
    m_link->window = nullptr;
}

}  // namespace mailer
