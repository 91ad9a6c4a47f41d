#pragma once
// Packing the packets of an outbound folder into its bundle: with the archive library's Pack for the ZIP
// packers while the built-in way is open, else with the packer's external command.

#include <functional>
#include <string>
#include <string_view>

namespace mailproc {

// Where PackMail reports what it had to say (the tosser or scanner window); empty: nowhere.
using PackReport = std::function<void(const std::string& line)>;

// 1 packed (or nothing to pack), 0 failed. The built-in way deletes the packets once the bundle holds every
// one of them; the external packer removes them itself.
int PackMail(const std::string& bundle_path, const std::string& file_mask, std::string_view packer_name,
             const PackReport& report = {});

}  // namespace mailproc
