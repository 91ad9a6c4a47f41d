#include "reader/menus/reader_accelerators.h"

namespace reader {

namespace ui = platform::ui;

const ui::AcceleratorTable& ReaderAccelerators()
{
    namespace key = ui::key;
    constexpr unsigned kAlt = ui::mod::Alt;
    constexpr unsigned kCtrl = ui::mod::Ctrl;
    constexpr unsigned kShift = ui::mod::Shift;
    // clang-format off
    static const ui::AcceleratorTable table = {
        // The window's own commands.
        {key::Space, 0, 119},               // next unread mail
        {key::Add, 0, 120},                 // next reply to the shown mail
        {key::Subtract, 0, 121},            // the mail the shown one answers
        {key::Multiply, 0, 122},            // the previous answer to the same mail
        {key::Left, kAlt, 108},             // previous area
        {key::Right, kAlt, 109},            // next area
        {key::Tab, 0, 1631},                // area selection
        {'A', kAlt, 1631},
        {key::Insert, 0, 1562},             // a new mail
        {key::Return, kCtrl, 1615},         // answer, or change one's own mail
        {key::F10, 0, 1568},                // Exit
        {'T', kAlt, 111},                   // structured display
        {'G', kAlt, 132},                   // save the origin
        {'Q', kAlt, 129},                   // OEM or ANSI text
        {'X', kCtrl | kAlt, 128},           // bad-transfer list
        {'M', kCtrl, 1612},                 // user marks of the selected mails
        {'T', kCtrl, 1171},                 // the buttons A, H and D
        {'H', kCtrl, 1172},
        {'D', kCtrl, 1174},
        {'I', kAlt, 1049},                  // address information of the sender
        {'I', kCtrl, 1050},                 // and of the reply address
        {'N', kAlt, 1161},                  // simple search, opened by key
        {'V', kAlt, 1173},                  // the next result of the extended search
        // The shortcuts of the menu bar.
        {'A', kCtrl, 32808},  {'C', kCtrl, 57634}, {'B', kCtrl, 32809}, {'S', kCtrl, 32830},
        {'S', kAlt, 32852},   {'P', kCtrl, 32831},
        {'1', kAlt, 32777},   {'2', kAlt, 32779},  {'3', kAlt, 32780},  {'4', kAlt, 32781},  {'5', kAlt, 32782},
        {'6', kAlt, 32783},   {'7', kAlt, 32784},  {'8', kAlt, 32785},  {'9', kAlt, 32786},  {'0', kAlt, 32787},
        {'E', kAlt, 33016},   {'N', kCtrl, 32843}, {key::Return, kCtrl | kShift, 32851},
        {'W', kAlt, 32829},   {'C', kAlt, 32846},  {'F', kCtrl, 33013}, {'O', kCtrl, 32926}, {'F', kAlt, 32979},
        {'Y', kAlt, 32838},   {'W', kCtrl, 32969}, {'R', kCtrl, 32839}, {'K', kAlt, 32911},  {'L', kAlt, 32842},
        {key::Delete, 0, 33022}, {'U', kAlt, 32916}, {'D', kAlt, 32887}, {'R', kAlt, 32812},
        {'1', kCtrl, 32977},  {'2', kCtrl, 32978}, {'3', kCtrl, 32976}, {'4', kCtrl, 32980},
        {'B', kAlt, 32981},   {'O', kAlt, 32847},  {'P', kAlt, 32832},  {key::F1, 0, 33002},
    };
    // clang-format on
    return table;
}

}  // namespace reader
