// Reading what the window shows, widget by widget.
#include "ui/automation/widget_dump.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTextEdit>

#include "ui/app/game_tabs.h"

namespace {
std::string Utf8(const QString& text) { return text.toStdString(); }

void Describe(QWidget& window, QWidget& widget, nlohmann::ordered_json& out) {
  const QString name = widget.objectName();
  if (!name.isEmpty() && !name.startsWith("qt_")) {
    nlohmann::ordered_json entry;
    entry["name"] = Utf8(name);
    entry["class"] = widget.metaObject()->className();
    const QPoint at = &widget == &window ? QPoint(0, 0) : widget.mapTo(&window, QPoint(0, 0));
    entry["geometry"] = {at.x(), at.y(), widget.width(), widget.height()};
    entry["visible"] = widget.isVisible();
    entry["enabled"] = widget.isEnabled();
    if (&widget == &window || qobject_cast<QLabel*>(&widget) ||
        qobject_cast<QAbstractButton*>(&widget) || qobject_cast<QLineEdit*>(&widget) ||
        qobject_cast<QTextEdit*>(&widget) || qobject_cast<QPlainTextEdit*>(&widget))
      entry["text"] = Utf8(WidgetText(widget));
    if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && button->isCheckable())
      entry["checked"] = button->isChecked();
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
      auto& items = entry["items"] = nlohmann::ordered_json::array();
      for (int i = 0; i < combo->count(); ++i) items.push_back(Utf8(combo->itemText(i)));
      entry["index"] = combo->currentIndex();
    }
    if (auto* list = qobject_cast<QListWidget*>(&widget)) {
      auto& items = entry["items"] = nlohmann::ordered_json::array();
      for (int i = 0; i < list->count(); ++i) items.push_back(Utf8(list->item(i)->text()));
      entry["index"] = list->currentRow();
    }
    if (auto* progress = qobject_cast<QProgressBar*>(&widget)) {
      entry["value"] = progress->value();
      entry["max"] = progress->maximum();
    }
    if (auto* spin = qobject_cast<QSpinBox*>(&widget)) entry["value"] = spin->value();
    if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
      auto* bar = dynamic_cast<TGameTabBar*>(tabs->tabBar());
      auto& list = entry["tabs"] = nlohmann::ordered_json::array();
      for (int i = 0; i < tabs->count(); ++i)
        list.push_back({{"page", Utf8(tabs->widget(i)->objectName())},
                        {"enabled", tabs->isTabEnabled(i)},
                        {"look", bar != nullptr ? Utf8(bar->TabLook(i)) : TabLookNormal}});
      entry["index"] = tabs->currentIndex();
    }
    for (const char* property : {"look", "fill", "opacity", "tag", "indent", "reduced"}) {
      const QVariant value = widget.property(property);
      if (!value.isValid()) continue;
      if (value.typeId() == QMetaType::Double) entry[property] = value.toDouble();
      else if (value.typeId() == QMetaType::Bool) entry[property] = value.toBool();
      else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt)
        entry[property] = value.toLongLong();
      else entry[property] = Utf8(value.toString());
    }
    out.push_back(std::move(entry));
  }
  for (QObject* child : widget.children())
    if (auto* childWidget = qobject_cast<QWidget*>(child); childWidget && !childWidget->isWindow())
      Describe(window, *childWidget, out);
}
}  // namespace

QString WidgetText(QWidget& widget) {
  if (widget.isWindow()) return widget.windowTitle();
  if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) return edit->text();
  if (auto* memo = qobject_cast<QTextEdit*>(&widget)) return memo->toPlainText();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(&widget)) return memo->toPlainText();
  if (auto* combo = qobject_cast<QComboBox*>(&widget)) return combo->currentText();
  if (auto* list = qobject_cast<QListWidget*>(&widget))
    return list->currentItem() != nullptr ? list->currentItem()->text() : QString();
  if (auto* spin = qobject_cast<QSpinBox*>(&widget)) return QString::number(spin->value());
  return {};
}

nlohmann::ordered_json WidgetTree(QWidget& window) {
  nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
  Describe(window, window, widgets);
  return {{"widgets", widgets}};
}

QString WriteWidgetDump(QWidget& window, const QString& file) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return file + ": " + out.errorString();
  const std::string text = WidgetTree(window).dump(1) + "\n";
  // Written through a buffer: a full disk may only show at the flush.
  if (out.write(text.data(), qint64(text.size())) != qint64(text.size()) || !out.flush())
    return file + ": " + out.errorString();
  out.close();
  if (out.error() != QFileDevice::NoError) return file + ": " + out.errorString();
  return {};
}
