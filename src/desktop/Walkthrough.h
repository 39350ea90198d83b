// Handouts: a whole demonstration pressed through in order, a figure a
// press, as a PDF or as a folder with an HTML page and a transcript; and
// worksheets, which ask practice's questions and give the answers last.
#pragma once

#include <iosfwd>
#include <string>

// algorithm: jarvis, graham (grahem) or fastconv (quick, quickhull), or a
// menu caption, in any case. Writes out (a .pdf file, or a
// folder with step-NNN.png, index.html and transcript.txt) or nothing at
// all; returns the exit status (0, or 2 with the reason on err). With
// `practice`, out must be a PDF: the worksheet.
int RunWalkthrough(const std::string &algorithm, const std::string &pointFile,
                   const std::string &out, std::ostream &err, bool practice = false);
