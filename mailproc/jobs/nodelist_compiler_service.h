#pragma once
// The nodelist compiler that the compile job runs: the nodediff update and the rebuild of the index files. A
// test puts its own in place.

namespace mailproc {

class NodelistCompilerService
{
public:
    virtual ~NodelistCompilerService() = default;
    // CompileNodelists: the whole compile, on the calling thread (the compile job, or a script that has claimed
    // the compile job).
    virtual void CompileNodelists() = 0;
};

// The service of the run: the station's compiler unless one was set; nullptr puts the station's back.
NodelistCompilerService& NodelistCompiler();
void SetNodelistCompilerService(NodelistCompilerService* service);

}  // namespace mailproc
