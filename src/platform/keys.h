// The keys the window takes, one table: each key's name (as scripts, the
// window's handlers and the back ends call it), what it means, and the
// standard key value of the keyboard event that gives it (the value a
// browser reports as KeyboardEvent.key, "Ctrl+" and the lower-case letter
// with Ctrl). Both back ends translate their events to that value.
#pragma once

#include <optional>
#include <string>

enum class KeyMeaning {
  Next,       // the next step
  Back,       // one step back
  Start,      // back to the demonstration's start
  Exit,       // the exit button (or out of full screen)
  Autoplay,   // autoplay on or off
  Faster,     // autoplay faster
  Slower,     // autoplay slower
  Digit,      // a digit of practice's answer
  Help,       // the help at the running demonstration's topic
  FullScreen, // full screen on or off (a page leaves it to the browser)
  Save,       // Points > Save…
  Undo,       // the point set before its last change
  Close,      // closes the window (a page leaves it to the browser)
  ShowMe,     // an exercise's step run as a demonstration's, not answered
  NewSet,     // an exercise on a new set
  View,       // the room view on or off
  Plot,       // Compare's plot or its pictures
};

struct TKey {
  const char *name;
  KeyMeaning meaning;
  const char *value, *value2; // the event's key values that give it (value2 may be null)
};

inline constexpr TKey Keys[] = {
    {"Space", KeyMeaning::Next, " ", nullptr},
    {"Enter", KeyMeaning::Next, "Enter", nullptr},
    {"Right", KeyMeaning::Next, "ArrowRight", nullptr},
    {"Down", KeyMeaning::Next, "ArrowDown", nullptr},
    {"PageDown", KeyMeaning::Next, "PageDown", nullptr},
    {"Left", KeyMeaning::Back, "ArrowLeft", nullptr},
    {"Up", KeyMeaning::Back, "ArrowUp", nullptr},
    {"PageUp", KeyMeaning::Back, "PageUp", nullptr},
    {"Backspace", KeyMeaning::Back, "Backspace", nullptr},
    {"Home", KeyMeaning::Start, "Home", nullptr},
    {"Escape", KeyMeaning::Exit, "Escape", nullptr},
    {"P", KeyMeaning::Autoplay, "p", "P"},
    {"Plus", KeyMeaning::Faster, "+", "="},
    {"Minus", KeyMeaning::Slower, "-", nullptr},
    {"0", KeyMeaning::Digit, "0", nullptr},
    {"1", KeyMeaning::Digit, "1", nullptr},
    {"2", KeyMeaning::Digit, "2", nullptr},
    {"3", KeyMeaning::Digit, "3", nullptr},
    {"4", KeyMeaning::Digit, "4", nullptr},
    {"5", KeyMeaning::Digit, "5", nullptr},
    {"6", KeyMeaning::Digit, "6", nullptr},
    {"7", KeyMeaning::Digit, "7", nullptr},
    {"8", KeyMeaning::Digit, "8", nullptr},
    {"9", KeyMeaning::Digit, "9", nullptr},
    {"F1", KeyMeaning::Help, "F1", nullptr},
    {"F11", KeyMeaning::FullScreen, "F11", nullptr},
    {"Ctrl+S", KeyMeaning::Save, "Ctrl+s", nullptr},
    {"Ctrl+Z", KeyMeaning::Undo, "Ctrl+z", nullptr},
    {"Ctrl+Q", KeyMeaning::Close, "Ctrl+q", nullptr},
    {"S", KeyMeaning::ShowMe, "s", "S"},
    {"N", KeyMeaning::NewSet, "n", "N"},
    {"V", KeyMeaning::View, "v", "V"},
    {"G", KeyMeaning::Plot, "g", "G"},
};

// The meaning of a key's name; none for a name the window does not take.
inline std::optional<KeyMeaning> MeaningOfKey(const std::string &name) {
  for (const TKey &k : Keys)
    if (name == k.name) return k.meaning;
  return std::nullopt;
}

// The name of the key an event's key value gives; "" for none.
inline std::string KeyOfValue(const std::string &value) {
  for (const TKey &k : Keys)
    if (value == k.value || (k.value2 && value == k.value2)) return k.name;
  return "";
}
