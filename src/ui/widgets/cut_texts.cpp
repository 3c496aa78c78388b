// Cut texts of combo boxes and lists, and the combo boxes' tooltips that give them whole.
#include "ui/widgets/cut_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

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

// A list line without a tooltip of its own gets its whole text as tooltip (the role below keeps
// the tooltip given here, so a changed text changes its tooltip too).
constexpr int GivenLineTip = Qt::UserRole + 0x4C54;

// Only the lines from `first` to `last` (those just added or changed) are looked at.
void GiveLineTips(QListWidget& list, int first, int last) {
  for (int i = std::max(first, 0); i <= last && i < list.count(); ++i) {
    QListWidgetItem& item = *list.item(i);
    const QString tip = item.toolTip();
    // The tooltip is still the one given here (the screen has not set one of its own since).
    const bool given = !tip.isEmpty() && item.data(GivenLineTip).toString() == tip;
    if ((tip.isEmpty() || given) && tip != item.text()) {
      item.setData(GivenLineTip, item.text());
      item.setToolTip(item.text());
    }
  }
}

// Finds every combo box and list as it is first polished, before it is shown.
class TComboTips : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Polish) return false;
    if (auto* list = qobject_cast<QListWidget*>(watched);
        list != nullptr && !list->property(GivenTip).isValid()) {
      list->setProperty(GivenTip, true);
      QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list,
                       [list](const QModelIndex&, int first, int last) {
                         GiveLineTips(*list, first, last);
                       });
      QObject::connect(list->model(), &QAbstractItemModel::dataChanged, list,
                       [list](const QModelIndex& from, const QModelIndex& to) {
                         GiveLineTips(*list, from.row(), to.row());
                       });
      GiveLineTips(*list, 0, list->count() - 1);
      return false;
    }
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
  int widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest > room;
}

void KeepCutTextsAsTooltips(QApplication& app) { app.installEventFilter(new TComboTips(&app)); }
