// What each step chose, read from what the press showed (its caption and
// the points before and after it), independently of the program's own
// questions: each demonstration's test file registers its reader.
#pragma once

#include "fixture.h"

#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

// A press of step button `button` just made: its caption, the stored points
// and the fills before it.
struct PressSeen {
  int button;
  std::string caption;
  std::vector<XY> before;
  std::vector<TColor> fills;
};
// The answer a question before that press has (0: none), or -1: no question.
using AnswerReader = std::function<int(const PressSeen &)>;

inline std::map<std::string, AnswerReader> &AnswerReaders() {
  static std::map<std::string, AnswerReader> readers; // by `state.mode` name
  return readers;
}
// A number the pattern's first group finds in the caption, or 0.
inline int NumberIn(const std::string &caption, const char *pattern) {
  std::smatch m;
  return std::regex_search(caption, m, std::regex(pattern)) ? std::stoi(m[1]) : 0;
}
