#pragma once
// The tests of our archive libraries load them from the build the way the archive library does: by file
// name, their exports looked up by name.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace arclibtest {

class LoadedLibrary
{
public:
    explicit LoadedLibrary(const std::string& file_name)
        : m_handle(::dlopen((testsupport::BinaryDir() + "/bin/" + file_name).c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        EXPECT_NE(m_handle, nullptr) << ::dlerror();
    }
    ~LoadedLibrary()
    {
        if (m_handle)
            ::dlclose(m_handle);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    template <class Fn> Fn Get(const char* name) const
    {
        void* f = m_handle ? ::dlsym(m_handle, name) : nullptr;
        EXPECT_NE(f, nullptr) << name;
        return reinterpret_cast<Fn>(f);
    }

private:
    void* m_handle;
};

}  // namespace arclibtest
