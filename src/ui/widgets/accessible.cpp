// The accessible interface of the painted controls.
#include "ui/widgets/accessible.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QProgressBar>
#include <QWidget>

#include "ui/widgets/dialogs.h"

namespace {
class TPressableInterface : public QAccessibleWidget {
 public:
  TPressableInterface(QWidget* widget, TPressable& pressable)
      : QAccessibleWidget(widget, QAccessible::Button), FPressable(pressable) {}

  QStringList actionNames() const override {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name != pressAction()) return QAccessibleWidget::doAction(name);
    if (widget()->isEnabled()) dialogs::Guarded([this] { FPressable.Press(); });
  }

 private:
  TPressable& FPressable;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  auto* pressable = dynamic_cast<TPressable*>(object);
  return widget != nullptr && pressable != nullptr ? new TPressableInterface(widget, *pressable)
                                                   : nullptr;
}
}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&Factory);
}

void DescribeCard(QWidget& card, const QString& name, const QString& description) {
  card.setAccessibleName(name);
  card.setAccessibleDescription(description.trimmed());
  for (QAbstractButton* button : card.findChildren<QAbstractButton*>())
    if (!button->text().isEmpty()) button->setAccessibleName(button->text() + ": " + name);
}

void ShowBarValue(QProgressBar& bar, int value, int maximum, const QString& what) {
  bar.setRange(0, maximum);
  bar.setValue(value);
  bar.setAccessibleName(QString("%1: %2 из %3").arg(what).arg(value).arg(maximum));
}
