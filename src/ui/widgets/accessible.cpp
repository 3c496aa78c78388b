// The accessible interface of the painted controls.
#include "ui/widgets/accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include "ui/widgets/dialogs.h"

namespace {
// Lets a screen reader press the game's own painted controls. Once the factory is installed, Qt
// passes it objects that need an accessible interface, and those that are both a widget and a
// TPressable get one with the button role. A press from the reader then runs the control's own
// Press. The helpers at the end set spoken names and descriptions and write only texts that
// differ.
class TPressableInterface : public QAccessibleWidget {
 public:
  TPressableInterface(QWidget* widget, TPressable& pressable)
      : QAccessibleWidget(widget, QAccessible::Button), FPressable(pressable) {}

  QStringList actionNames() const override {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name != pressAction()) return QAccessibleWidget::doAction(name);
    // A disabled widget ignores the press, as it would a click. Guarded reports an exception from
    // Press here, so none escapes into Qt.
    if (widget()->isEnabled()) dialogs::Guarded([this] { FPressable.Press(); });
  }

 private:
  TPressable& FPressable;
};

// TPressable is not a QObject, so dynamic_cast has to find it. Null leaves the object to Qt's
// other factories.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  auto* pressable = dynamic_cast<TPressable*>(object);
  return widget != nullptr && pressable != nullptr ? new TPressableInterface(widget, *pressable)
                                                   : nullptr;
}
}  // namespace

void InstallAccessibility() {
  // Qt forgets its factories with the application: a window rebuilt in a new one installs it
  // again.
  static QPointer<QCoreApplication> installedFor;
  // The QPointer turns null when its application is destroyed, so a later one never passes for it.
  if (installedFor != nullptr && installedFor == QCoreApplication::instance()) return;
  installedFor = QCoreApplication::instance();
  QAccessible::installFactory(&Factory);
}

void SetSpokenName(QWidget& widget, const QString& name) {
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

void SetSpokenDescription(QWidget& widget, const QString& description) {
  if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

void DescribeCard(QWidget& card, const QString& name, const QString& description) {
  SetSpokenName(card, name);
  SetSpokenDescription(card, description.trimmed());
  // The name is built from the caption, not from the previous spoken name, so repeated calls don't
  // pile up. Buttons without a caption keep their names.
  for (QAbstractButton* button : card.findChildren<QAbstractButton*>())
    if (!button->text().isEmpty()) SetSpokenName(*button, button->text() + ": " + name);
}

void ShowBarValue(QProgressBar& bar, int value, int maximum, const QString& what) {
  // The range goes first, because QProgressBar ignores a value outside its current range: 8 would
  // be lost on a bar still ending at 5.
  bar.setRange(0, maximum);
  bar.setValue(value);
  SetSpokenName(bar, QString("%1: %2 из %3").arg(what).arg(value).arg(maximum));
}
