// Reading the simulator's command-line switches.
#include "tools/sim/sim_args.h"

#include <charconv>

namespace {

// Reads the arguments in one pass from left to right, starting from the default options. Each
// round splits a "--name=value" argument, and the matching branch then calls takeValue or noValue
// to settle whether a value belongs there. The first mistake reported through Error returns at
// once with Ok still false. ParseSeed accepts a text only when the number fills it whole and fits
// 64 bits, so "12x" and "-1" both fail.
bool ParseSeed(const std::string& text, uint64_t& seed) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, seed);
  return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

std::string SimUsage(const std::filesystem::path& defaultSaves) {
  return "usage: zelvora-sim [SWITCHES] [SCRIPT]\n"
         "Plays Zelvora without a window: reads commands from SCRIPT (or standard input, also\n"
         "with \"-\"), one per line, and prints what each one reports. Type \"help\" in a\n"
         "script for the list of commands.\n"
         "\n"
         "  --seed N        seeds the random source (default: from the clock)\n"
         "  --saves DIR     the folder of the save slots (default: " +
         defaultSaves.string() +
         ")\n"
         "  --no-autosave   the next turn does not save to \"Автосохранение\"\n"
         "  --keep-going    a failed line does not stop the script\n"
         "  --help          prints this text\n"
         "  --version       prints the version\n";
}

TSimArgs ParseSimArgs(const std::vector<std::string>& args,
                      const std::filesystem::path& defaultSaves) {
  TSimArgs result;
  TSimOptions& options = result.Options;
  options.SavesFolder = defaultSaves;
  bool haveScript = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (name.rfind("--", 0) == 0) {
      if (const size_t eq = name.find('='); eq != std::string::npos) {
        // Only the first "=" splits, so "--saves=a=b" names the folder "a=b".
        value = name.substr(eq + 1);
        name.resize(eq);
      }
    }
    // The value of a switch that takes one: after "=" or as the next argument.
    const auto takeValue = [&]() -> std::optional<std::string> {
      // An empty value after "=" still counts as given: "--saves=" yields an empty text here and
      // does not swallow the next argument.
      if (value) return value;
      // Moves the loop's own index, so the value is not read again as an argument. It is taken
      // whatever it looks like: "--saves --help" names a folder "--help".
      if (i + 1 < args.size()) return args[++i];
      result.Error = "switch " + name + " needs a value";
      return std::nullopt;
    };
    const auto noValue = [&] {
      if (value) result.Error = "switch " + name + " takes no value";
      return !value;
    };

    if (name == "--help" || name == "-h") {
      result.Help = true;
    } else if (name == "--version") {
      result.Version = true;
    } else if (name == "--seed") {
      const auto text = takeValue();
      if (!text) return result;
      uint64_t seed = 0;
      if (!ParseSeed(*text, seed)) {
        result.Error = "bad seed \"" + *text + "\": expected a whole number 0 or above";
        return result;
      }
      options.Seed = seed;
    } else if (name == "--saves") {
      const auto text = takeValue();
      if (!text) return result;
      if (text->empty()) {
        result.Error = "switch --saves needs a folder";
        return result;
      }
      options.SavesFolder = *text;
    } else if (name == "--no-autosave") {
      if (!noValue()) return result;
      options.Autosave = false;
    } else if (name == "--keep-going") {
      if (!noValue()) return result;
      options.KeepGoing = true;
    } else if (name.size() > 1 && name[0] == '-' && name != "-") {
      result.Error = "unknown switch " + name;
      return result;
    } else if (haveScript) {
      result.Error =
          "only one script may be given (\"" + options.ScriptPath + "\", \"" + name + "\")";
      return result;
    } else {
      // A lone "-" arrives here too, as it is too short for the switch test above. The flag, not
      // an empty ScriptPath, marks the script as given, so an empty argument also uses up the one
      // place.
      haveScript = true;
      options.ScriptPath = name;
    }
  }
  result.Ok = true;
  return result;
}
