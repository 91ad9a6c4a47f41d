#pragma once
// Our own shared libraries, loaded by file name at run time and their exports looked up by name.

#include <string>
#include <string_view>

namespace platform::win {

class SharedLibrary
{
public:
    SharedLibrary() = default;
    ~SharedLibrary() { Free(); }
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // A name with a separator is a path; a bare file name ("libtrelbox.so") is looked for beside the program
    // first (unless beside_program is false), then where the system looks. false when it does not load
    // (LastError says why).
    [[nodiscard]] bool Load(std::string_view file_name, bool beside_program = true);
    bool IsLoaded() const { return m_handle != nullptr; }
    // The export's address, or nullptr when the library is not loaded or has no such export.
    void* Symbol(const char* name) const;
    void Free();
    const std::string& LastError() const { return m_error; }

private:
    void* m_handle = nullptr;
    std::string m_error;
};

// The folder of the loaded program or shared library that holds the address ("" when none does).
std::string ModuleDirectory(const void* address);

}  // namespace platform::win
