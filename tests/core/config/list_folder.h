#pragma once
// A data directory for list-file tests: a fresh folder with its own "vesk.ini", whose BasePath is the folder
// itself or a folder below it.

#include <string>

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "tests/support/temp_dir.h"

namespace testlists {

class ListFolder
{
public:
    // base_sub: BasePath below the data directory ("" for the data directory itself).
    explicit ListFolder(const std::string& base_sub = "")
    {
        core::SetProfileFileName(m_dir / "vesk.ini");
        if (!base_sub.empty()) {
            std::filesystem::create_directories(m_dir.Path() / base_sub);
            core::ProfileWriteString(core::ProfileSection::Common, "BasePath", m_dir / base_sub, false);
        }
        core::LoadBasePaths(m_dir.Str());
    }

    std::string Data(const std::string& name) const { return m_dir / name; }
    std::string Base(const std::string& name) const { return core::BasePath() + "/" + name; }

private:
    testsupport::TempDir m_dir;
};

}  // namespace testlists
