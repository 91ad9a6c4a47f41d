#pragma once
// The nodelist compiler that the compile job runs: the nodediff update and the rebuild of the index files. Until
// the compiler is built, the stand-in of this room compiles nothing and notes so once in the nodelist log.

namespace mailproc {

class NodelistCompilerService
{
public:
    virtual ~NodelistCompilerService() = default;
    // CompileNodelists: the whole compile, on the calling thread (the compile job, or a script that has claimed
    // the compile job).
    virtual void CompileNodelists() = 0;
};

// The service of the run; nullptr puts the stand-in back.
NodelistCompilerService& NodelistCompiler();
void SetNodelistCompilerService(NodelistCompilerService* service);

}  // namespace mailproc
