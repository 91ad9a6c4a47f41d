// Compression-method names of every archive type, as the viewer and the compressor show them.
#include "archive/components/zip_common.h"

#include "archive/core/path_names.h"

namespace archive {

std::string TZipCommon::MethodName(std::uint32_t method, std::uint16_t flags, std::uint32_t attributes,
                                   std::uint8_t header_type)
{
    const char* kUnsupported = "Unsupported";
    switch (ArcType()) {
    case TArcType::atAce:
    case TArcType::atAceExe: {
        static const char* const n[] = {"Fastest", "Fast", "Normal", "Good", "Best", "Lzw"};
        return method < 6 ? n[method] : kUnsupported;
    }
    case TArcType::atArc:
    case TArcType::atArcExe:
        switch (method) {
        case 1:
        case 2: return "Stored";
        case 3: return "Packed";
        case 4: return "Squeezed";
        case 5:
        case 6:
        case 7: return "crunched";
        case 8: return "Crunched";
        case 9: return "Squashed";
        case 10: return "Pack10";
        case 11: return "Pack11";
        case 12: return "Pack12";
        default: return header_type == 30 ? "Dir" : kUnsupported;
        }
    case TArcType::atArj:
    case TArcType::atArjExe: {
        static const char* const n[] = {"Stored", "Most", "2nd Most", "2nd Fast", "Fastest"};
        if (method < 5)
            return n[method];
        return header_type == 3 ? "Dir" : kUnsupported;
    }
    case TArcType::atBh:
    case TArcType::atBhExe:
        switch (method) {
        case 0: return "Stored";
        case 1: return "Fused";
        case 2: return "Deflate";
        case 8: return DeflateTypeName(flags).substr(0, 11);
        default: return kUnsupported;
        }
    case TArcType::atCab: {
        static const char* const n[] = {"Stored", "MsZIP", "Quantum", "Lzx"};
        return (method & 0x0F) < 4 ? n[method & 0x0F] : kUnsupported;
    }
    case TArcType::atGZip:
        switch (method) {
        case 0: return "Stored";
        case 8: return "Deflate";
        case 144: return "LzwMAGIC";
        default:
            if (header_type == 0x1E)
                return "PackMAGIC";
            if (header_type == 0xA0)
                return "LzhMAGIC";
            return kUnsupported;
        }
    case TArcType::atHA:
        switch (method) {
        case 0: return "Cpy";
        case 1: return "Asc";
        case 2: return "HSC";
        case 14: return "Dir";
        case 15: return "Special";
        default: return "";
        }
    case TArcType::atJar:
    case TArcType::atJarExe:
    case TArcType::atZip:
    case TArcType::atZipExe:
    case TArcType::atZipMV:
        switch (method) {
        case 0: return "Stored";
        case 1: return "Shrunk";
        case 2: return "Reduce-1";
        case 3: return "Reduce-2";
        case 4: return "Reduce-3";
        case 5: return "Reduce-4";
        case 6: return "Imploded";
        case 7: return "Tokened";
        case 8: return DeflateTypeName(flags).substr(0, 11);
        default: return (attributes & 0x10) ? "Dir" : kUnsupported;
        }
    case TArcType::atLha:
    case TArcType::atLhaExe:
    case TArcType::atLzh:
    case TArcType::atLzhExe:
        if (method == '0')
            return "Stored";
        if (method >= '1' && method <= '6')
            return std::string("Frozen-") + static_cast<char>(method);
        if (method == 'd')
            return "<DIR>";
        return kUnsupported;
    case TArcType::atPak:
    case TArcType::atPakExe:
        switch (method) {
        case 1:
        case 2: return "Stored";
        case 3: return "RLE";
        case 4: return "Squeezed";
        case 5:
        case 6:
        case 7: return "FIXEDLEN";
        case 8:
        case 9: return "VARIBLE";
        case 10: return "Crushed";
        case 11: return "Distill";
        default: return kUnsupported;
        }
    case TArcType::atRar:
    case TArcType::atRarExe: {
        if (attributes & 0x10)
            return "<Dir>";
        static const char* const n[] = {"Stored", "Fastest", "Fast", "Normal", "Good", "Best"};
        return method >= '0' && method <= '5' ? n[method - '0'] : kUnsupported;
    }
    case TArcType::atTar:
        if (method == 0)
            return "Tarred";
        return ExtractFileName(m_output_name).empty() ? "Dir" : kUnsupported;
    case TArcType::atZoo: {
        static const char* const n[] = {"Stored", "Fastest", "Greatest"};
        return method < 3 ? n[method] : kUnsupported;
    }
    default: return kUnsupported;
    }
}

}  // namespace archive
