#pragma once
// The library-wide components of the exports and the UnPack call: the viewer checks the archive and lists
// it, the extractor chosen by the detected type writes the entries; the handlers hooked on both turn their
// events into the call's result.

#include <cstdint>
#include <memory>
#include <string>

#include "archive/components/arxel.h"
#include "archive/formats/ace/un_ace.h"
#include "archive/formats/arc/un_arc.h"
#include "archive/formats/arj/un_arj.h"
#include "archive/formats/bh/un_bh.h"
#include "archive/formats/cab/un_cab.h"
#include "archive/formats/gzip/un_gzip.h"
#include "archive/formats/lha/un_lha.h"
#include "archive/formats/rar/un_rar.h"
#include "archive/formats/tar/un_tar.h"
#include "archive/formats/zip/un_zip.h"
#include "archive/formats/zoo/un_zoo.h"

namespace archive {

class ExportState
{
public:
    // Created on first use, kept until the process ends.
    static ExportState& Instance();

    std::int32_t UnPack(const char* archive_name, const char* dest_dir, const char* password, const char* list_file,
                        const char* file_mask, const char* exists_mode);

    TArxel& Viewer() { return m_viewer; }
    std::int32_t& LastResult() { return m_last_result; }
    std::string& CurArchive() { return m_cur_archive; }
    std::string& CurDestDir() { return m_cur_dest_dir; }
    // Records a failure; the first one of a call sticks.
    void Fail(std::int32_t code);

    // Handlers shared by both sinks.
    void DoError(std::int32_t ecode);
    void DoEnd(bool crc_pass);

private:
    ExportState();
    TUnBase* ExtractorFor(TArcType type);
    void DoFileExists(const std::string& file_name, std::string& new_filename, TOverwriteMode& mode);
    bool WriteListFile(const std::string& path, const TStringList& names);

    TArxel m_viewer;
    TUnAce m_un_ace;
    TUnJar m_un_jar;
    TUnRar m_un_rar;
    TUnCab m_un_cab;
    TUnTar m_un_tar;
    TUnGZip m_un_gzip;
    TUnArj m_un_arj;
    TUnLha m_un_lha;
    TUnZoo m_un_zoo;
    TUnBh m_un_bh;
    TUnArc m_un_arc;
    TUnZip m_un_zip;
    std::int32_t m_last_result = 0;
    std::string m_cur_archive;
    std::string m_cur_dest_dir;
    std::string m_cur_password;
    std::string m_cur_exists_mode;
    bool m_has_exists_mode = false;
    std::int32_t m_passed_files = 0;
};

}  // namespace archive
