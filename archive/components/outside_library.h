#pragma once
// Binding an outside archive library: each extractor keeps a table of the library's calls, filled with
// stand-ins that answer as a missing library does; the library is loaded by name (its own folder first,
// LoadArchiveDll) and takes the table's place only when every call is found.

#include <memory>
#include <string>

#include "archive/core/arc_file.h"
#include "platform/win/library.h"

namespace archive {

// Looks up one export into a call of the table.
class ExportLookup
{
public:
    explicit ExportLookup(const platform::win::SharedLibrary& module) : m_module(module) {}
    template <class Fn> bool operator()(const char* name, Fn& fn) const
    {
        void* f = m_module.Symbol(name);
        if (f)
            fn = reinterpret_cast<Fn>(f);
        return f != nullptr;
    }

private:
    const platform::win::SharedLibrary& m_module;
};

// Table needs members `module` (std::unique_ptr<platform::win::SharedLibrary>) and `loaded` (bool);
// resolve(table, lookup) fills its calls and tells whether all were found.
template <class Table, class Resolve> Table BindOutsideLibrary(const std::string& file_name, Resolve resolve)
{
    auto module = LoadArchiveDll(file_name);
    if (!module)
        return Table{};
    Table bound;
    if (!resolve(bound, ExportLookup(*module)))
        return Table{};
    bound.module = std::move(module);
    bound.loaded = true;
    return bound;
}

}  // namespace archive
