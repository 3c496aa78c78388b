// What the window's pieces (action bindings, overlays) may ask of the window without knowing it:
// whether a game runs, and the one refresh after they changed the world. The window owns the
// refresh; the pieces only ask for it.
#pragma once

class TWindowRefresh {
 public:
  // A game runs (its world exists).
  virtual bool Running() const = 0;
  // The refresh after every change of the world: the pending notifications shown in one message
  // (unless quiet), one run of the update group, every screen redrawn, then the tabs'
  // highlighting, the action controls and the tutorial's step.
  virtual void UpdateAllViews() = 0;

 protected:
  ~TWindowRefresh() = default;
};
