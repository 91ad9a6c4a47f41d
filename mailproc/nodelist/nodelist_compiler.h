#pragma once
// The nodelist compiler: brings the configured lists up to date with their nodediffs, reads every nodelist and
// pointlist of "nodelist.cfg" and every private node of "addnodes.cfg", and writes the four index files. The
// new files are written under temporary names and put in place, with the new directory table, while the
// nodelist index lock is held; a compile that ends early leaves the old index in use. Every step is a line of
// the nodelist log and of the nodelist status window.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mailproc/nodelist/nodelist_index_files.h"

namespace mailproc {

// The zones of `Exclude` (section Prefixes): at most 100 numbers cut at commas, TABs, CRs and LFs.
class ExcludedZones
{
public:
    static constexpr std::size_t kMaxZones = 100;
    // Reads the key afresh, logging "ExcludeList %s" and each "Excluding Zones %d".
    void Load();
    // IsZoneExcluded: whether the zone is in the list (net, node and point do not matter).
    bool IsZoneExcluded(std::uint16_t zone) const;

private:
    std::vector<std::uint16_t> m_zones;
};

// ReadNodelistCfgEntry: the newest edition of the list of a "nodelist.cfg" line (description, list name,
// nodediff name, zone, pointlist flag), its zone and kind; 0 when no edition is found (logged) or its path does
// not fit the directory's field (logged).
int ReadNodelistCfgEntry(std::string_view line, NodelistDirEntry& out);

struct CompileOptions
{
    // What runs before the lists are read: the nodediff updater (empty: NodediffUpdater).
    std::function<void()> update_lists;
};

// CompileNodelists: the whole compile, on the calling thread.
void CompileNodelists(const CompileOptions& options = {});

}  // namespace mailproc
