#pragma once
// Share modes over open-file-description locks. Each opener marks, on bytes far beyond any data, what it does
// (reads, writes) and what it refuses others (reading, writing); a new opener whose access another refuses, or
// who refuses what another does, gets a sharing violation. Marks are read locks, which any number of openers
// hold together and which need only a readable descriptor. An opener marks first and checks the others after:
// of two incompatible openers racing, at least one sees the other and withdraws, so both are never admitted.
// Every opener, in this process or another (vesk and vesktool alike), goes through the same rule; the marks
// vanish with the descriptor.

namespace platform::win {

enum class FileShare : unsigned;

// fd must be open for reading. true: admitted, marks kept; false: another opener's mode excludes this one
// (the marks are withdrawn). A file system without such locks admits every opener.
[[nodiscard]] bool TakeShareMarks(int fd, bool reads, bool writes, FileShare share);

}  // namespace platform::win
