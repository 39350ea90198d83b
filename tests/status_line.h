// How wide a status line and a step button's caption are drawn in the
// controls' face: a demonstration's longest lines must fit the status line.
#pragma once

#include "app/Texts.h"
#include "platform/qt/vcl_qt.h"

#include <QFontMetrics>

#include <string>
#include <utility>
#include <vector>

using StatusLine = std::vector<std::pair<const char *, std::vector<std::string>>>;

// The status line's width for the sentences of the line, in pixels.
inline int StatusWidth(Lang lang, const StatusLine &line) {
  std::string text;
  for (const auto &[key, args] : line) text += Tr(lang, key, args);
  return QFontMetrics(QtFont(TFont{})).horizontalAdvance(QString::fromStdString(text));
}
// What the status panel leaves for its text.
constexpr int StatusRoom = 650 - 8;
