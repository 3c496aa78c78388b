// A run of the headless simulator: the game being played, the switches, where output goes, and
// the loop that reads script lines and runs their commands.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/sim/sim_args.h"
#include "mechanics/session/game_session.h"

// Bad input or a refused action: one line of output naming the script line.
class ESimError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TSimSession {
 public:
  TSimSession(TSimOptions options, std::ostream& out);

  // Every line of the script in turn; returns the program's exit status: 0 when every line
  // succeeded, 1 otherwise (without --keep-going the first failed line ends the run).
  int Run(std::istream& script);
  // One script line; false (the error printed) when it failed.
  bool RunLine(std::string_view text);

  const TSimOptions& Options() const { return FOptions; }
  std::ostream& Out() { return FOut; }
  // One line of output, its control characters escaped (texts from a save or a script may hold
  // terminal escapes); long report lines are kept whole.
  void Say(const std::string& line);
  // A line of JSON, as its encoder wrote it (which escapes every control character itself).
  void SayData(const std::string& json);
  int32_t LineNumber() const { return FLine; }

  bool HasGame() const { return FGame.has_value(); }
  // The running game; ESimError when none was started or loaded.
  TGameSession& Game();
  TECSWorld& World() { return Game().World(); }
  void SetGame(TGameSession game);
  // The refresh after a player's action: each pending notification printed as "notice: TEXT".
  void Refresh();
  void SayNotices(const std::vector<std::string>& notices);

 private:
  void Fail(const std::string& message);

  TSimOptions FOptions;
  std::ostream& FOut;
  std::optional<TGameSession> FGame;
  int32_t FLine = 0;
};
