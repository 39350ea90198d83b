// Every text the program shows, from one table with a Russian and an
// English column. Russian is the default.
#pragma once

#include <string>
#include <vector>

enum class Lang { ru, en };
extern Lang Language;
// The language of a fresh start, to which `reset` returns.
extern Lang StartupLanguage;

// A row without English says the same in both languages.
struct TextEntry {
  const char *key;
  const char *ru;
  const char *en = nullptr;
  const char *in(Lang lang) const { return lang == Lang::en && en ? en : ru; }
};
const std::vector<TextEntry> &TextTable();

// The text of `key` in the current language, with %1, %2, ... replaced by
// the arguments. An unknown key is a fault of the program: it shows as
// itself, in brackets.
std::string Tr(const char *key, const std::vector<std::string> &args = {});
std::string Tr(Lang lang, const char *key, const std::vector<std::string> &args = {});

// Outside text (a file's name, a lesson's field) as a message quotes it:
// at most `most` characters, each control character and each byte that is
// not UTF-8 as "?", and "…" where it was cut.
std::string Excerpt(const std::string &text, size_t most = 60);

// "ru" or "en"; a name that is neither gives false.
const char *LangName(Lang lang);
bool LangFromName(const std::string &name, Lang &lang);
