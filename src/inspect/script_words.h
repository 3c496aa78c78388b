// The words of a script line, as the simulator's scripts and the window's scripts both write
// them: words separated by blanks, "#" at the start of a word starting a comment, and double
// quotes around a word that holds blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits one line into words. Inside quotes `\"` stands for a quote and `\\` for a backslash;
// a "#" inside quotes or inside a word is part of the word. False, with `error` set, for an
// unterminated quote. A line ending in a carriage return (a script written on Windows) is read
// without it.
bool SplitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error);
// The words written back as a line that splits into them again (quoted where needed).
std::string JoinScriptWords(const std::vector<std::string>& words);
