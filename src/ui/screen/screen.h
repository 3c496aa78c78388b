// TScreen: what the window asks of every screen. A screen keeps view state only (flags, and a
// selection as an entity handle); everything it shows is read from the world on each refresh,
// and it changes the world only through the player actions (see action_binding.h).
#pragma once
#include <QWidget>

class TfmMain;
class TECSWorld;

class TScreen : public QWidget {
 public:
  // `name` is the screen's object name as the game's design gives it ("frSpace", "frResearch").
  TScreen(TfmMain& main, const QString& name, QWidget* parent = nullptr);

  // A game was started or loaded: what is built from the game's content (the research tree,
  // the designers' lists) is made again, and handles into the previous world are dropped. The
  // window calls it for a screen behind a closed tab when that screen is next shown or asked for.
  virtual void GameStarted() {}
  // The world is about to be replaced (a new game, a load) or dropped: what the screen still runs
  // on it (a timer, a roll, a pop-up over the window) stops and its handles into it are dropped,
  // without reading it. The window calls it for every screen (TfmMain::ReleaseWorld).
  virtual void WorldReleased() {}
  // Redraws from the world. The window calls it after every action while the screen's tab is in
  // front (else once when it is next shown or asked for), only while a game runs.
  virtual void Refresh() = 0;
  // The screen's tab was just opened.
  virtual void Shown() {}
  // Escape: one level back, as the screen's own back control goes (its click, so it asks or
  // refuses as the click would); false where the screen shows no level to go back from.
  virtual bool GoBack() { return false; }
  // Whether the screen has anything to show before a game runs (the menu does).
  virtual bool NeedsGame() const { return true; }
  // Whether the window builds and redraws the screen while its tab is closed. Most wait until
  // their tab opens (or the window is asked for them, TfmMain::Screen), as the player sees
  // nothing of them before; the menu draws without a game.
  virtual bool DrawsWhileHidden() const { return !NeedsGame(); }

 protected:
  TfmMain& Main() const { return FMain; }
  // The running game's world (only while a game runs).
  TECSWorld& World() const;

 private:
  TfmMain& FMain;
};
