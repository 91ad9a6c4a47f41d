#pragma once
// Helpers of the ZIP library's tests: a zip kit on a folder of files, and archives made by the real programs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "basetool/ziplib/zip_kit.h"
#include "tests/archive/compress/zip_peers.h"

namespace ziplibtest {

using archive_test::Bytes;
using archive_test::Files;

// A zip kit whose entries keep their paths below the base folder (no path stripping), recursing into folders.
void SetUpKit(basetool::ziplib::TQbZipKit& kit, const std::string& base);
// Writes the files below base and archives all of them with the kit's settings; the kit is closed after.
void ZipFolder(basetool::ziplib::TQbZipKit& kit, const std::string& zip, const std::string& base, const Files& files);
// Extracts every entry with our zip kit (paths restored) into a new folder and reads it back.
Files UnzipWithKit(const std::string& zip, const std::string& into, const std::string& password = "");

// Runs a program and expects it to succeed; its output.
std::string RunOk(const std::vector<std::string>& argv, const std::string& cwd = {}, const std::string& input = {});

}  // namespace ziplibtest
