#pragma once
// A station of its own for a fuzz entry that touches the station's files: a folder with the vesk.ini given,
// made the profile and the base paths; the folder goes when the program ends.

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"

namespace fuzzdriver {

struct FuzzStation
{
    FuzzStation(const std::string& name, const std::string& ini)
        : dir((std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string())
    {
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/vesk.ini") << ini;
        core::SetProfileFileName(dir + "/vesk.ini");
        core::LoadBasePaths(dir);
    }
    ~FuzzStation()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    FuzzStation(const FuzzStation&) = delete;
    FuzzStation& operator=(const FuzzStation&) = delete;
    const std::string dir;
};

}  // namespace fuzzdriver
