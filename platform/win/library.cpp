#include "platform/win/library.h"

#include <dlfcn.h>

#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace platform::win {

bool SharedLibrary::Load(std::string_view file_name, bool beside_program)
{
    Free();
    m_error.clear();
    std::string candidates[2];
    if (file_name.find_first_of("\\/") != std::string_view::npos) {
        candidates[0] = SystemPath(file_name);
    } else {
        if (beside_program)
            candidates[0] = SystemPath(JoinPath(ProgramDirectory(), file_name));
        candidates[1] = ToSystemText(file_name);
    }
    for (const auto& c : candidates) {
        if (c.empty())
            continue;
        m_handle = ::dlopen(c.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_handle)
            return true;
        if (const char* e = ::dlerror())
            m_error = e;
    }
    return false;
}

void* SharedLibrary::Symbol(const char* name) const
{
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}

std::string ModuleDirectory(const void* address)
{
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    const std::string file = info.dli_fname;
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

void SharedLibrary::Free()
{
    if (m_handle)
        ::dlclose(m_handle);
    m_handle = nullptr;
}

}  // namespace platform::win
