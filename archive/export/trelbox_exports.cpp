// The C exports of libtrelbox.so.
#include "archive/export/trelbox.h"

#include "archive/compress/pack_call.h"
#include "archive/export/guarded.h"
#include "archive/export/unpack_call.h"

extern "C" std::int32_t UnPack(const char* ArchiveName, const char* DestDir, const char* Password, const char* ListFile,
                               const char* FileMask, const char* ExistsMode)
{
    return archive::Guarded([&] {
        return archive::ExportState::Instance().UnPack(ArchiveName, DestDir, Password, ListFile, FileMask, ExistsMode);
    });
}

extern "C" std::int32_t Pack(const char* ArchiveName, const char* Password, const char* Reserved, const char* ListFile,
                             const char* FileList)
{
    return archive::PackExport(ArchiveName, Password, Reserved, ListFile, FileList);
}
