// Playing the tutorial's steps without a window.
#include "common/tutorial_play.h"

// Repeats a step's action, followed by a month or a refresh, until its condition holds; twelve
// clicks bound a step that never completes, and the first failed step ends the run.
bool PlayTutorialTask(TGameSession& game, TTutorialTask task) {
  for (int click = 0; click < 12 && !TutorialTaskDone(game.World(), task); ++click) {
    if (DoTutorialTask(game, task) == TTutorialNext::TakeTurn) {
      if (!game.NextTurn(std::nullopt).Taken) return false;
    } else {
      game.Refresh();
    }
  }
  return TutorialTaskDone(game.World(), task);
}

bool PlayTutorialTasks(TGameSession& game) {
  for (int t = int(TTutorialTask::AcceptTestMission); t <= int(TTutorialTask::WaitForLaunch); ++t)
    if (!PlayTutorialTask(game, TTutorialTask(t))) return false;
  return true;
}
