// Mission control's chance bar and its animated roll.
#include "ui/widgets/chance_bar.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPropertyAnimation>
#include <algorithm>

#include "ui/widgets/accessible.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/state_marks.h"
#include "ui/widgets/theme.h"

namespace {
// Builds a bar of coloured parts from percentages, and a progress bar that animates up to a
// number. SetChances stores the clamped shares and writes the labels, then Place turns the shares
// into pixel geometry; a resize runs Place again from the stored values. The roll bar holds one
// completion callback at a time, which the end of the animation takes and runs through
// dialogs::Guarded.
constexpr int RollMilliseconds = 2000;


QLabel* Text(QWidget* parent, const QString& name) {
  // An empty name yields null, so later code tests its label pointers.
  if (name.isEmpty()) return nullptr;
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(theme::FontOfSize(13, true));
  theme::SetTextColour(*label, Qt::black);
  return label;
}
}  // namespace

TChanceBar::TChanceBar(const TNames& names, QWidget* parent) : QFrame(parent) {
  setObjectName(names.Bar);
  setProperty("fill", "#ff00ffff");
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QString("#%1 { background: #00ffff; border: none; }").arg(names.Bar));
  // The failing share is hatched and the partial one dotted, so the three read apart in grey.
  FFailRect = new TBand(names.Fail, QColor(0xff, 0x00, 0x00), TBandPattern::Hatched, this);
  if (!names.Partial.isEmpty())
    FPartialRect = new TBand(names.Partial, QColor(0xff, 0xa5, 0x00), TBandPattern::Dotted, this);
  FIdealRect = new TBand(names.Ideal, QColor(0x00, 0xff, 0x00), TBandPattern::Plain, this);
  // The percentages lie on the bar, not inside their parts: a share too narrow for its text
  // lets the text run on over its neighbour rather than cut it.
  FFailText = Text(this, names.FailText);
  FPartialText = FPartialRect ? Text(this, names.PartialText) : nullptr;
  // The succeeding share's own text sits between the partial and the ideal parts.
  FSuccessText = Text(this, names.SuccessText);
  FIdealText = Text(this, names.IdealText);
  Place();
}

void TChanceBar::SetChances(int fail, int partial) {
  fail = std::clamp(fail, 0, 100);
  partial = std::clamp(partial, 0, 100 - fail);
  FFail = fail;
  FPartial = partial;
  if (FFailText) FFailText->setText(QString("%1%").arg(fail));
  if (FPartialText) FPartialText->setText(partial > 0 ? QString("%1%").arg(partial) : QString());
  if (FSuccessText) FSuccessText->clear();
  if (FIdealText) FIdealText->setText(QString("%1%").arg(100 - fail - partial));
  // A bar without a partial share reads two shares only.
  SetSpokenName(*this, FPartialRect != nullptr
                           ? QString("Шансы: провал %1%, частичный успех %2%, успех %3%")
                                 .arg(fail)
                                 .arg(partial)
                                 .arg(100 - fail - partial)
                           : QString("Шансы: провал %1%, успех %2%")
                                 .arg(fail)
                                 .arg(100 - fail - partial));
  Place();
}

void TChanceBar::resizeEvent(QResizeEvent* event) {
  Place();
  QFrame::resizeEvent(event);
}

void TChanceBar::Place() {
  const int w = width(), h = height();
  const int failWidth = w * FFail / 100;
  const int partialWidth = FPartialRect ? w * FPartial / 100 : 0;
  // The succeeding share takes the rest, so no sliver of the bar is left between the parts.
  const int idealWidth = std::max(0, w - failWidth - partialWidth);
  FFailRect->setGeometry(0, 0, failWidth, h);
  if (FPartialRect) FPartialRect->setGeometry(failWidth, 0, partialWidth, h);
  FIdealRect->setGeometry(w - idealWidth, 0, idealWidth, h);
  if (FSuccessText) FSuccessText->setGeometry(failWidth + partialWidth, 0, 0, h);
  // Each text over its part, widened to its own width where the part is narrower: the failing
  // and partial shares' to the right, the succeeding share's to the left, always on the bar.
  auto place = [&](QLabel* text, int x, int width, bool leftward) {
    if (text == nullptr) return;
    const int needed = text->text().isEmpty() ? 0 : text->sizeHint().width() + 4;
    const int shown = std::min(std::max(width, needed), w);
    const int left = std::clamp(leftward ? x + width - shown : x, 0, std::max(0, w - shown));
    text->setGeometry(left, 0, shown, h);
    text->raise();
  };
  place(FFailText, 0, failWidth, false);
  place(FPartialText, failWidth, partialWidth, false);
  place(FIdealText, w - idealWidth, idealWidth, true);
}

TRollBar::TRollBar(const QString& name, const QString& animationName, QWidget* parent)
    : QProgressBar(parent) {
  setObjectName(name);
  setTextVisible(false);
  setRange(0, 100);
  setValue(0);
  // The roll as a screen reader reads it, following the bar as it fills.
  SetSpokenName(*this, "Бросок: 0 из 100");
  QObject::connect(this, &QProgressBar::valueChanged, this, [this](int value) {
    SetSpokenName(*this, QString("Бросок: %1 из 100").arg(value));
  });
  FAnimation = new QPropertyAnimation(this, "value", this);
  FAnimation->setObjectName(animationName);
  FAnimation->setDuration(RollMilliseconds);
  FAnimation->setEasingCurve(QEasingCurve::OutQuad);
  QObject::connect(FAnimation, &QPropertyAnimation::finished, this, [this] {
    if (!FFinished) return;
    // The owner's handler may start another roll; it gets its own.
    const std::function<void()> finished = std::move(FFinished);
    FFinished = nullptr;
    dialogs::Guarded(finished);
  });
}

void TRollBar::Start(int roll, std::function<void()> finished) {
  // Stopping midway does not emit finished, so the callback of an interrupted roll is dropped, not
  // run.
  FAnimation->stop();
  setMaximum(100);
  setValue(0);
  show();
  FFinished = std::move(finished);
  FAnimation->setStartValue(0);
  // A roll of 0 still moves the bar to 1. With OutQuad, a roll of 80 stands at 60 after half the
  // time.
  FAnimation->setEndValue(std::clamp(roll, 1, 100));
  FAnimation->start();
}

void TRollBar::Stop() {
  FAnimation->stop();
  FFinished = nullptr;
}

bool TRollBar::Running() const { return FAnimation->state() == QAbstractAnimation::Running; }
