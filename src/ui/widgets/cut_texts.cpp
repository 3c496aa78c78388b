// Cut texts of combo boxes and lists, and the combo boxes' tooltips that give them whole.
#include "ui/widgets/cut_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {
// The tooltip a combo box carries of its own, and the one this file last gave it.
constexpr const char* OwnTip = "_ownTip";
constexpr const char* GivenTip = "_cutTip";

void UpdateTip(QComboBox& combo) {
  const QString now = combo.toolTip();
  // A tooltip set by the screen since the last update is the combo's own.
  if (now != combo.property(GivenTip).toString()) combo.setProperty(OwnTip, now);
  const QString own = combo.property(OwnTip).toString();
  const QString text = combo.currentText();
  const QString tip = !ComboTextCut(combo) ? own : own.isEmpty() ? text : own + "\n" + text;
  combo.setProperty(GivenTip, tip);
  if (tip != now) combo.setToolTip(tip);
}

// Watches one combo box: its size, font and a tooltip the screen sets itself.
class TComboWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // While the combo box is destroyed its events still come, no longer from a combo box.
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (combo == nullptr) return false;
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::FontChange: UpdateTip(*combo); break;
      case QEvent::ToolTipChange:
        if (combo->toolTip() != combo->property(GivenTip).toString()) UpdateTip(*combo);
        break;
      default: break;
    }
    return false;
  }
};

// Finds every combo box as it is first polished, before it is shown.
class TComboTips : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Polish) return false;
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (combo == nullptr || combo->property(GivenTip).isValid()) return false;
    combo->setProperty(GivenTip, combo->toolTip());
    combo->setProperty(OwnTip, combo->toolTip());
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo] { UpdateTip(*combo); });
    combo->installEventFilter(new TComboWatch(combo));
    UpdateTip(*combo);
    return false;
  }
};
}  // namespace

bool ComboTextCut(const QComboBox& combo) {
  const QString text = combo.currentText();
  if (text.isEmpty()) return false;
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  option.currentText = text;
  const QRect field =
      combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
  return combo.fontMetrics().horizontalAdvance(text) > field.width();
}

bool ListItemCut(const QListWidget& list, const QListWidgetItem& item) {
  const QString text = item.text();
  if (text.isEmpty()) return false;
  const QFont font = item.font();
  const QFontMetrics metrics(font.resolve(list.font()));
  // The view's own margin on either side of a line.
  const int room = list.viewport()->width() - 2 * list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
  return metrics.horizontalAdvance(text) > room;
}

void KeepCutComboTextsAsTooltips(QApplication& app) { app.installEventFilter(new TComboTips(&app)); }
