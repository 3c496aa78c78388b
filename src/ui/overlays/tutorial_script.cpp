// The tutorial's steps: texts, the controls they frame, and what they do on the way.
#include "ui/overlays/tutorial_script.h"

#include <QAbstractButton>

#include "mechanics/tutorial/tutorial_tasks.h"
#include "ui/app/main_window.h"
#include "ui/automation/ui_script.h"
#include "ui/designers/design_tab.h"
#include "ui/designers/rocket_designer.h"
#include "ui/missions/missions_screen.h"
#include "ui/research/research_screen.h"

namespace {
// The page a mission opens on by its status.
constexpr int PageUnchanged = -1;

// A control of the window pressed for the player, as their click would.
void Press(TfmMain& main, const QString& name) {
  // The cast gives null both for a name that finds no widget and for a widget that is not a
  // button, so a step may name a control that is not there now and the press simply does nothing.
  if (auto* button = qobject_cast<QAbstractButton*>(FindScriptWidget(main, name)))
    if (button->isEnabled()) button->click();
}

// Steps are built, and may be shown, while no game runs; this and the helpers below therefore test
// Running() themselves before they touch the tabs or the world.
void OpenTab(TfmMain& main, TGameTab tab) {
  if (main.Running()) main.SelectTab(tab);
}

// The research tab with the named research in the middle of the view.
void OpenResearch(TfmMain& main, const char* name) {
  // This check must stay ahead of World(), which the lookup by name reads. A name with no research
  // behind it still leaves the research tab open, only with its view where it was.
  if (!main.Running()) return;
  main.SelectTab(TGameTab::Research);
  const TECSEntity node = ResearchNamed(main.World(), name);
  if (!node.IsNull()) static_cast<TfrResearch*>(main.Screen(TGameTab::Research))->CentreOn(node);
}

// The cast is unchecked: it holds as long as the window keeps a TfrPayloadTab under
// TGameTab::Payload. Put another screen there and this line must change with it;
// OpenRocketDesigner relies on the same pairing for its own tab.
void OpenPayloadDesigner(TfmMain& main) {
  if (!main.Running()) return;
  main.SelectTab(TGameTab::Payload);
  static_cast<TfrPayloadTab*>(main.Screen(TGameTab::Payload))->ShowEditor();
}

void OpenRocketDesigner(TfmMain& main) {
  if (!main.Running()) return;
  main.SelectTab(TGameTab::Rocket);
  static_cast<TfrRocketTab*>(main.Screen(TGameTab::Rocket))->ShowEditor();
}

// Opens the missions tab on the tutorial's mission. The views are refreshed before the mission is
// selected, and the page is set last because it belongs to the selected mission. With no such
// mission, or one without a status, the player is left on the tab with nothing selected by this
// step. A negative page keeps the one SelectMission left; 0 and up replaces it.
void OpenTestMission(TfmMain& main, int page) {
  if (!main.Running()) return;
  main.SelectTab(TGameTab::Missions);
  main.UpdateAllViews();
  TfrMissions* missions = main.Missions();
  const TECSEntity mission = TutorialMission(main.World());
  if (mission.IsNull() || !mission.Has<TMissionStatus>()) return;
  missions->SelectMission(mission);
  if (page >= 0) missions->ShowPage(page);
}

// The step's part for the player; when only time helps, the month passes as by "След. ход".
void Act(TfmMain& main, TTutorialTask task) {
  // One click does one piece of the task and may not finish it: the step stays until its Wait
  // holds, so a task that needs three months answers TakeTurn on three clicks, and each of them
  // plays a full turn. In the other case the views are redrawn, because the task changed the game
  // behind their backs.
  if (!main.Running()) return;
  if (DoTutorialTask(main.Game(), task) == TTutorialNext::TakeTurn)
    main.NextTurn();
  else
    main.UpdateAllViews();
}

// A step that waits on the game: the click target first, then what it enters and does.
TTutorialStep Task(TfmMain& main, const char* text, QStringList targets, TTutorialTask task,
                   std::function<void()> enter) {
  // Wait and Action keep a reference to the window and a copy of the task, so the window must
  // outlive the steps. Both work on the same task: Action pushes it forward and Wait asks the
  // world whether it is done, which lets a step complete even when the player reached the goal
  // some other way.
  TTutorialStep step;
  step.Text = QString::fromUtf8(text);
  step.Targets = std::move(targets);
  // The first name in `targets` is the one whose click acts, so a caller must put the control to
  // be clicked at the front and must not pass an empty list.
  step.ClickIndex = 0;
  step.Enter = std::move(enter);
  step.Wait = [&main, task] { return main.Running() && TutorialTaskDone(main.World(), task); };
  step.Action = [&main, task] { Act(main, task); };
  return step;
}

// A step with nothing to wait for: ClickIndex stays −1 and Wait and Action stay empty, so only
// "Далее" moves it on and its targets are framed just to be looked at.
TTutorialStep Note(const char* text, QStringList targets = {}, std::function<void()> enter = {}) {
  TTutorialStep step;
  step.Text = QString::fromUtf8(text);
  step.Targets = std::move(targets);
  step.Enter = std::move(enter);
  return step;
}
}  // namespace

// The list is fixed by the state of the window at this call and is not rebuilt when a game starts
// later. With no game it has 20 steps; with one running the "new game" step drops out, leaving 19;
// with the first launch already past it stops after the 5 introductory ones.
std::vector<TTutorialStep> TutorialScript(TfmMain& main) {
  using T = TTutorialTask;
  // These three make Enter handlers: calling tab(...) here opens nothing, the returned lambda does
  // so when its step is shown. The inner lambdas copy their argument because the outer call has
  // ended by then. `research` copies only the pointer, so it must be given string literals.
  auto tab = [&main](TGameTab which) { return [&main, which] { OpenTab(main, which); }; };
  auto mission = [&main](int page) { return [&main, page] { OpenTestMission(main, page); }; };
  auto research = [&main](const char* name) { return [&main, name] { OpenResearch(main, name); }; };
  const QString nextTurn = "btNextTurn";
  const QString tree = "TabControl3";

  std::vector<TTutorialStep> steps;
  steps.push_back(Note(
      "Добро пожаловать в космическую программу! Это обучение проведёт вас от первой миссии до "
      "первого запуска. От вас потребуется только нажимать «След. ход» или подсвеченные "
      "элементы."));
  // The click is passed on to the real button, since the overlay takes the mouse itself. There is
  // no Wait here, and the steps after this one are already in the list, built before any game
  // exists.
  if (!main.Running()) {
    TTutorialStep start = Note("Начните новую игру.", {"btNewGame"}, tab(TGameTab::Saves));
    start.ClickIndex = 0;
    start.Action = [&main] { Press(main, "btNewGame"); };
    steps.push_back(std::move(start));
  }
  steps.push_back(Note(
      "Это ваши ресурсы: деньги 🪙, наука 🧪 и поддержка ❤. Деньги тратятся на строительство и "
      "миссии, наука — на исследования, поддержка ограничивает развитие базы.",
      {"lbMoney", "lbResearch", "lbSupport"}));
  steps.push_back(Note(
      "Вкладки переключают экраны: миссии, исследования, база, конструкторы ракет и аппаратов. "
      "Мы пройдём по каждому.",
      {"tabSpace", "tabMissions", "tabResearch", "tabBuildings", "tabRocket", "tabPayload"}));
  // The strip and the filters are on the space tab, which a loaded game may not show.
  steps.push_back(Note(
      "Полоска планет — фильтр миссий: нажмите на планету, чтобы видеть только её миссии.",
      {"sbPlanets"}, tab(TGameTab::Space)));
  steps.push_back(Note(
      "\"Миссии\" — доступные этапы программы и контракты, \"Эксперименты\" — научные приборы, "
      "\"Активные\" — идущие миссии.",
      {"btnMissions", "btnExperiments", "btnActive"}, tab(TGameTab::Space)));
  // A programme whose first launch is behind it has nothing left to prepare: the tour ends here.
  if (main.Running() && TutorialLaunchPast(main.World())) return steps;

  // Enter opens the tab before it presses the filter, so the list the text speaks of is the one on
  // view when the step appears.
  TTutorialStep accept = Task(
      main,
      "Перед вами этапы программы. Принимаем миссию «Испытательный запуск» — первый "
      "суборбитальный полёт. Нажмите на список миссий.",
      {"sbCards"}, T::AcceptTestMission, [&main] {
        OpenTab(main, TGameTab::Space);
        Press(main, "btnMissions");
      });
  // Replaces the Action that Task() made. Whether the mission was accepted has to be read before
  // Act, which may change the answer. Only a click that found it not yet accepted goes on to the
  // active missions; a later click leaves the player's filter alone.
  accept.Action = [&main] {
    if (!main.Running()) return;
    const bool accepted = TutorialTaskDone(main.World(), T::AcceptTestMission);
    Act(main, T::AcceptTestMission);
    if (!accepted) Press(main, "btnActive");
  };
  steps.push_back(std::move(accept));

  steps.push_back(Task(main,
                       "Начинаем проект полезной нагрузки — аппарата «Исследовательская ракета». "
                       "Нажмите на список типов аппаратов.",
                       {"cbSCType"}, T::DesignPayload, [&main] { OpenPayloadDesigner(main); }));
  steps.push_back(Task(main,
                       "Выбираем исследование «ОРМ-65» — первый двигатель программы. Нажмите на "
                       "дерево исследований.",
                       {tree}, T::ResearchEngine, research("ОРМ-65")));
  // The two jobs begun by the steps before this run side by side, and this step waits for both
  // under one task. Its click target is the turn button, yet the turn is taken through Act, not by
  // the button's own handler.
  steps.push_back(Task(main,
                       "Идёт разработка аппарата и исследование двигателя. Нажмите «След. ход», "
                       "чтобы перейти к следующему месяцу.",
                       {nextTurn}, T::FinishFirstWork, tab(TGameTab::Space)));
  steps.push_back(Task(main,
                       "Аппарат готов! Начинаем стендовые испытания — они помогают выявить "
                       "скрытые проблемы до полёта. Нажмите кнопку испытаний.",
                       {"btBlockTest"}, T::TestPayload, [&main] { OpenPayloadDesigner(main); }));
  steps.push_back(Task(main,
                       "Выбираем исследование «ПС-1» — первый искусственный спутник Земли. "
                       "Нажмите на дерево исследований.",
                       {tree}, T::ResearchSatellite, research("ПС-1")));
  // The order of the steps follows what each needs from those before: the payload is designed and
  // tested before it is built here, and the engine is researched before the rocket is designed
  // around it.
  steps.push_back(Task(main,
                       "Выбираем готовый аппарат для миссии и собираем его. Нажмите «Собрать».",
                       {"btBuildPayload"}, T::BuildPayload, mission(PageUnchanged)));
  steps.push_back(Task(main,
                       "Проектируем ракету-носитель: первая ступень — два двигателя ОРМ-65, под "
                       "массу нагрузки 65 кг. Нажмите на кнопку первой ступени.",
                       {"btStage1"}, T::DesignRocket, [&main] { OpenRocketDesigner(main); }));
  steps.push_back(Task(main,
                       "«ПС-1» исследован! Теперь изучаем «Камеру» — фотоаппаратуру для съёмки "
                       "из космоса. Нажмите на дерево исследований.",
                       {tree}, T::ResearchCamera, research("Камера")));
  // Pages 1 here and 2 in the launch plan step are given outright, so the button to be framed is
  // on view whatever page the mission would open on by its status.
  steps.push_back(Task(main,
                       "Проект ракеты и «Камера» готовы! Выбираем ракету для миссии и начинаем "
                       "постройку. Параллельно изучаем «2 ступени». Нажмите «Собрать».",
                       {"btBuildRocket"}, T::BuildRocket, mission(1)));
  steps.push_back(Task(main, "Идёт постройка ракеты. Нажмите «След. ход».", {nextTurn},
                       T::WaitForRocket, tab(TGameTab::Space)));
  steps.push_back(Task(main,
                       "Ракета построена! Планируем запуск на следующий месяц. Нажмите «Одобрить "
                       "план полета».",
                       {"btSelectLaunch"}, T::PlanLaunch, mission(2)));
  steps.push_back(Task(main,
                       "Запуск запланирован — осталось дождаться дня запуска. Нажмите «След. "
                       "ход».",
                       {nextTurn}, T::WaitForLaunch, tab(TGameTab::Space)));
  // The launch button is framed but has no ClickIndex, so the tutorial does not launch for the
  // player: "Далее" closes it and the real button is then theirs to press.
  steps.push_back(Note(
      "Всё готово! Нажмите «Далее», чтобы завершить обучение, и запустите ракету кнопкой "
      "«Запуск». Удачи!",
      {"frMissionLaunch/btLaunch"}, mission(PageUnchanged)));
  return steps;
}

// Safe to call for a game at any stage only in the sense that the script is made afresh each time,
// from the window's present state.
void StartTutorialScript(TfmMain& main) { main.Tutorial()->StartTutorial(TutorialScript(main)); }
