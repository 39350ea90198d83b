/*
 * Reads a point file: whole numbers separated by white space, first the count and then an x and a
 * y for each point. ParsePointText and ReadPointFile only supply bytes, from a string or a file;
 * parse does the checking for both, so the rules and messages are the same. The result holds
 * either the points or an error text, never both.
 */
#include "app/PointFile.h"

#include "app/Texts.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A token as the message shows it: at most 20 characters, ASCII only.
std::string shown(const std::string &token) {
  std::string s;
  for (unsigned char c : token.substr(0, 20)) s += (c < 127) ? char(c) : '?';
  if (token.size() > 20) s += "...";
  return s;
}

// next gives one byte as 0 to 255, or -1 at the end, and is not called again after that. Every
// byte up to 32 separates tokens, control characters included.
template <class Next> PointFile parse(Next next, const std::string &name) {
  PointFile out;
  const std::string head = Tr("file.head", {Excerpt(name)});
  const std::string tail = ".";
  auto fail = [&](const std::string &why) {
    out.points.clear();
    out.error = head + why + tail;
    return out;
  };
  int line = 1, number = 0, lastLine = 1;
  long long count = -1;
  std::vector<long long> values;
  int c = next();
  for (;;) {
    while (c >= 0 && c <= 32) {
      if (c == '\n') ++line;
      c = next();
    }
    if (c < 0) break;
    std::string token;
    while (c > 32) {
      // A longer token is read to its end but only 64 characters are kept, which bounds the
      // memory; the length test below then refuses it, even if it is all zeros.
      if (token.size() < 64) token += char(c);
      c = next();
    }
    ++number;
    lastLine = line;
    const std::string where =
        Tr("file.where", {std::to_string(number), std::to_string(line), shown(token)});
    size_t i = (token[0] == '+' || token[0] == '-') ? 1 : 0;
    if (i == token.size()) return fail(Tr("file.notint", {where}));
    long long v = 0;
    for (; i < token.size(); ++i) {
      if (token[i] < '0' || token[i] > '9') return fail(Tr("file.notint", {where}));
      // Digits stop being added once v is past 2147483648, so v cannot overflow and yet stays out
      // of range. That limit still lets -2147483648 through.
      if (v <= 2147483648LL) v = v * 10 + (token[i] - '0');
    }
    if (token[0] == '-') v = -v;
    if (token.size() >= 64 || v < INT_MIN || v > INT_MAX)
      return fail(Tr("file.range", {where}));
    if (count < 0) {
      if (v < 0 || v > MaxFilePoints)
        return fail(Tr("file.count", {where, std::to_string(MaxFilePoints)}));
      count = v;
    } else {
      values.push_back(v);
    }
    // A count of 0 ends here at once and gives an empty set without an error. Whatever follows the
    // last coordinate is not checked.
    if (values.size() == size_t(2 * count)) break; // the rest is not read
  }
  if (count < 0) return fail(Tr("file.empty"));
  // A count of 3 needs 7 numbers, the count itself included; the message gives that total beside
  // how many were found.
  if (values.size() < size_t(2 * count))
    return fail(Tr("file.short", {std::to_string(number), std::to_string(lastLine),
                                  std::to_string(count), std::to_string(1 + 2 * count)}));
  for (long long k = 0; k < count; ++k)
    out.points.push_back({int(values[2 * k]), int(values[2 * k + 1])});
  return out;
}

} // namespace

PointFile ParsePointText(const std::string &text, const std::string &name) {
  size_t at = 0;
  // The cast matters: a byte of 255 in a signed char would be -1 and pass for the end of the text.
  return parse([&]() -> int { return at < text.size() ? (unsigned char)text[at++] : -1; },
               name);
}

PointFile ReadPointFile(const std::string &path) {
  // Only a regular file: a folder, a device such as /dev/zero or a pipe
  // is no point file and could be read for ever.
  std::error_code ec;
  std::ifstream in;
  // With ec the check reports failure as false instead of throwing, so a missing path leaves the
  // stream closed and ends in the message below.
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  // messages name the file without its folders, the same on every screen
  const std::string name = std::filesystem::path(path).filename().string();
  if (!in.is_open() || !in) {
    PointFile out;
    out.error = Tr("file.head", {Excerpt(name)}) + Tr("file.open") + ".";
    return out;
  }
  std::istreambuf_iterator<char> it(in), end;
  return parse(
      [&]() -> int {
        if (it == end) return -1;
        const int c = (unsigned char)*it;
        ++it;
        return c;
      },
      name);
}
