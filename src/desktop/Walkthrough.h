// Handouts: a whole demonstration pressed through in order, a figure a
// press, as a PDF, as a folder with an HTML page and a transcript, or as an
// animated GIF for slides; and worksheets, which ask practice's questions
// and give the answers last.
#pragma once

#include "app/Handout.h"

#include <iosfwd>
#include <string>

class QByteArray;

// algorithm: one of a demonstration's names (its `names` in the table, its
// menu caption among them), in any case, blanks and hyphens left out. Writes out (a .pdf file, a .gif file, or a
// folder with step-NNN.png, index.html and transcript.txt) or nothing at
// all; returns the exit status (0, or 2 with the reason on err).
int RunWalkthrough(const std::string &algorithm, const std::string &pointFile,
                   const std::string &out, std::ostream &err, const HandoutOptions &options = {});

// A figure's palette indices, one byte a pixel in h rows of w, packed in
// place `bits` (1, 2, 4 or 8) a pixel as a PDF image holds them: from each
// byte's high bits on, each row whole bytes.
void PackIndices(QByteArray &rows, int w, int h, int bits);

// Exercise sheets (a PDF): for each of options.students students a new
// seed, and a page with its set's figure and a table of the
// demonstration's decisions to answer; then the answers, as "Show me"
// gives them, on pages of their own. The exit status as above.
int RunExerciseSheets(const std::string &algorithm, const std::string &out, std::ostream &err,
                      const HandoutOptions &options);
