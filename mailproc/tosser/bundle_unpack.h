#pragma once
// Unpacking the bundles of the inbound. Each bundle is unpacked into a staging folder of our own inside the
// inbound, with the archive library or the packer table's unpack command; only plain files come out of it
// into the inbound (never over a file already there), and the bundle is deleted only once they are all there.

#include <string>

namespace mailproc {

// The staging folder's name inside the inbound.
constexpr const char* kStagingFolder = ".unpack";

// Unpacks every bundle ("*.SU*" ... "*.SA*") of the inbound; a bundle that cannot be unpacked is renamed to
// ".BAD" and stays.
void UnpackMailArchives();
// 0 unpacked (the bundle is deleted), 1 failed.
int UnpackBundle(const std::string& path);

}  // namespace mailproc
