#pragma once
// The inbound post-processing after files have arrived: the user's "checkin.bat", the TIC files, the
// multimedia packets, the files the bosses send regularly (utilities, file lists), fresh nodelists, and empty
// files. It holds the inbound lock while it works, so it never touches what the tosser unpacks and tosses; a
// caller that holds the job mutex has taken it first.

#include <string>

namespace mailproc {

// The user's batch in BasePath, run by the shell; never when the inbound is BasePath itself, since a file
// of that name could have come over the line.
constexpr const char* kInboundBatch = "checkin.bat";

// InboundProcessor: 1.
int InboundProcessor();

// MoveToUtil: takes the file of that name from the inbound into `UtilPath`: unpacked into unpack_directory when
// one is given and it is an archive, else copied; the inbound's file is deleted once it is taken.
void MoveToUtil(const std::string& name, const std::string& unpack_directory);

}  // namespace mailproc
