// The script player behind "--ui-script": every action goes through the widgets as a person's
// would, so what a script proves about the window holds for the player too.
#include "ui/automation/ui_script.h"

#include <chrono>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/persistence/regular_file.h"
#include "model/random_source.h"
#include "inspect/script_words.h"
#include "ui/app/command_line.h"
#include "ui/app/game_tabs.h"
#include "ui/app/main_window.h"
#include "ui/app/window_rebuild.h"
#include "ui/automation/widget_dump.h"
#include "ui/widgets/dialogs.h"

// Qt's delivery of a key to the window's shortcuts before the focused widget, as the keyboard
// of a window system does (exported by QtGui for its test helpers; declared as they declare it).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace {
// Plays a text script against the live window, one command per line. RunUiScriptFile reads and
// splits the file, RunUiScript breaks each line into words, and PlayLine finds the widget and acts
// on it. A command that cannot be carried out throws through Fail; RunUiScript prints the message,
// remembers status 1 and goes on with the next line, so one run can report several failures.
// Events are processed before and after each command, so a line sees the effects of the one before
// it.
struct EScriptLine : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const QString& text) { throw EScriptLine(text.toStdString()); }

// Several widgets may share a name, so a visible one wins. The first hidden one is the fallback,
// which lets the caller report "not visible" instead of "no widget".
QWidget* FindByName(QWidget& root, const QString& name) {
  QWidget* hidden = nullptr;
  for (QWidget* widget : root.findChildren<QWidget*>(name)) {
    if (widget->isVisible()) return widget;
    if (hidden == nullptr) hidden = widget;
  }
  return hidden;
}

QWidget* Need(TfmMain& main, const QString& name) {
  QWidget* widget = FindScriptWidget(main, name);
  if (widget == nullptr) Fail("no widget " + name);
  return widget;
}

// Why a person could not use the widget now; empty when they could.
QString Unusable(const QWidget& widget, const QString& name) {
  // Visibility and enabling include the parents: a widget on a tab page that is not selected fails
  // here.
  if (!widget.isVisible()) return name + " is not visible";
  if (!widget.isEnabled()) return name + " is disabled";
  return {};
}

void NeedUsable(QWidget& widget, const QString& name) {
  if (const QString why = Unusable(widget, name); !why.isEmpty()) Fail(why);
}

// The second call delivers events that were posted while the first was working.
void Settle() {
  QApplication::processEvents();
  QApplication::sendPostedEvents();
}

void Select(QWidget& widget, const QString& name, const QString& choice, bool byIndex) {
  if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    const int index = byIndex ? choice.toInt() : combo->findText(choice);
    if (index < 0 || index >= combo->count()) Fail("no item " + choice + " in " + name);
    combo->setCurrentIndex(index);
    return;
  }
  if (auto* list = qobject_cast<QListWidget*>(&widget)) {
    int index = byIndex ? choice.toInt() : -1;
    for (int i = 0; !byIndex && i < list->count(); ++i)
      // An item of two lines (a name over its figures) is chosen by its whole text or its name.
      if (list->item(i)->text() == choice || list->item(i)->text().section('\n', 0, 0) == choice)
        index = i;
    if (index < 0 || index >= list->count()) Fail("no item " + choice + " in " + name);
    list->setCurrentRow(index);
    return;
  }
  Fail(name + " is neither a combo box nor a list");
}

void Type(QWidget& widget, const QString& name, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    edit->setText(text);
    // setText does not emit this signal, which Qt sends on Return or loss of focus, so handlers
    // waiting for it would not run.
    Q_EMIT edit->editingFinished();
    return;
  }
  bool ok = false;
  if (auto* spin = qobject_cast<QSpinBox*>(&widget)) {
    const int value = text.toInt(&ok);
    if (!ok) Fail("not a whole number: " + text);
    // A spin box limits the value to its range without an error: 500 typed into a box that ends at
    // 100 leaves 100.
    spin->setValue(value);
    return;
  }
  if (auto* spin = qobject_cast<QDoubleSpinBox*>(&widget)) {
    const double value = text.toDouble(&ok);
    if (!ok) Fail("not a number: " + text);
    spin->setValue(value);
    return;
  }
  Fail(name + " is neither an edit nor a spin box");
}

// A nested event loop, so timers, animations and repaints go on during the wait.
void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Lets timers and animations run until `pending` says nothing more is awaited (an empty text);
// after 120 s the line fails with what was still awaited.
template <class Pending>
void WaitUntil(Pending pending) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (;;) {
    const QString awaited = pending();
    if (awaited.isEmpty()) return;
    if (std::chrono::steady_clock::now() >= deadline) Fail("waited 120 s: " + awaited);
    Wait(20);
  }
}

// Plays one line; returns false for "quit".
bool PlayLine(TfmMain& main, const QStringList& words) {
  const QString command = words[0];
  auto arg = [&](int i) -> QString {
    if (i >= words.size()) Fail("too few words for " + command);
    return words[i];
  };
  auto count = [&](int n) {
    if (words.size() != n) Fail(command + " takes " + QString::number(n - 1) + " word(s)");
  };
  if (command == "click") {
    count(2);
    QWidget* widget = Need(main, arg(1));
    QString why;
    if (!ClickWidget(*widget, &why)) Fail(why.replace("widget", arg(1)));
  } else if (command == "tap") {
    count(2);
    QWidget* widget = Need(main, arg(1));
    QString why;
    if (!TapWidget(main, *widget, &why)) Fail(why.replace("widget", arg(1)));
  } else if (command == "select") {
    count(3);
    QWidget* widget = Need(main, arg(1));
    NeedUsable(*widget, arg(1));
    bool isNumber = false;
    words[2].toInt(&isNumber);
    // A quoted item was unquoted by the splitter; a bare number is an index.
    Select(*widget, arg(1), arg(2), isNumber && !words[2].isEmpty());
  } else if (command == "type") {
    count(3);
    QWidget* widget = Need(main, arg(1));
    NeedUsable(*widget, arg(1));
    Type(*widget, arg(1), arg(2));
  } else if (command == "key") {
    // "key Tab 12" presses the key twelve times.
    if (words.size() != 2 && words.size() != 3) Fail("key takes 1 or 2 word(s)");
    bool ok = true;
    const int times = words.size() == 3 ? arg(2).toInt(&ok) : 1;
    if (!ok || times < 1 || times > 1000) Fail("not a number of presses: " + arg(2));
    for (int i = 0; i < times; ++i) {
      QString why;
      if (!PressKey(main, arg(1), &why)) Fail(why);
      Settle();
    }
  } else if (command == "expectfocus") {
    count(2);
    QWidget* widget = Need(main, arg(1));
    QWidget* focus = QApplication::focusWidget();
    if (focus != widget)
      Fail(arg(1) + " has not the focus; " +
           (focus == nullptr ? QString("nothing has")
                             : focus->objectName() + " (" + focus->metaObject()->className() +
                                   ") has"));
  } else if (command == "answer") {
    count(2);
    dialogs::QueueAnswer(arg(1));
  } else if (command == "tab") {
    count(2);
    const auto tab = TabOfName(arg(1));
    if (!tab) Fail("no tab " + arg(1));
    if (!main.Tabs()->isTabEnabled(int(*tab))) Fail("tab " + arg(1) + " is disabled");
    main.SelectTab(*tab);
  } else if (command == "wait") {
    count(2);
    bool ok = false;
    const int ms = arg(1).toInt(&ok);
    if (!ok || ms < 0) Fail("not a time in milliseconds: " + arg(1));
    Wait(ms);
  } else if (command == "waitfor") {
    // Timers and animations run until a person could use the widget (and it shows the text,
    // when one is given); a slow machine only takes longer.
    if (words.size() != 2 && words.size() != 3) Fail("waitfor takes 1 or 2 word(s)");
    WaitUntil([&]() -> QString {
      QWidget* widget = FindScriptWidget(main, arg(1));
      if (widget == nullptr) return "no widget " + arg(1);
      if (const QString why = Unusable(*widget, arg(1)); !why.isEmpty()) return why;
      if (words.size() == 3 && WidgetText(*widget) != arg(2))
        return arg(1) + " shows \"" + WidgetText(*widget) + "\"";
      return {};
    });
  } else if (command == "waitgone") {
    // The same until the widget is hidden or gone: an overlay closing at the end of its show.
    count(2);
    WaitUntil([&]() -> QString {
      QWidget* widget = FindScriptWidget(main, arg(1));
      return widget != nullptr && widget->isVisible() ? arg(1) + " is still visible" : QString();
    });
  } else if (command == "seed") {
    count(2);
    bool ok = false;
    const qulonglong seed = arg(1).toULongLong(&ok);
    if (!ok) Fail("not a seed (a whole number from 0): " + arg(1));
    SeedRandom(uint64_t(seed));
  } else if (command == "shot") {
    count(2);
    if (!main.PaintTabs().save(arg(1))) Fail("cannot write " + arg(1));
  } else if (command == "windowshot") {
    count(2);
    if (!GrabWindow(main).save(arg(1))) Fail("cannot write " + arg(1));
  } else if (command == "widgets") {
    count(2);
    const QString why = WriteWidgetDump(main, arg(1));
    if (!why.isEmpty()) Fail("cannot write " + why);
  } else if (command == "expect") {
    count(3);
    QWidget* widget = Need(main, arg(1));
    const QString shown = WidgetText(*widget);
    if (shown != arg(2)) Fail(arg(1) + ": expected \"" + arg(2) + "\", found \"" + shown + "\"");
  } else if (command == "quit") {
    count(1);
    return false;
  } else {
    Fail("unknown command " + command);
  }
  return true;
}
}  // namespace

QWidget* FindScriptWidget(QWidget& window, const QString& name) {
  // A widget of a screen behind a closed tab is there as a window redrawing every screen has it.
  if (auto* main = dynamic_cast<TfmMain*>(&window)) main->CatchUpScreens();
  if (name.startsWith("text:")) {
    const QString caption = name.mid(5);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
      if (button->isVisible() && button->isEnabled() && button->text() == caption) return button;
    return nullptr;
  }
  if (name == window.objectName()) return &window;
  QWidget* at = &window;
  for (const QString& part : name.split('/')) {
    at = FindByName(*at, part);
    if (at == nullptr) return nullptr;
  }
  return at;
}

namespace {
// A press and a release of the left button at `at` in the widget, through the application's
// delivery, as a person's would: a button's own hit test, its pressed state and its click
// signal all take part.
void SendClick(QWidget& widget, QPointF at) {
  const QPointF global = widget.mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // After the release no button is held, hence NoButton for the state while the button that
  // changed is still the left one.
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // Handling the press may delete the widget; the guarded pointer is then null and the release is
  // not sent.
  QPointer<QWidget> alive(&widget);
  QApplication::sendEvent(&widget, &press);
  if (alive) QApplication::sendEvent(alive.data(), &release);
}
}  // namespace

bool PressKey(QWidget& window, const QString& sequence, QString* why) {
  const QKeySequence keys = QKeySequence::fromString(sequence, QKeySequence::PortableText);
  if (keys.count() != 1 || keys[0].key() == Qt::Key_unknown) {
    if (why != nullptr) *why = "not a key: " + sequence;
    return false;
  }
  const QKeyCombination combination = keys[0];
  const int key = int(combination.key());
  const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
  // The text a keyboard would give with the key (none with Ctrl or Alt held).
  QString text;
  if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = "\r";
    else if (key == Qt::Key_Tab) text = "\t";
    else if (key == Qt::Key_Escape) text = QString(QChar(0x1b));
    else if (key < 0x01000000) text = (modifiers & Qt::ShiftModifier) ? QString(QChar(key))
                                                                     : QString(QChar(key)).toLower();
  }
  // A person's key goes to the focused widget of the window in front (the window itself when
  // nothing has the focus), the shortcuts asked first.
  if (!window.isActiveWindow()) {
    window.activateWindow();
    Settle();
  }
  QWidget* target = QApplication::activePopupWidget();
  if (target == nullptr) target = QApplication::activeModalWidget();
  if (target == nullptr) target = QApplication::focusWidget();
  if (target == nullptr) target = window.focusWidget();
  if (target == nullptr) target = &window;
  QPointer<QWidget> alive(target);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  if (!qt_sendShortcutOverrideEvent(target, press.timestamp(), key, modifiers, text, false))
    QApplication::sendEvent(target, &press);
  Settle();
  if (alive) {
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(alive.data(), &release);
  }
  return true;
}

bool ClickWidget(QWidget& widget, QString* why) {
  const QString refusal = Unusable(widget, "widget");
  if (!refusal.isEmpty()) {
    if (why != nullptr) *why = refusal;
    return false;
  }
  // A group that opens and closes is clicked on its caption, as a person would.
  if (auto* group = qobject_cast<QGroupBox*>(&widget); group != nullptr && group->isCheckable()) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    SendClick(widget, QPointF(label.center()));
    return true;
  }
  SendClick(widget, QPointF(widget.width() / 2.0, widget.height() / 2.0));
  return true;
}

bool SelectWidgetItem(QWidget& widget, int index, QString* why) {
  try {
    NeedUsable(widget, "widget");
    Select(widget, "widget", QString::number(index), true);
    return true;
  } catch (const EScriptLine& e) {
    if (why != nullptr) *why = QString::fromUtf8(e.what());
    return false;
  }
}

bool TypeIntoWidget(QWidget& widget, const QString& text, QString* why) {
  try {
    NeedUsable(widget, "widget");
    Type(widget, "widget", text);
    return true;
  } catch (const EScriptLine& e) {
    if (why != nullptr) *why = QString::fromUtf8(e.what());
    return false;
  }
}

bool TapWidget(QWidget& window, QWidget& widget, QString* why) {
  if (!widget.isVisible()) {
    if (why != nullptr) *why = "widget is not visible";
    return false;
  }
  // mapTo requires the widget to be inside the window. The click goes to the topmost child at this
  // point, which may be an overlay or a child of the widget.
  const QPoint centre = widget.mapTo(&window, widget.rect().center());
  QWidget* top = window.childAt(centre);
  if (top == nullptr) top = &window;
  // A disabled control swallows the click, as it would under a person's finger.
  if (top->isEnabled()) SendClick(*top, top->mapFrom(&window, QPointF(centre)));
  // True means that the tap was made, even if another widget received it or a disabled one
  // swallowed it.
  return true;
}

QImage GrabWindow(QWidget& window) {
  const qreal dpr = window.devicePixelRatioF();
  QImage image(window.size() * dpr, QImage::Format_ARGB32);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::black);
  // Paints the widgets into the image instead of reading the screen, so other windows in front do
  // not appear.
  window.render(&image);
  return image;
}

bool PlayUiScript(TfmMain& main, TUiScriptRun& run) {
  dialogs::SetScripted(true);
  // A size chosen by a line rebuilds the window once the line is over, not in its middle.
  SetRebuildWaitsForScript(true);
  bool over = true;
  while (run.Next < run.Lines.size()) {
    const int n = run.Next++;
    std::vector<std::string> parts;
    std::string error;
    const bool ok = SplitScriptLine(run.Lines[n].toStdString(), parts, error);
    QStringList words;
    for (const std::string& part : parts) words << QString::fromStdString(part);
    try {
      if (!ok) Fail(QString::fromStdString(error));
      if (words.isEmpty()) continue;
      Settle();
      const bool goOn = PlayLine(main, words);
      Settle();
      if (!goOn) {
        run.Next = int(run.Lines.size());
        break;
      }
    } catch (const std::exception& e) {
      // The line may hold anything; what reaches the terminal is escaped and short.
      std::fprintf(stderr, "line %d: %s\n", n + 1,
                   dialogs::Printable(QString::fromUtf8(e.what())).constData());
      run.Status = 1;
    }
    if (WindowRebuildAsked()) {
      over = run.Next >= run.Lines.size();
      if (!over) break;
    }
  }
  SetRebuildWaitsForScript(false);
  std::fflush(stderr);
  return over;
}

std::optional<QStringList> ReadUiScriptFile(const QString& file) {
  std::vector<uint8_t> text;
  try {
    text = ReadRegularFile(std::filesystem::path(file.toStdString()), MaxUiScriptBytes);
  } catch (const ESaveError& e) {
    // A pipe or a device is refused unread, and a file beyond the cap unread too.
    std::fprintf(stderr, "cannot read the script %s\n",
                 dialogs::Printable(QString::fromUtf8(e.what())).constData());
    return std::nullopt;
  }
  return QString::fromUtf8(reinterpret_cast<const char*>(text.data()), qsizetype(text.size()))
      .split('\n');
}
