#pragma once
// What the address book hands back to the editor when it ends with OK: the picked entry (name, address and
// comment with its options), or a group chosen from the recipient lists. UI thread only.

#include <string>

namespace reader {

struct AddressBookExchange
{
    bool picked = false;
    std::string name;
    std::string address;
    std::string options;
    std::string group;            // not empty: a recipient group was chosen
    bool double_clicked = false;  // picked by a double click: the options replace what the editor fixed
};

AddressBookExchange& AddressBookResult();

}  // namespace reader
