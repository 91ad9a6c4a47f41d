#pragma once
// Wildcard matching of the library: '*' any run of characters, '?' exactly one, anything else itself; the file
// match compares the path parts and the file parts of a name and a file mask without regard to case.

#include <string>

namespace basetool::ziplib {

// The caller upper-cases both. "*" and "*.*" match everything; an empty text matches only an empty mask.
bool QbPatternMatch(const std::string& text, const std::string& mask);
// A mask with a path part matches only names whose path part matches it; one without matches names
// in any directory. Both are upper-cased in the ANSI code page; '\' separates.
bool QbFileMatch(const std::string& name, const std::string& file_mask);

}  // namespace basetool::ziplib
