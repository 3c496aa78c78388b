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

void TActionBinding::Click() {
  FLastRefusal.clear();
  if (!FWindow.Running()) return;
  const TActionResult result = FSpec.Run();
  if (!result.Ok()) {
    FLastRefusal = QString::fromStdString(result.Text);
    if (FSpec.Shown == TRefusalShown::Message && !FLastRefusal.isEmpty())
      dialogs::ShowMessage(FButton.window(), FLastRefusal);
  }
  FWindow.UpdateAllViews();
  if (result.Ok() && FSpec.Then) FSpec.Then();
}

TActionBinding* BindAction(TWindowRefresh& window, QAbstractButton* button, TActionSpec spec) {
  auto* binding = new TActionBinding(window, *button, std::move(spec));
  binding->Update();
  return binding;
}

TActionBinding* ActionBindingOf(const QAbstractButton* button) {
  return button != nullptr
             ? button->findChild<TActionBinding*>("actionBinding", Qt::FindDirectChildrenOnly)
             : nullptr;
}

void UpdateActionBindings(QWidget& root) {
  for (TActionBinding* binding : root.findChildren<TActionBinding*>("actionBinding"))
    if (binding->Button().isVisibleTo(&root)) binding->Update();
}
