// How a screen runs a player action, the one way: `RunAction` runs it, shows its refusal (or
// swallows it where the screen says so) and refreshes the whole window. One control, one action:
// the binding enables the control only while the action's `Can…` check passes and then shows
// the control's own tooltip; while it is refused, the tooltip is the refusal's text; a click is
// `RunAction` under the window's error guard.
#pragma once
#include <QObject>
#include <QString>
#include <functional>

#include "mechanics/actions/action_result.h"

class QAbstractButton;
class QWidget;
class TWindowRefresh;

// How a refused click reaches the player.
enum class TRefusalShown { Message, Silently };

// Runs `action`; a refusal with a text is shown in a message box over the window of `from` (the
// widget that ran it) unless `shown` says the screen swallows it on purpose; then the window
// refreshes. A step the screen takes on success before the redraw belongs in `action`; one after
// it goes after the call. True when it was done.
bool RunAction(TWindowRefresh& window, QWidget& from,
               const std::function<TActionResult()>& action,
               TRefusalShown shown = TRefusalShown::Message);

struct TActionSpec {
  std::function<TActionResult()> Check;  // the action's `Can…` check; changes nothing
  std::function<TActionResult()> Run;    // the action itself
  std::function<void()> Then;            // after a successful run and the refresh (optional)
  TRefusalShown Shown = TRefusalShown::Message;
};

class TActionBinding : public QObject {
 public:
  TActionBinding(TWindowRefresh& window, QAbstractButton& button, TActionSpec spec);

  // Re-reads the check: enabled state and tooltip. Without a running game the control is off.
  void Update();
  // The click: runs the action, shows a refusal, refreshes, then runs `Then` on success.
  void Click();
  // The refusal of the last click (empty when it ran), for tests and the sweep of the screens.
  const QString& LastRefusal() const { return FLastRefusal; }
  QAbstractButton& Button() const { return FButton; }

 private:
  TWindowRefresh& FWindow;
  QAbstractButton& FButton;
  TActionSpec FSpec;
  QString FOwnTip;
  QString FLastRefusal;
};

// Binds `button` to one action; the binding is the button's child and lives as long as it.
TActionBinding* BindAction(TWindowRefresh& window, QAbstractButton* button, TActionSpec spec);
// The binding of a control, or null.
TActionBinding* ActionBindingOf(const QAbstractButton* button);
// Re-reads the bindings of every control below `root` that would be visible with it.
void UpdateActionBindings(QWidget& root);
