// Handouts: a whole demonstration pressed through in order, one picture a
// press, an HTML page with every press and a transcript of the captions.
#pragma once

#include <iosfwd>
#include <string>

// algorithm: jarvis, graham or fastconv. Writes step-NNN.png, index.html and
// transcript.txt into outDir, or nothing at all; returns the exit status
// (0, or 2 with the reason on err).
int RunWalkthrough(const std::string &algorithm, const std::string &pointFile,
                   const std::string &outDir, std::ostream &err);
