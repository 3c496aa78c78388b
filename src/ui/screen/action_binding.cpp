// Controls bound to player actions.
#include "ui/screen/action_binding.h"

#include <QAbstractButton>

#include "ui/screen/window_refresh.h"
#include "ui/widgets/dialogs.h"

namespace {
// Leading "_": bookkeeping, not something the widget dump reports.
constexpr const char* OwnTipProperty = "_ownToolTip";
}

TActionBinding::TActionBinding(TWindowRefresh& window, QAbstractButton& button, TActionSpec spec)
    : QObject(&button), FWindow(window), FButton(button), FSpec(std::move(spec)) {
  setObjectName("actionBinding");
  // Update puts this text back whenever the check passes or no game runs, so a tooltip set on the
  // button after binding is lost at the next Update.
  FOwnTip = button.toolTip();
  button.setProperty(OwnTipProperty, FOwnTip);
  QObject::connect(&button, &QAbstractButton::clicked, this,
                   [this] { dialogs::Guarded([this] { Click(); }); });
}

void TActionBinding::Update() {
  if (!FWindow.Running()) {
    FButton.setEnabled(false);
    FButton.setToolTip(FOwnTip);
    return;
  }
  const TActionResult check = FSpec.Check();
  FButton.setEnabled(check.Ok());
  FButton.setToolTip(check.Ok() ? FOwnTip : QString::fromStdString(check.Text));
}

bool RunAction(TWindowRefresh& window, QWidget& from,
               const std::function<TActionResult()>& action, TRefusalShown shown) {
  const TActionResult result = action();
  if (!result.Ok() && shown == TRefusalShown::Message && !result.Text.empty())
    dialogs::ShowMessage(from.window(), QString::fromStdString(result.Text));
  // The refresh follows a refusal as well as a success, so controls that went stale are checked
  // again either way.
  window.UpdateAllViews();
  return result.Ok();
}

void TActionBinding::Click() {
  // Cleared before the running check, so a click without a game does not leave an older refusal
  // standing.
  FLastRefusal.clear();
  if (!FWindow.Running()) return;
  const bool done = RunAction(
      FWindow, FButton,
      [this] {
        TActionResult answer = FSpec.Run();
        // Kept before the message box and the redraw, which may read it.
        if (!answer.Ok()) FLastRefusal = QString::fromStdString(answer.Text);
        return answer;
      },
      FSpec.Shown);
  // `Then` runs last, on views already redrawn, and is skipped after a refusal.
  if (done && FSpec.Then) FSpec.Then();
}

TActionBinding* BindAction(TWindowRefresh& window, QAbstractButton* button, TActionSpec spec) {
  auto* binding = new TActionBinding(window, *button, std::move(spec));
  binding->Update();
  return binding;
}

// The search goes by the name the constructor sets. Without Q_OBJECT the class shares QObject's
// meta-object, so no other child of a button may be called "actionBinding".
TActionBinding* ActionBindingOf(const QAbstractButton* button) {
  return button != nullptr
             ? button->findChild<TActionBinding*>("actionBinding", Qt::FindDirectChildrenOnly)
             : nullptr;
}

void UpdateActionBindings(QWidget& root) {
  // isVisibleTo ignores whether `root` itself is hidden; a control hidden below it keeps its old
  // state until a later update finds it visible.
  for (TActionBinding* binding : root.findChildren<TActionBinding*>("actionBinding"))
    if (binding->Button().isVisibleTo(&root)) binding->Update();
}
