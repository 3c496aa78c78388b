// Splitting script lines into words.
#include "inspect/script_words.h"

bool SplitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  error.clear();
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    bool quoted = false;
    // A word runs to the next blank outside quotes; quotes may open and close inside it, and a
    // "#" inside a word is an ordinary character.
    while (i < line.size() && (quoted || !blank(line[i]))) {
      const char c = line[i++];
      if (c == '"') {
        quoted = !quoted;
      } else if (quoted && c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
        word += line[i++];
      } else {
        word += c;
      }
    }
    if (quoted) {
      error = "unterminated quote";
      words.clear();
      return false;
    }
    words.push_back(std::move(word));
  }
  return true;
}

std::string JoinScriptWords(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    const bool quote =
        word.empty() || word.front() == '#' || word.find_first_of(" \t\"\\") != std::string::npos;
    if (!quote) {
      line += word;
      continue;
    }
    line += '"';
    for (const char c : word) {
      if (c == '"' || c == '\\') line += '\\';
      line += c;
    }
    line += '"';
  }
  return line;
}
