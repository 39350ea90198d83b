// The scripted session: one command a line, results as JSON Lines.
#pragma once

#include <iosfwd>
#include <string>

class TForm1;

// Runs the script in `path` ("-" for standard input) against the window,
// which the caller has made (`reset` makes it anew). Returns the exit
// status: 0, or 2 when a line cannot be read (the message goes to `err`,
// nothing after it runs).
int RunScript(TForm1 *&form, const std::string &path, std::ostream &out, std::ostream &err);
// The same for a script already open; relative paths are taken from `base`.
int RunScript(TForm1 *&form, std::istream &in, const std::string &base, std::ostream &out,
              std::ostream &err);

// Puts the platform into its headless form for a script: nothing opens a
// window, messages go to `out` as JSON.
void ScriptedPlatform(std::ostream &out);

// The observable state as one JSON object, on one line.
std::string StateJson(TForm1 *form);

// One line for each command, for --help.
std::string ScriptCommandsHelp();
