#include "archive/export/unpack_call.h"

#include <cstdio>

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/export/export_codes.h"
#include "platform/win/code_page.h"

namespace archive {

ExportState& ExportState::Instance()
{
    static ExportState state;
    return state;
}

ExportState::ExportState() = default;

void ExportState::Fail(std::int32_t code)
{
    if (m_last_result == 0 && code != 0)
        m_last_result = code;
}

void ExportState::DoError(std::int32_t ecode)
{
    Fail(ExportCode(ecode));
}

void ExportState::DoEnd(bool crc_pass)
{
    if (crc_pass)
        ++m_passed_files;
    else
        Fail(13);
}

TUnBase* ExportState::ExtractorFor(TArcType type)
{
    switch (type) {
    case TArcType::atAce: return &m_un_ace;
    case TArcType::atCab: return &m_un_cab;
    case TArcType::atJar: return &m_un_jar;
    case TArcType::atRar:
    case TArcType::atRarExe: return &m_un_rar;
    case TArcType::atZip:
    case TArcType::atZipExe:
    case TArcType::atZipMV: return &m_un_zip;
    case TArcType::atTar: return &m_un_tar;
    case TArcType::atGZip: return &m_un_gzip;
    case TArcType::atArj:
    case TArcType::atArjExe: return &m_un_arj;
    case TArcType::atLha:
    case TArcType::atLhaExe:
    case TArcType::atLzh:
    case TArcType::atLzhExe: return &m_un_lha;
    case TArcType::atZoo: return &m_un_zoo;
    case TArcType::atBh:
    case TArcType::atBhExe: return &m_un_bh;
    case TArcType::atArc:
    case TArcType::atArcExe: return &m_un_arc;
    default: return nullptr;
    }
}

void ExportState::DoFileExists(const std::string& file_name, std::string& new_filename, TOverwriteMode& mode)
{
    mode = TOverwriteMode::omOverwrite;
    if (!m_has_exists_mode)
        return;
    const std::string m = platform::win::UpperAnsi(m_cur_exists_mode);
    if (m != "N" && m != "E")
        return;
    const auto sep = file_name.find_last_of("\\/");
    const auto dot = file_name.rfind('.');
    std::string stem = file_name;
    std::string ext;
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) {
        stem = file_name.substr(0, dot);
        ext = file_name.substr(dot);
    }
    std::string candidate;
    bool found = false;
    for (int n = 0; n <= 999; ++n) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", n);
        candidate = m == "N" ? stem + digits + ext : stem + ext + digits;
        if (!FileExists(candidate) && !IsDirectory(candidate)) {
            found = true;
            break;
        }
    }
    // The old file is kept under a numbered name; when it cannot be, the new one is not written over it.
    if (!found || !RenameFile(file_name, candidate)) {
        mode = TOverwriteMode::omSkip;
        Fail(ExportCode(ArcMsg::ErrorWriting));
        return;
    }
    new_filename = file_name;
    mode = TOverwriteMode::omOverwrite;
}

bool ExportState::WriteListFile(const std::string& path, const TStringList& names)
{
    const ArcHandle h = CreateOutputFile(nullptr, path, true);
    if (h == kNoHandle)
        return false;
    bool ok = true;
    for (const auto& name : names) {
        // A name with a line feed would read as two lines: it is refused as extraction refuses it.
        if (HasControlCharacters(name)) {
            Fail(ExportCode(ArcMsg::InvalidFileName));
            continue;
        }
        const std::string line = name + "\r\n";
        ok = ok && WriteFile(h, line.data(), line.size()) == line.size();
    }
    return CloseFile(h) && ok;
}

std::int32_t ExportState::UnPack(const char* archive_name, const char* dest_dir, const char* password,
                                 const char* list_file, const char* file_mask, const char* exists_mode)
{
    m_last_result = 0;
    m_passed_files = 0;
    m_un_zip.CpuType = TCpuType::cptAuto;

    m_viewer.SetZipCmntBufSize(2000);
    m_viewer.FileSpecList().clear();
    const std::string mask = file_mask ? file_mask : "";
    m_viewer.FileSpecList().push_back(file_mask == nullptr || mask == "*" ? std::string("*.*") : mask);

    m_cur_archive = archive_name ? archive_name : "";
    m_cur_dest_dir = dest_dir ? SlashToBackslash(dest_dir) : std::string();
    // A relative folder is taken below the current one, for the folder check as much as for the output names.
    m_cur_dest_dir = ArcAddBackslash(AbsolutePath(m_cur_dest_dir));
    if (!IsExistingDir(m_cur_dest_dir) && !ForceDirs(m_cur_dest_dir))
        return ExportCode(ArcMsg::UnableToCreateDir);

    m_has_exists_mode = exists_mode != nullptr;
    m_cur_exists_mode = exists_mode ? exists_mode : "";
    m_cur_password = password ? password : "";

    // The detection's own open failure comes back from the directory pass as "File not found".
    m_viewer.OnError = nullptr;
    m_viewer.OnRead = [](TZipCommon*, std::int32_t, std::int32_t) {};
    m_viewer.OnActivate = nullptr;
    m_viewer.OnDeactivate = nullptr;
    m_viewer.OnElapsedTime = nullptr;
    m_viewer.OnNextVolume = nullptr;
    m_viewer.OnReadBegin = nullptr;
    m_viewer.OnReadEnd = nullptr;
    m_viewer.OnReadFile = nullptr;
    m_viewer.OnTotals = nullptr;

    m_viewer.SetArchiveFile(m_cur_archive);
    m_viewer.OnError = [this](TZipCommon*, const std::string&, const std::string&, const std::string&,
                              std::int32_t code) { DoError(code); };
    (void)m_viewer.Activate();
    if (m_last_result != 0)
        return m_last_result;

    const TArcType type = m_viewer.ArcType();
    if (list_file != nullptr && (IsExtractableType(type) || type == TArcType::atHA)) {
        TStringList names;
        m_viewer.GetFileList(names);
        if (m_last_result == 0 && !WriteListFile(list_file, names))
            Fail(ExportCode(ArcMsg::ErrorOpening));
        return m_last_result;
    }

    TUnBase* extractor = ExtractorFor(type);
    if (extractor == nullptr)
        return ExportCode(ArcMsg::InvalidArchiveType);
    if (type == TArcType::atZip || type == TArcType::atZipExe || type == TArcType::atZipMV || type == TArcType::atJar) {
        extractor->SetZipCmntBufSize(m_viewer.ZipCmntBufSize());
        extractor->SetEndRecord(m_viewer.EndRecord());
    }
    extractor->OnRead = [](TZipCommon*, std::int32_t, std::int32_t) {};
    extractor->OnBegin = [](TZipCommon*, const std::string&, std::int32_t, bool&) {};
    extractor->OnEnd = [this](TZipCommon*, const std::string&, bool pass) { DoEnd(pass); };
    extractor->OnFileExists = [this](TZipCommon*, const std::string& name, std::string& new_name,
                                     TOverwriteMode& mode) { DoFileExists(name, new_name, mode); };
    extractor->OnGetPassword = [this](TZipCommon*, const std::string&, std::string& pw, bool& again) {
        pw = m_cur_password;
        again = true;
    };
    extractor->OnProgress = nullptr;
    // Errors of the extraction count as much as those of the directory pass.
    extractor->OnError = [this](TZipCommon*, const std::string&, const std::string&, const std::string&,
                                std::int32_t code) { DoError(code); };
    // Stored attributes (hidden, system, read-only) would only keep packets from the tosser; passwords that
    // passed belong to this call alone.
    extractor->RestoreFileAttr = false;
    extractor->Passwords.clear();
    extractor->OverwriteMode = TOverwriteMode::omOverwrite;

    extractor->SetArchiveFile(m_viewer.ArchiveFile());
    extractor->SetExtractDir(m_cur_dest_dir);
    extractor->SetFileSpec(m_viewer.FileSpec());
    extractor->SetZipCmntBufSize(2000);
    if (IsZipType(type) && IsZipType(extractor->ArcType()))
        extractor->SetEndRecord(m_viewer.EndRecord());
    try {
        (void)extractor->Extract();
    } catch (const E_RAISE& e) {
        Fail(ExportCode(e.ECode()));
    }
    extractor->Passwords.clear();
    // Every file entry the extractor selected must have been written whole and checked.
    if (m_last_result == 0 && m_passed_files != extractor->SelectedFiles())
        Fail(ExportCode(ArcMsg::BadFileHeader));
    return m_last_result;
}

}  // namespace archive
