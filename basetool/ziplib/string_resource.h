#pragma once
// Message tables kept as raw-data resources of the program, in the "STR0" layout (little-endian):
//
//   offset  size     content
//   0       4        "STR0"
//   4       4        entry count n
//   8       12 * n   entries sorted by ascending id: id (int32), offset of the text from the start (uint32),
//                    length of the text in UTF-16 units (uint32)
//   after            the texts, UTF-16LE, not terminated
//
// The resources are compiled into the program and found by module and name, as the loader below asks for them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "basetool/ziplib/runtime_errors.h"

namespace basetool::ziplib {

// A module that holds resources; the program itself is the main module.
using ModuleHandle = int;
constexpr ModuleHandle kMainModule = 0;
// Raw-data resources are of type 10.
constexpr int kRawDataResource = 10;

// The bytes of a resource of that type and name in the module; empty when it holds none.
std::span<const std::uint8_t> FindResource(ModuleHandle module, std::string_view name, int type);
// Adds a resource to a module (the program's tables register themselves; a test may add its own).
void RegisterResource(ModuleHandle module, std::string name, int type, std::span<const std::uint8_t> bytes);

// Raised by the table loader, with a message of the loader's own table.
class EQbsStringResourceError : public Exception
{
public:
    using Exception::Exception;
};

class TQbStringResource
{
public:
    TQbStringResource() = default;
    // Opens the table of that name at once.
    TQbStringResource(ModuleHandle module, std::string_view name);
    ~TQbStringResource() { Close(); }
    TQbStringResource(const TQbStringResource&) = delete;
    TQbStringResource& operator=(const TQbStringResource&) = delete;

    // Finds the table in the module (else in the main module) and checks its layout; failures raise
    // EQbsStringResourceError.
    void Open(ModuleHandle module, std::string_view name);
    void Close();
    bool IsOpen() const { return !m_data.empty(); }

    // The text of an id in the ANSI code page; empty when the table lacks the id (a missing id is never an error).
    std::string GetText(std::int32_t id) const;
    // The same into a caller's buffer of size bytes, NUL-terminated; a text that does not fit in size - 1 bytes
    // loses UTF-16 units from its end until it does.
    char* GetText(std::int32_t id, char* buffer, std::size_t size) const;

private:
    // The UTF-16 units of an id's text; false when the id is not in the table.
    bool FindText(std::int32_t id, std::u16string& units) const;

    std::span<const std::uint8_t> m_data;
};

}  // namespace basetool::ziplib
