// The problems panel and its cards: drawn from the engine's panel records; the ground actions
// and the test range switch go through the player actions.
#include "ui/designers/problems_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "mechanics/actions/design_actions.h"
#include "mechanics/actions/problem_actions.h"
#include "model/components.h"
#include "present/problems_panel_shown.h"
#include "ui/app/main_window.h"
#include "ui/screen/action_binding.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/theme.h"

// A plain filled rectangle (or circle): the card's stripe and bar, the test lamp. Its colour is
// kept in the "fill" property, as the widget dump and the tests read it.
class TFillRect : public QWidget {
 public:
  // The rectangle lets mouse events through, so a click on the stripe or the bar still reaches the
  // card and toggles it.
  TFillRect(const char* name, bool round, QWidget* parent) : QWidget(parent), FRound(round) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void SetFill(const QColor& colour) {
    // A repeated colour is skipped to save a repaint. The property test makes the first call go
    // through even when the given colour equals the default one, so "fill" is set after any call.
    if (colour == FColour && property("fill").isValid()) return;
    FColour = colour;
    setProperty("fill", colour.name(QColor::HexArgb));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, FRound);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FColour);
    if (FRound)
      painter.drawEllipse(QRectF(rect()));
    else
      painter.drawRect(rect());
  }

 private:
  bool FRound;
  QColor FColour;
};

namespace {
// Colours of the panel.
const QColor SolvedGreen{0xFF57C06A};
const QColor MajorAmber{0xFFE8B23A};
const QColor CatastrophicRed{0xFFE05252};
const QColor UnknownGrey{0xFF8B8B99};
const QColor QuietGrey{0xFF9A9AA6};
const QColor TestBlue{0xFFBCD6EA};
const QColor BarBackground{0xFF40404A};

// The heights follow the fixed positions in the card's constructor. The buttons end at 54 + 26 =
// 80, plus 4 gives 84; the detail text ends at 88 + 80 = 168, plus 6 gives 174; the log ends at
// 172 + 48 = 220, plus 6 gives 226. Moving a child means changing these too.
constexpr int CollapsedHeight = 84;
constexpr int ExpandedHeight = 174;
constexpr int ExpandedWithLogHeight = 226;

// Line ends become a single "\n", the form QPlainTextEdit::toPlainText gives back. SetMemoText
// relies on this: with "\r\n" left in, its comparison would find a difference on every refresh.
QString Text(const std::string& text) {
  return QString::fromStdString(text).replace("\r\n", "\n");
}

// Minor and unknown tones share the grey, as does a value with no case here.
QColor ToneColour(TProblemTone tone) {
  switch (tone) {
    case TProblemTone::Solved: return SolvedGreen;
    case TProblemTone::Major: return MajorAmber;
    case TProblemTone::Catastrophic: return CatastrophicRed;
    case TProblemTone::Minor:
    case TProblemTone::Unknown: break;
  }
  return UnknownGrey;
}

// A text that may not fit the card: the label ends it in "…" and the tooltip gives it whole.
void SetWholeText(QLabel& label, const QString& text) {
  if (text == label.text()) return;
  label.setText(text);
  label.setToolTip(text);
}

// The template parameter chooses the label class, for instance TElidedLabel for texts that may be
// too long; the rest of the setup is the same.
template <class TLabel = QLabel>
TLabel* NewLabel(const char* name, int fontSize, const QColor& colour, QWidget* parent) {
  auto* label = new TLabel(parent);
  label->setObjectName(name);
  label->setFont(theme::FontOfSize(fontSize));
  theme::SetTextColour(*label, colour);
  return label;
}

QPushButton* NewButton(const char* name, int fontSize, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setFont(theme::FontOfSize(fontSize));
  return button;
}

QPlainTextEdit* NewMemo(const char* name, int fontSize, QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setFont(theme::FontOfSize(fontSize));
  memo->setFrameShape(QFrame::NoFrame);
  memo->hide();
  return memo;
}

// setPlainText drops the selection and the scroll position, so an unchanged text is left alone and
// a refresh does not disturb a player who is reading it.
void SetMemoText(QPlainTextEdit& memo, const QString& text) {
  if (memo.toPlainText() != text) memo.setPlainText(text);
}

// Asks the button's action again whether it is allowed now. A button without a binding is passed
// over.
void UpdateBinding(QPushButton& button) {
  if (TActionBinding* binding = ActionBindingOf(&button)) binding->Update();
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The card

TfrProblemCard::TfrProblemCard(TfmMain& main, int index, QWidget* parent) : QFrame(parent) {
  setObjectName(QString("ProblemCard%1").arg(index));
  setFixedSize(CardWidth, CollapsedHeight);
  // The children are placed by hand against this width. With 340, the content runs from 14 to 326;
  // the three buttons take 14 to 112, 118 to 222 and 228 to 326, with gaps of 6.
  constexpr int W = CardWidth;

  auto* background = new QFrame(this);
  background->setObjectName("rlBackground");
  theme::SetPanelLook(*background, "panelstyle");
  background->setGeometry(0, 0, W, CollapsedHeight);

  FStripe = new TFillRect("rectStripe", false, this);
  FStripe->setGeometry(0, 0, 4, CollapsedHeight);

  FName = NewLabel<TElidedLabel>("lbName", 12, theme::White, this);
  FName->setFont(theme::FontOfSize(12, true));
  FName->setGeometry(14, 6, W - 28, 18);
  FMeta = NewLabel<TElidedLabel>("lbMeta", 10, QuietGrey, this);
  FMeta->setGeometry(14, 26, W - 86, 16);
  FPct = NewLabel("lbPct", 10, QuietGrey, this);
  FPct->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FPct->setGeometry(W - 64, 26, 50, 16);

  FBarBg = new TFillRect("rectBarBg", false, this);
  FBarBg->SetFill(BarBackground);
  FBarBg->setGeometry(14, 46, W - 28, 4);
  FBarFill = new TFillRect("rectBarFill", false, this);
  // The fill lies exactly over the track and starts with no width; ShowData sets the width from
  // the information known.
  FBarFill->setGeometry(14, 46, 0, 4);

  FTest = NewButton("btTest", 10, this);
  FTest->setGeometry(14, 54, 98, 26);
  FFix = NewButton("btFix", 10, this);
  FFix->setGeometry(118, 54, 104, 26);
  FInstrument = NewButton("btInstrument", 10, this);
  FInstrument->setGeometry(228, 54, W - 14 - 228, 26);
  for (QPushButton* button : {FTest, FFix, FInstrument}) theme::SetPanelLook(*button, "compact");

  FDetail = NewMemo("mmDetail", 10, this);
  FDetail->setGeometry(14, 88, W - 28, 80);
  FLog = NewMemo("mmLog", 9, this);
  FLog->setGeometry(14, 172, W - 28, 48);

  // OnChanged is looked up when an action has succeeded, since the panel sets it only after the
  // card is constructed.
  const auto changed = [this] {
    if (OnChanged) OnChanged(*this);
  };
  // The handles are read through the running game's world, so a card left over from a previous
  // game never reaches into a world that is gone.
  const auto bound = [&main](TECSEntity e) {
    // The null test and the running test come before World(), so the world is asked for only while
    // a game runs. A null result goes on to the action functions in place of the old handle.
    return e.IsNull() || !main.Running() ? TECSEntity::Null() : main.World().Unpack(e.Id);
  };
  // Both the check and the action resolve the handles anew, so neither works with a handle kept
  // from an earlier moment. The same pattern serves all three buttons.
  BindAction(main, FTest,
             {[this, bound] { return CanStartGroundTest(bound(Design), bound(Problem)); },
              [this, bound] { return StartGroundTest(bound(Design), bound(Problem)); },
              changed});
  BindAction(main, FFix,
             {[this, bound] { return CanStartFix(bound(Design), bound(Problem)); },
              [this, bound] { return StartFix(bound(Design), bound(Problem)); }, changed});
  BindAction(main, FInstrument,
             {[this, bound] { return CanInstrumentProblem(bound(Design), bound(Problem)); },
              [this, bound] { return InstrumentProblem(bound(Design), bound(Problem)); },
              changed});
}

// Fills the card from one record of the problem and sizes it for its state. The handles are stored
// first, because UpdateBinding below runs the buttons' checks, and those read Design and Problem.
void TfrProblemCard::ShowData(TECSEntity design, TECSEntity problem, bool expanded) {
  Design = design;
  Problem = problem;
  const TProblemCardShown view = ProblemCardShown(problem);
  constexpr int W = CardWidth;

  SetWholeText(*FName, Text(view.Name));
  theme::SetTextColour(*FName, view.NameKnown ? theme::White : UnknownGrey);
  SetWholeText(*FMeta, Text(view.Meta));
  FPct->setText(Text(view.Percent));

  const QColor tone = ToneColour(view.Tone);
  FStripe->SetFill(tone);
  FBarFill->SetFill(tone);
  // The track is 340 - 28 = 312 wide, and InfoBarFill turns the information into a part of it. A
  // fill of zero width is hidden.
  FBarFill->setFixedWidth(InfoBarFill(W - 28, view.Info));
  FBarFill->setVisible(FBarFill->width() > 0);

  FTest->setText(Text(view.TestCaption));
  FFix->setText(Text(view.FixCaption));
  FInstrument->setText(Text(view.InstrumentCaption));
  for (QPushButton* button : {FTest, FFix, FInstrument}) {
    // A solved problem has nothing left to start, so its buttons go; their bindings are still
    // updated and are right if the card is reused for another problem.
    button->setVisible(!view.Solved);
    UpdateBinding(*button);
  }

  // The log needs both an expanded card and some text. Expanded with an empty log gives height
  // 174, with a log 226, and a collapsed card is 84 in either case.
  const bool withLog = expanded && !view.Log.empty();
  if (expanded) {
    SetMemoText(*FDetail, Text(view.Detail));
    if (withLog) SetMemoText(*FLog, Text(view.Log));
  }
  FDetail->setVisible(expanded);
  FLog->setVisible(withLog);
  const int height = !expanded ? CollapsedHeight : withLog ? ExpandedWithLogHeight : ExpandedHeight;
  setFixedHeight(height);
  FStripe->setFixedHeight(height);
  // The background has no field of its own and is found by the object name given in the
  // constructor. Renaming it in one place only would make this a null pointer.
  findChild<QFrame*>("rlBackground", Qt::FindDirectChildrenOnly)->setFixedHeight(height);
}

// Buttons other than the left go on to the base class. The card does not change its own state: the
// panel decides which card is expanded and calls ShowData back.
void TfrProblemCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QFrame::mouseReleaseEvent(event);
  dialogs::Guarded([this] {
    if (OnToggle) OnToggle(*this);
  });
}

// ---------------------------------------------------------------------------------------------
// The panel

TfrProblemsPanel::TfrProblemsPanel(TfmMain& main, TProblemsSide side, QWidget* parent)
    : TScreen(main, side == TProblemsSide::Rocket ? "frProblemsRocket1" : "frProblemsCraft1",
              parent),
      FSide(side) {
  // Builds the fixed parts once: segments, test strip, section row and scroll area. Cards are
  // added later by Render as problems need them.
  resize(PanelWidth, PanelHeight);
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 0, 0);
  column->setSpacing(8);

  // Segment row: back to the designer, or this page.
  auto* segments = new QHBoxLayout;
  segments->setContentsMargins(0, 0, 8, 0);
  segments->setSpacing(0);
  FSegRocket = NewButton("btSegRocket", 11, this);
  FSegProblems = NewButton("btSegProblems", 11, this);
  FSegProblems->setText("Проблемы");
  for (QPushButton* button : {FSegRocket, FSegProblems}) {
    button->setCheckable(true);
    button->setFixedHeight(32);
    theme::SetPanelLook(*button, "segment");
    segments->addWidget(button, 1);
  }
  // The first segment closes the page, and through OnClose the designer returns.
  connect(FSegRocket, &QPushButton::clicked, this, [this] { dialogs::Guarded([this] { HideFull(); }); });
  // A click on the current segment unchecks it, as it is a plain checkable button. Render draws
  // the header again, and SetSegments there checks it back.
  connect(FSegProblems, &QPushButton::clicked, this, [this] { dialogs::Guarded([this] { Render(); }); });
  column->addLayout(segments);
  // A caption from the side alone, used until a design's header brings its own.
  SetSegments(side == TProblemsSide::Rocket ? "Ракета" : "ПН");

  // Test strip: lamp, what the test range does, start or stop.
  FTestStrip = new QFrame(this);
  FTestStrip->setObjectName("pnTestStrip");
  FTestStrip->setFixedSize(344, 40);
  theme::SetPanelLook(*FTestStrip, "panelstyle");
  auto* strip = new QHBoxLayout(FTestStrip);
  strip->setContentsMargins(10, 4, 6, 4);
  strip->setSpacing(8);
  FLed = new TFillRect("rectLed", true, FTestStrip);
  FLed->setFixedSize(8, 8);
  FLed->SetFill(UnknownGrey);
  FTest = NewLabel("lbTest", 10, TestBlue, FTestStrip);
  FTest->setWordWrap(true);
  FTesting = NewButton("btTesting", 10, FTestStrip);
  FTesting->setFixedSize(110, 28);
  FTesting->setText("Включить");
  strip->addWidget(FLed, 0, Qt::AlignVCenter);
  strip->addWidget(FTest, 1);
  strip->addWidget(FTesting, 0, Qt::AlignVCenter);
  column->addWidget(FTestStrip);
  // The check and the switch both go through Bound, so they follow whichever design the panel
  // holds at that moment.
  BindAction(main, FTesting,
             {[this] { return CanToggleDesignTest(Bound()); },
              [this] { return ToggleDesignTest(Bound()); }, [this] { Render(); }});

  // Section title and the design's experience.
  auto* section = new QHBoxLayout;
  section->setContentsMargins(6, 0, 14, 0);
  FSection = NewLabel("lbSection", 9, UnknownGrey, this);
  FXP = NewLabel("lbXP", 10, MajorAmber, this);
  FXP->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  section->addWidget(FSection, 1);
  section->addWidget(FXP);
  // The row is wrapped in a widget because a layout alone cannot be given a fixed height.
  auto* sectionRow = new QWidget(this);
  sectionRow->setFixedHeight(20);
  sectionRow->setLayout(section);
  column->addWidget(sectionRow);

  // The cards.
  FScroll = new QScrollArea(this);
  FScroll->setObjectName("VertScrollBox1");
  FScroll->setWidgetResizable(true);
  FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FScroll->setFrameShape(QFrame::NoFrame);
  FCardHost = new QWidget;
  FCardLayout = new QVBoxLayout(FCardHost);
  FCardLayout->setContentsMargins(2, 0, 4, 8);
  FCardLayout->setSpacing(8);
  FCardLayout->setAlignment(Qt::AlignTop);
  // The host grows with its cards at once, so an expanded card never overlaps the next one.
  FCardLayout->setSizeConstraint(QLayout::SetMinimumSize);
  // The label lives in the same layout as the cards and stays its last item: Render inserts each
  // card in front of it.
  FEmpty = NewLabel("lbEmpty", 11, QuietGrey, FCardHost);
  FEmpty->setAlignment(Qt::AlignCenter);
  FEmpty->setWordWrap(true);
  FEmpty->setText(Text("Проблем пока не обнаружено.\r\nПроверяйте дизайн на испытаниях: так "
                       "находятся новые проблемы."));
  FEmpty->setContentsMargins(12, 40, 12, 0);
  FEmpty->hide();
  FCardLayout->addWidget(FEmpty);
  FScroll->setWidget(FCardHost);
  column->addWidget(FScroll, 1);

  // Starts explicitly hidden, so isHidden is true and ShowData and Refresh draw nothing until
  // ShowFull.
  hide();
}

// FDesign may outlive the world it came from, so its id is resolved in the running world on each
// use. Null without a design or a running game.
TECSEntity TfrProblemsPanel::Bound() const {
  if (FDesign.IsNull() || !Main().Running()) return TECSEntity::Null();
  return World().Unpack(FDesign.Id);
}

bool TfrProblemsPanel::HasProblems() const {
  const TECSEntity design = Bound();
  return !design.IsNull() && design.Has<TProblems>();
}

void TfrProblemsPanel::ShowData(TECSEntity design) {
  // Stored even while the panel is hidden, so that ShowFull has a design to test and draw.
  // isHidden tells whether the panel itself was hidden, not whether its tab is on screen.
  FDesign = design;
  if (!isHidden()) Render();
}

void TfrProblemsPanel::ShowFull() {
  // The design must have been given by ShowData before. Callers see from the panel's visibility
  // whether it opened.
  if (!HasProblems()) return;
  show();
  raise();
  Render();
}

void TfrProblemsPanel::HideFull() {
  if (isHidden()) return;
  // Hidden before OnClose runs: an owner that calls HideFull again from its callback meets the
  // test above and returns, instead of going round in a loop.
  hide();
  FExpanded = TECSEntity::NullId;
  if (OnClose) OnClose();
}

void TfrProblemsPanel::ExpandFirst() {
  if (!HasProblems()) return;
  const TECSEntity first = FirstOpenProblem(Bound());
  // With no open problem left the earlier choice stays, and the panel is just drawn again.
  if (!first.IsNull()) FExpanded = first.Id;
  Render();
}

// Forgets the previous game. It calls hide and not HideFull, so OnClose does not make the owner
// redraw its designer in the middle of a start. The card widgets are kept for reuse, but their
// handles are cleared because they belong to the old world.
void TfrProblemsPanel::GameStarted() {
  hide();
  FDesign = TECSEntity::Null();
  FExpanded = TECSEntity::NullId;
  for (TfrProblemCard* card : FCards) {
    card->Design = card->Problem = TECSEntity::Null();
    card->hide();
  }
  FShown = 0;
}

void TfrProblemsPanel::Refresh() {
  if (!isHidden()) Render();
}

std::vector<TfrProblemCard*> TfrProblemsPanel::Cards() const {
  // FCards only grows, so the spare cards at its end are left out: with 5 made and 3 in use, the
  // first 3 are returned.
  return {FCards.begin(), FCards.begin() + std::ptrdiff_t(FShown)};
}

// The two buttons are in no exclusive group, so both states are set by hand. This page is the
// problems page, hence the second is always the checked one.
void TfrProblemsPanel::SetSegments(const QString& first) {
  FSegRocket->setText(first);
  FSegRocket->setChecked(false);
  FSegRocket->setFont(theme::FontOfSize(11));
  theme::SetTextColour(*FSegRocket, QuietGrey);
  FSegProblems->setChecked(true);
  FSegProblems->setFont(theme::FontOfSize(11, true));
  theme::SetTextColour(*FSegProblems, theme::White);
}

void TfrProblemsPanel::RenderHeader(TECSEntity design) {
  const TProblemsPanelHeaderShown header = ProblemsPanelHeaderShown(design);
  SetSegments(Text(header.FirstSegment));
  FSection->setText(Text(header.Section));
  FXP->setText(Text(header.Experience));
  FLed->SetFill(header.Testing ? SolvedGreen : UnknownGrey);
  FTest->setText(Text(header.TestText));
  FTesting->setText(Text(header.TestingCaption));
  // The caption is set above, and the binding then decides anew whether the button may be used for
  // this design.
  UpdateBinding(*FTesting);
}

// Matches the pool of cards to the design's problems: missing cards are made, used ones refilled,
// surplus ones hidden. A design that is null or carries no problems takes the early branch, which
// leaves no card in use.
void TfrProblemsPanel::Render() {
  const TECSEntity design = Bound();
  if (design.IsNull() || !design.Has<TProblems>()) {
    for (size_t i = 0; i < FShown; ++i) FCards[i]->hide();
    FShown = 0;
    FSection->clear();
    FXP->clear();
    FEmpty->show();
    return;
  }
  RenderHeader(design);
  const std::vector<TECSEntity> problems = PanelProblems(design);
  FEmpty->setVisible(problems.empty());
  // Only the shortfall is created. With 3 cards and 5 problems, indexes 3 and 4 are made, and
  // their names carry these numbers.
  while (FCards.size() < problems.size()) {
    auto* card = new TfrProblemCard(Main(), int(FCards.size()), FCardHost);
    card->OnChanged = [this](TfrProblemCard& changed) { CardChanged(changed); };
    card->OnToggle = [this](TfrProblemCard& toggled) { CardToggled(toggled); };
    // The index equals the number of cards so far, which puts the new card after them and before
    // the empty text.
    FCardLayout->insertWidget(int(FCards.size()), card);
    FCards.push_back(card);
  }
  for (size_t i = 0; i < problems.size(); ++i) {
    // Expansion follows the problem's id and not the card's place, so it stays with its problem
    // when the list changes order.
    FCards[i]->ShowData(design, problems[i], problems[i].Id == FExpanded);
    FCards[i]->show();
  }
  // Hides cards used last time but not now: going from 5 problems to 3 hides cards 3 and 4. FShown
  // must still hold the old count here, so it is updated afterwards.
  for (size_t i = problems.size(); i < FShown; ++i) FCards[i]->hide();
  FShown = problems.size();
}

void TfrProblemsPanel::CardToggled(TfrProblemCard& card) {
  // A click on the expanded card collapses it, a click on another moves the expansion there, so at
  // most one problem is expanded. All shown cards are redrawn because the one expanded before has
  // to shrink.
  FExpanded = card.Problem.Id == FExpanded ? TECSEntity::NullId : card.Problem.Id;
  for (TfrProblemCard* shown : Cards())
    shown->ShowData(shown->Design, shown->Problem, shown->Problem.Id == FExpanded);
}

void TfrProblemsPanel::CardChanged(TfrProblemCard& card) {
  const TECSEntity design = Bound();
  // The world may have changed through the action that led here, so the design is resolved again
  // and the card must still hold a problem. Only the header and this card are redrawn.
  if (design.IsNull() || !design.Has<TProblems>() || card.Problem.IsNull()) return;
  RenderHeader(design);
  card.ShowData(card.Design, card.Problem, card.Problem.Id == FExpanded);
}
