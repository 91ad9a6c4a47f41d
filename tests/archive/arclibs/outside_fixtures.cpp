#include "tests/archive/arclibs/outside_fixtures.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>

#include "archive/core/arc_error.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace outsidetest {

RunResult RunExtractor(archive::TUnBase& x, const std::string& archive, const std::string& dest,
                       const VolumeAnswers* answers, archive::TArcStream* stream)
{
    using archive::TZipCommon;
    RunResult r;
    VolumeAnswers left = answers ? *answers : VolumeAnswers{};
    x.OnError = [&](TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t code) {
        r.errors.push_back(code);
    };
    x.OnEnd = [&](TZipCommon*, const std::string&, bool pass) { ++(pass ? r.passed : r.failed); };
    x.OnBegin = nullptr;
    x.OnFileExists = [](TZipCommon*, const std::string&, std::string&, archive::TOverwriteMode& mode) {
        mode = archive::TOverwriteMode::omOverwrite;
    };
    x.OnGetPassword = [](TZipCommon*, const std::string&, std::string& password, bool& again) {
        password.clear();
        again = true;
    };
    x.OnNextVolume = nullptr;
    if (answers) {
        x.OnNextVolume = [&](TZipCommon*, std::string& name, const std::string&, bool, bool& cancel) {
            r.volumes_asked.push_back(name);
            cancel = left.empty() || left.front().empty();
            if (!cancel)
                name = left.front();
            if (!left.empty())
                left.erase(left.begin());
        };
    }
    x.RestoreFileAttr = false;
    x.OverwriteMode = archive::TOverwriteMode::omOverwrite;
    x.SetArchiveFile(archive);
    x.SetExtractDir(dest);
    x.SetFileSpec({"*.*"});
    try {
        if (stream)
            (void)x.ExtractToStream(*stream);
        else
            (void)x.Extract();
    } catch (const archive::E_RAISE& e) {
        r.errors.push_back(e.ECode());
    }
    x.OnNextVolume = nullptr;
    return r;
}

std::map<std::string, std::vector<std::uint8_t>> TreeOf(const std::string& dir)
{
    std::map<std::string, std::vector<std::uint8_t>> tree;
    if (!fs::exists(dir))
        return tree;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        // Lexically: a link must keep its own name, not be followed to its target's.
        const std::string rel = e.path().lexically_relative(dir).generic_string();
        if (e.is_symlink()) {
            const std::string target = fs::read_symlink(e.path()).string();
            tree[rel] = std::vector<std::uint8_t>(target.begin(), target.end());
        } else if (e.is_regular_file()) {
            tree[rel] = testsupport::ReadFileBytes(e.path().string());
        }
    }
    return tree;
}

std::string CompareWithLinksAsText(const std::string& ours, const std::string& theirs)
{
    const auto a = TreeOf(ours);
    const auto b = TreeOf(theirs);
    std::string diff;
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        if (it == b.end())
            diff += "only ours: " + name + "\n";
        else if (it->second != bytes)
            diff += "differs: " + name + "\n";
    }
    for (const auto& [name, bytes] : b) {
        if (!a.count(name))
            diff += "only theirs: " + name + "\n";
    }
    return diff;
}

archivetest::UnPackFn LoadLoneUnPack(const std::string& folder)
{
    const fs::path built = fs::read_symlink("/proc/self/exe").parent_path() / "libtrelbox.so";
    const fs::path copy = fs::path(folder) / "libtrelbox.so";
    fs::create_directories(folder);
    fs::copy_file(built, copy, fs::copy_options::overwrite_existing);
    // A file of its own (not the one already loaded), so the copy is a library instance of its own.
    void* lib = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
        ADD_FAILURE() << "cannot load " << copy << ": " << dlerror();
        return nullptr;
    }
    auto fn = reinterpret_cast<archivetest::UnPackFn>(dlsym(lib, "UnPack"));
    if (fn == nullptr)
        ADD_FAILURE() << "UnPack is not exported";
    return fn;
}

}  // namespace outsidetest
