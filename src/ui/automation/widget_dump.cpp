// Reading what the window shows, widget by widget.
#include "ui/automation/widget_dump.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <algorithm>

#include "ui/app/game_tabs.h"
#include "ui/app/main_window.h"
#include "ui/widgets/cut_texts.h"
#include "ui/widgets/elided_label.h"

namespace {
// QString holds UTF-16, while the JSON library takes its strings as UTF-8, so each text bound for
// the dump passes through here.
std::string Utf8(const QString& text) { return text.toStdString(); }

// The widest line of a text in a font.
int TextWidth(const QFontMetrics& metrics, const QString& text) {
  // Stays 0 for an empty text; for "ab\nabcd" the result is the larger of the two advances, with
  // no wrapping considered.
  int width = 0;
  for (const QString& line : text.split('\n')) width = std::max(width, metrics.horizontalAdvance(line));
  return width;
}

// Walks the tree depth first and appends to one flat array, a parent before its children. A widget
// with no name, or with a "qt_" name, gets no entry of its own, but its children are still
// visited.
void Describe(QWidget& window, QWidget& widget, nlohmann::ordered_json& out) {
  const QString name = widget.objectName();
  if (!name.isEmpty() && !name.startsWith("qt_")) {
    nlohmann::ordered_json entry;
    entry["name"] = Utf8(name);
    entry["class"] = widget.metaObject()->className();
    // mapTo needs a real ancestor, so the window itself is placed at 0,0 by hand. Positions are
    // relative to the window, not the parent: a label at (10, 5) in a panel at (100, 40) is
    // written as 110, 45.
    const QPoint at = &widget == &window ? QPoint(0, 0) : widget.mapTo(&window, QPoint(0, 0));
    entry["geometry"] = {at.x(), at.y(), widget.width(), widget.height()};
    entry["visible"] = widget.isVisible();
    entry["enabled"] = widget.isEnabled();
    if (widget.hasFocus()) entry["focus"] = true;
    // Combo boxes, lists and spin boxes are left out here because their content goes under
    // "items", "index" or "value" below.
    if (&widget == &window || qobject_cast<QLabel*>(&widget) ||
        qobject_cast<QAbstractButton*>(&widget) || qobject_cast<QLineEdit*>(&widget) ||
        qobject_cast<QTextEdit*>(&widget) || qobject_cast<QPlainTextEdit*>(&widget))
      entry["text"] = Utf8(WidgetText(widget));
    if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && button->isCheckable())
      entry["checked"] = button->isChecked();
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
      // The reference points into `entry`, whose ordered storage is a vector: adding another key
      // may move it. Fill the array before writing the next key; the list and tab branches below
      // depend on the same order.
      auto& items = entry["items"] = nlohmann::ordered_json::array();
      for (int i = 0; i < combo->count(); ++i) items.push_back(Utf8(combo->itemText(i)));
      entry["index"] = combo->currentIndex();
    }
    if (auto* list = qobject_cast<QListWidget*>(&widget)) {
      auto& items = entry["items"] = nlohmann::ordered_json::array();
      for (int i = 0; i < list->count(); ++i) items.push_back(Utf8(list->item(i)->text()));
      // Lines cut by the list's width that do not keep their whole text as tooltip.
      auto& cut = entry["cutItems"] = nlohmann::ordered_json::array();
      for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem& item = *list->item(i);
        if (!item.isHidden() && ListItemCut(*list, item) && !item.toolTip().contains(item.text()))
          cut.push_back(Utf8(item.text()));
      }
      // The row is -1 when the list has no current item, and it counts hidden rows too.
      entry["index"] = list->currentRow();
    }
    if (auto* progress = qobject_cast<QProgressBar*>(&widget)) {
      entry["value"] = progress->value();
      entry["max"] = progress->maximum();
    }
    if (auto* spin = qobject_cast<QSpinBox*>(&widget)) entry["value"] = spin->value();
    if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
      // Null for a tab widget with another kind of tab bar; its tabs are then written with the
      // normal look.
      auto* bar = dynamic_cast<TGameTabBar*>(tabs->tabBar());
      auto& list = entry["tabs"] = nlohmann::ordered_json::array();
      for (int i = 0; i < tabs->count(); ++i)
        list.push_back({{"page", Utf8(tabs->widget(i)->objectName())},
                        {"enabled", tabs->isTabEnabled(i)},
                        {"look", bar != nullptr ? Utf8(bar->TabLook(i)) : TabLookNormal},
                        {"accessibleName", Utf8(tabs->tabBar()->accessibleTabName(i))}});
      entry["index"] = tabs->currentIndex();
    }
    if (auto* group = qobject_cast<QGroupBox*>(&widget)) entry["title"] = Utf8(group->title());
    if (qobject_cast<QLabel*>(&widget) || qobject_cast<QAbstractButton*>(&widget) ||
        qobject_cast<QComboBox*>(&widget))
      entry["cut"] = TextCut(widget);
    if (!widget.toolTip().isEmpty()) entry["tooltip"] = Utf8(widget.toolTip());
    if (!widget.accessibleName().isEmpty()) entry["accessibleName"] = Utf8(widget.accessibleName());
    if (!widget.accessibleDescription().isEmpty())
      entry["accessibleDescription"] = Utf8(widget.accessibleDescription());
    // What the game declares on the widget: its own dynamic properties (look, fill, tag …);
    // names starting with "_" are the toolkit's or kept for the game's own bookkeeping.
    for (const QByteArray& property : widget.dynamicPropertyNames()) {
      if (property.startsWith('_')) continue;
      // The stored type decides the JSON type, so numbers and flags stay comparable as such; any
      // other type is written as its string form. A property named like a key already in the entry
      // replaces that key's value.
      const QVariant value = widget.property(property.constData());
      const std::string key = property.toStdString();
      if (value.typeId() == QMetaType::Double) entry[key] = value.toDouble();
      else if (value.typeId() == QMetaType::Bool) entry[key] = value.toBool();
      else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt ||
               value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::ULongLong)
        entry[key] = value.toLongLong();
      else entry[key] = Utf8(value.toString());
    }
    out.push_back(std::move(entry));
  }
  // Children that are windows themselves, such as dialogs, are skipped with all they contain: they
  // have their own coordinates, and mapTo must not cross from one window to another.
  for (QObject* child : widget.children())
    if (auto* childWidget = qobject_cast<QWidget*>(child); childWidget && !childWidget->isWindow())
      Describe(window, *childWidget, out);
}
}  // namespace

// The order of the checks matters: a push button is also a QAbstractButton, so its more exact test
// has to come before the general one. Kinds not handled here count as not cut.
bool TextCut(QWidget& widget) {
  // A widget that fits its text itself (wrapping inside long words, ending in "…") knows best.
  if (const auto* fitting = dynamic_cast<const TSelfFitting*>(&widget)) return fitting->Cut();
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    const QString text = label->text();
    // Rich text holds markup, so measuring the raw string would not give the width shown.
    if (text.isEmpty() || label->textFormat() == Qt::RichText) return false;
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                       -label->margin(), -label->margin());
    const QFontMetrics metrics(label->font());
    if (label->wordWrap()) {
      // The width is fixed and the height practically unlimited, so wrapped text grows downwards.
      // Too much height means lines are lost; too much width means a single word is wider than the
      // label.
      const QRect needed =
          metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
      return needed.height() > room.height() || needed.width() > room.width();
    }
    // Two pixels of height are forgiven: with 16-pixel lines, "a\nb" needs 32, so a room 30 high
    // passes and one 29 high is cut.
    const int lines = int(text.count('\n')) + 1;
    return TextWidth(metrics, text) > room.width() || lines * metrics.height() > room.height() + 2;
  }
  if (auto* push = qobject_cast<QPushButton*>(&widget)) {
    if (push->text().isEmpty()) return false;
    QStyleOptionButton option;
    option.initFrom(push);
    option.text = push->text();
    // The style tells how much of the button is left for its contents once frame and padding are
    // taken off.
    const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    return TextWidth(QFontMetrics(push->font()), push->text()) > room.width();
  }
  // Other buttons are judged by their whole preferred width against the actual one, not by the
  // text alone.
  if (auto* button = qobject_cast<QAbstractButton*>(&widget))
    return !button->text().isEmpty() && button->sizeHint().width() > button->width();
  if (auto* combo = qobject_cast<QComboBox*>(&widget)) return ComboTextCut(*combo);
  return false;
}

// Script checks compare against this text as well as the dump, so a change here alters what
// "expect" and "waitfor" match. Kinds not handled give an empty text.
QString WidgetText(QWidget& widget) {
  // Tested first, so a top-level widget of any kind answers with its title.
  if (widget.isWindow()) return widget.windowTitle();
  if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) return edit->text();
  if (auto* memo = qobject_cast<QTextEdit*>(&widget)) return memo->toPlainText();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(&widget)) return memo->toPlainText();
  if (auto* combo = qobject_cast<QComboBox*>(&widget)) return combo->currentText();
  if (auto* list = qobject_cast<QListWidget*>(&widget))
    return list->currentItem() != nullptr ? list->currentItem()->text() : QString();
  // The bare number, without any prefix or suffix the box displays.
  if (auto* spin = qobject_cast<QSpinBox*>(&widget)) return QString::number(spin->value());
  return {};
}

void CatchUpWindow(QWidget& window) {
  // The screens behind closed tabs redraw when they open; a dump reads every screen drawn, with
  // what that posted (polish, layout requests) delivered.
  if (auto* main = dynamic_cast<TfmMain*>(&window); main != nullptr && main->CatchUpScreens())
    QCoreApplication::sendPostedEvents();
}

// Catching up has to come before the walk, since Describe only reads the state and geometry the
// widgets have at that moment.
nlohmann::ordered_json WidgetTree(QWidget& window) {
  CatchUpWindow(window);
  nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
  Describe(window, window, widgets);
  return {{"widgets", widgets}};
}

// Returns an empty text on success, otherwise the path and the reason. The file is opened, and any
// earlier content dropped, before the tree is read, so a path that cannot be opened fails without
// a walk.
QString WriteWidgetDump(QWidget& window, const QString& file) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return file + ": " + out.errorString();
  const std::string text = WidgetTree(window).dump(1) + "\n";
  // Written through a buffer: a full disk may only show at the flush.
  if (out.write(text.data(), qint64(text.size())) != qint64(text.size()) || !out.flush())
    return file + ": " + out.errorString();
  // Closing can itself report a failure, so the error is read once more afterwards.
  out.close();
  if (out.error() != QFileDevice::NoError) return file + ": " + out.errorString();
  return {};
}
