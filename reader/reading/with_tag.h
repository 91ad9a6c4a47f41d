#pragma once
// The reader's texts about an area: a program text with the area's tag put in for its one "%s".

#include <string>
#include <string_view>

namespace reader {

inline std::string WithTag(std::string_view format, std::string_view tag)
{
    const auto at = format.find("%s");
    if (at == std::string_view::npos)
        return std::string(format);
    std::string text(format.substr(0, at));
    text.append(tag).append(format.substr(at + 2));
    return text;
}

}  // namespace reader
