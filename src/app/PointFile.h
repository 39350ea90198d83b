// The point file: whole numbers separated by any characters with codes 0 to
// 32; the count n (0 to MaxFilePoints), then x and y of each point. What follows the
// n-th pair is not read.
#pragma once

#include <string>
#include <vector>

// The most points a point file holds.
constexpr int MaxFilePoints = 49;

struct FilePoint {
  int x, y;
};

struct PointFile {
  std::vector<FilePoint> points;
  std::string error; // empty when the file was read; else what is wrong, naming the file
};

// Reads the file at path. On any fault the error names the file (without
// its folders), what is
// wrong and where, and no points are returned.
PointFile ReadPointFile(const std::string &path);
// The same for text already in memory; name is used in the messages.
PointFile ParsePointText(const std::string &text, const std::string &name);
