// The settings page.
#include "ui/menu/settings_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "ui/app/settings.h"
#include "ui/app/window_rebuild.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/window_cover.h"

// Builds a settings page that lies over its parent widget and stays hidden until it is opened. The
// controls are loaded from the shared player settings, and a change to one of them writes all
// three values back, saves them and may ask for the window to be rebuilt. The loading step runs
// before the signals are connected, so building the page saves nothing. The parent must not be
// null: the page filters its events to follow its size.
TfrSettings::TfrSettings(QWidget* parent) : QWidget(parent) {
  setObjectName("frSettings");
  setAttribute(Qt::WA_StyledBackground);
  theme::SetPanelLook(*this, "page");
  TakeWindowKeyboard(*this, TCoverShortcuts::Window);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(10);

  auto* title = new QLabel("Настройки");
  title->setObjectName("lbSettingsTitle");
  title->setFont(theme::FontOfSize(20, true));
  layout->addWidget(title);

  auto* sizeCaption = new QLabel("Размер текста и интерфейса");
  layout->addWidget(sizeCaption);
  FSize = new QComboBox;
  FSize->setObjectName("cbSize");
  // The percent is also stored as item data, which Fill searches and Changed reads, so the visible
  // text can change freely.
  for (const int percent : SizeChoices) FSize->addItem(QString("%1 %").arg(percent), percent);
  FSize->setAccessibleName("Размер текста и интерфейса");
  sizeCaption->setBuddy(FSize);
  layout->addWidget(FSize);
  FSizeNote = new QLabel;
  FSizeNote->setObjectName("lbSizeNote");
  FSizeNote->setWordWrap(true);
  FSizeNote->setFont(theme::FontOfSize(11));
  theme::SetTextColour(*FSizeNote, theme::Grey);
  layout->addWidget(FSizeNote);

  FWatchLaunch = new QCheckBox("Смотреть запуск ракеты");
  FWatchLaunch->setObjectName("chWatchLaunch");
  FWatchLaunch->setToolTip("Без отметки показ запуска сразу идёт к результату");
  layout->addWidget(FWatchLaunch);
  FMonthNotices = new QCheckBox("Сообщения месяца в окне");
  FMonthNotices->setObjectName("chMonthNotices");
  FMonthNotices->setToolTip("Без отметки события месяца не показываются окном сообщения");
  layout->addWidget(FMonthNotices);
  layout->addStretch(1);

  auto* back = new QPushButton("Назад");
  back->setObjectName("btSettingsBack");
  back->setMinimumHeight(36);
  layout->addWidget(back);

  Fill();
  connect(FSize, &QComboBox::currentIndexChanged, this,
          [this] { dialogs::Guarded([this] { Changed(); }); });
  for (QCheckBox* box : {FWatchLaunch, FMonthNotices})
    connect(box, &QCheckBox::toggled, this, [this] { dialogs::Guarded([this] { Changed(); }); });
  connect(back, &QPushButton::clicked, this, [this] { Close(); });
  parent->installEventFilter(this);
  hide();
}

void TfrSettings::Fill() {
  const TPlayerSettings& settings = PlayerSettings();
  // Without the blockers, setting the first control would run Changed, which would store the old
  // states of the two not yet filled.
  const QSignalBlocker a(FSize), b(FWatchLaunch), c(FMonthNotices);
  FSize->setCurrentIndex(FSize->findData(settings.SizePercent));
  FWatchLaunch->setChecked(settings.WatchLaunch);
  FMonthNotices->setChecked(settings.MonthNotices);
  FSizeNote->setText(SizeNote());
}

QString TfrSettings::SizeNote() const {
  const TWindowSize& size = WindowSize();
  if (size.ByEnvironment) return "Размер окна задан переменной QT_SCALE_FACTOR.";
  const int asked = PlayerSettings().SizePercent;
  // Rounded because a scale of 1.15 times 100 falls just under 115 in floating point; truncation
  // would give 114 and wrongly report a reduced window.
  const int opened = int(std::lround(size.Scale * 100));
  // Between the choice and the new window (a test's window is never rebuilt: it stays so).
  if (asked != size.Asked) return "Окно перестраивается под новый размер.";
  if (opened < asked)
    return QString("Окно уменьшено до %1 %, чтобы поместиться на экране.").arg(opened);
  return {};
}

void TfrSettings::Changed() {
  TPlayerSettings& settings = PlayerSettings();
  settings.SizePercent = ClampSizePercent(FSize->currentData().toInt());
  settings.WatchLaunch = FWatchLaunch->isChecked();
  settings.MonthNotices = FMonthNotices->isChecked();
  // A failed save is only reported: the new values stay in memory and the size is still applied
  // below.
  if (const QString why = SavePlayerSettings(); !why.isEmpty()) dialogs::ShowMessage(this, why);
  // A new size rebuilds the window at once, the game and this page kept, unless the screen
  // leaves the window at the scale it has; a scale the environment set stays.
  TWindowSize& size = WindowSize();
  if (!size.ByEnvironment && settings.SizePercent != size.Asked) {
    const QSize area = AvailableAreaAtScaleOne(*window());
    const double fitted =
        area.isEmpty() ? 1.0 : FittedScale(settings.SizePercent, area.width(), area.height());
    // If 150 % was cut to a scale of 1.2 and 175 % also fits at 1.2, a rebuild would change
    // nothing. Recording the new request is enough, and stops SizeNote from announcing a rebuild.
    if (fitted == size.Scale)
      size.Asked = settings.SizePercent;
    else
      AskWindowRebuild();
  }
  FSizeNote->setText(SizeNote());
}

void TfrSettings::Open() {
  Fill();
  if (auto* owner = parentWidget()) setGeometry(owner->rect());
  // Called before the size box takes the focus, while the control that opened the page can still
  // hold it.
  FFocus.Opening(*this);
  show();
  raise();
  FSize->setFocus(Qt::OtherFocusReason);
}

void TfrSettings::Close() {
  // Read before hiding, since Qt moves the focus off a hidden widget. If the focus was here and
  // could not be returned, the parent takes it.
  const bool focused = HoldsFocus(*this);
  const bool returned = FFocus.Closing(*this);
  hide();
  if (focused && !returned)
    if (auto* owner = parentWidget()) owner->setFocus(Qt::OtherFocusReason);
}

void TfrSettings::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Close();
    // Returning here keeps Escape from reaching the parent, as the base handler would ignore the
    // key and pass it on.
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TfrSettings::eventFilter(QObject* watched, QEvent* event) {
  // No layout places the page, so it copies the parent's new size itself. While hidden it can skip
  // this, as Open sets the geometry again.
  if (watched == parent() && event->type() == QEvent::Resize && isVisible())
    setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}
