// The flight stages of the 46 programme missions (step 12) and the pass that gives every stage
// its share of the mission's delta-V (step 19).
#include <stdexcept>
#include <vector>

#include "content/content_lookup.h"
#include "content/content_steps.h"
#include "content/missions.h"

namespace {

// Attaches a list of flight stages to each programme mission and later works out the delta-V each
// stage needs. AddMissionStageLists walks the constant lists, finds each mission by number, fills
// in the bodies and lets SetMissionStages create one entity per stage. DistributeStageDeltaV reads
// those entities back through TMissionStages and adds the computed figure to each. Between the two
// calls FinishProgrammeMissions must run, since its suborbital and override marks change the
// result.
struct TStageRow {
  const char* name;
  int32_t time;  // months after launch
  TMissionStageKind kind;
  // The percentages of each mission in the table add up to 100. The code does not check this, so
  // keep the sum when editing a list: mission 16 has 15 + 15 + 30 + 40.
  int32_t percent;             // share of the mission's delta-V and reward
  // Set only where a stage happens elsewhere, such as the return to Earth of mission 16. It does
  // not change the delta-V, which is always shared out from the figure of the mission's own body.
  const char* body = nullptr;  // null: the mission's body
};

struct TStageList {
  // Number of the programme mission, as in the first column of the mission table; an unknown one
  // makes ProgrammeMission throw.
  int32_t mission;
  // In flight order, which is kept in TMissionStages. The longest list here, for mission 32, has 6
  // entries against the limit of MaxMissionStages.
  std::vector<TStageRow> stages;
};

using enum TMissionStageKind;

// The stage names that recur across many missions.
constexpr const char* kTransfer = "Межпланетный переход";
constexpr const char* kMidcourse = "Промежуточный маневр";
constexpr const char* kOrbitInsertion = "Выход на орбиту";
constexpr const char* kObservation = "Наблюдение планеты";
constexpr const char* kEarthOrbit = "Орбита Земли";
constexpr const char* kReturn = "Возврат на Землю";
constexpr const char* kToMoon = "Переход к Луне";

// The table holds vectors, so it is a function-local static, built once on the first call and then
// shared by reference.
const std::vector<TStageList>& StageLists() {
  // clang-format off
  static const std::vector<TStageList> lists{
      {2, {{"Суборбитальный полёт", 0, mskAscent, 100}}},
      {3, {{kEarthOrbit, 0, mskOrbit, 100}}},
      {4, {{kToMoon, 0, mskInjection, 25}, {"Орбита Луны", 0, mskOrbit, 75}}},
      {5, {{kEarthOrbit, 0, mskOrbit, 100}}},
      {6, {{kEarthOrbit, 0, mskOrbit, 100}}},
      {7, {{kEarthOrbit, 0, mskOrbit, 50}, {kReturn, 0, mskReentry, 50}}},
      {8, {{kTransfer, 0, mskInjection, 25}, {"Вход в Атмосферу Венеры", 3, mskReentry, 75}}},
      {9, {{kTransfer, 0, mskInjection, 25}, {kObservation, 8, mskFlyby, 75}}},
      {10, {{kEarthOrbit, 0, mskOrbit, 50}, {kReturn, 0, mskReentry, 50}}},
      {11, {{kTransfer, 0, mskInjection, 25}, {kOrbitInsertion, 4, mskInjection, 75}}},
      {12, {{kTransfer, 0, mskInjection, 25}, {kOrbitInsertion, 5, mskInjection, 75}}},
      {13, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 4, mskCorrection, 15}, {kOrbitInsertion, 9, mskInjection, 70}}},
      {14, {{kEarthOrbit, 0, mskOrbit, 50}, {kReturn, 0, mskReentry, 50}}},
      {15, {{kEarthOrbit, 0, mskOrbit, 100}}},
      {16, {{kToMoon, 0, mskInjection, 15}, {"Выход на орбиту Луны", 0, mskInjection, 15}, {"Посещение Луны", 0, mskSurfaceOps, 30}, {kReturn, 0, mskReentry, 40, "Земля"}}},
      {17, {{kToMoon, 0, mskInjection, 25}, {"Посадка на Луну", 2, mskLanding, 75}}},
      {18, {{kTransfer, 0, mskInjection, 25}, {kObservation, 20, mskFlyby, 75}}},
      {19, {{kTransfer, 0, mskInjection, 25}, {kObservation, 36, mskFlyby, 75}}},
      {20, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 4, mskCorrection, 15}, {"Посадка", 9, mskLanding, 70}}},
      {21, {{kEarthOrbit, 0, mskOrbit, 100}}},
      {22, {{kEarthOrbit, 0, mskOrbit, 100}}},
      {23, {{kTransfer, 0, mskInjection, 15}, {kOrbitInsertion, 6, mskInjection, 15}, {"Погружение в облака", 9, mskDescent, 70}}},
      {24, {{kToMoon, 0, mskInjection, 15}, {"Посадка", 3, mskLanding, 15}, {"Развертывание", 8, mskSurfaceOps, 70}}},
      {25, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 36, mskCorrection, 15}, {kOrbitInsertion, 48, mskInjection, 70}}},
      {26, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 38, mskCorrection, 15}, {kOrbitInsertion, 76, mskInjection, 70}}},
      {27, {{kToMoon, 0, mskInjection, 25}, {"Орбита Луны", 3, mskOrbit, 75}}},
      {28, {{kToMoon, 0, mskInjection, 15}, {"Посадка", 3, mskLanding, 15}, {"Развертывание базы", 8, mskSurfaceOps, 70}}},
      {29, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 72, mskCorrection, 15}, {kObservation, 144, mskFlyby, 70}}},
      {30, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 54, mskCorrection, 15}, {kObservation, 108, mskFlyby, 70}}},
      {31, {{kEarthOrbit, 0, mskOrbit, 100}}},
      {32, {{kTransfer, 0, mskInjection, 10}, {"Пролет Юпитера", 20, mskFlyby, 15}, {"Пролет Сатурна", 44, mskFlyby, 15, "Сатурн"}, {"Пролет Урана", 92, mskFlyby, 15, "Уран"}, {"Пролет Нептуна", 128, mskFlyby, 15, "Нептун"}, {"Пролет Плутона", 152, mskFlyby, 30, "Плутон"}}},
      {33, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 36, mskCorrection, 15}, {kOrbitInsertion, 48, mskInjection, 70}}},
      {34, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 38, mskCorrection, 15}, {kOrbitInsertion, 76, mskInjection, 70}}},
      {35, {{kTransfer, 0, mskInjection, 10}, {"Пролет Венеры", 3, mskFlyby, 30}, {kMidcourse, 3, mskCorrection, 10}, {"Сближение с кометой", 3, mskRendezvous, 50}}},
      {36, {{kTransfer, 0, mskInjection, 10}, {kMidcourse, 3, mskCorrection, 10}, {"Посадка на Марс", 9, mskLanding, 30}, {"Взлет с Марса", 18, mskAscent, 10}, {"Возвращение образцов грунта", 27, mskReentry, 40, "Земля"}}},
      {37, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 5, mskCorrection, 15}, {"Посадка на Марс", 9, mskLanding, 70}}},
      {38, {{kTransfer, 0, mskInjection, 10}, {kMidcourse, 4, mskCorrection, 10}, {"Посадка на Марс", 9, mskLanding, 80}}},
      {39, {{kTransfer, 0, mskInjection, 25}, {kObservation, 3, mskFlyby, 75}}},
      {40, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 4, mskCorrection, 15}, {"Посадка", 7, mskLanding, 70}}},
      {41, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 4, mskCorrection, 15}, {"Посадка", 8, mskLanding, 70}}},
      {42, {{kTransfer, 0, mskInjection, 25}, {kObservation, 2, mskFlyby, 75}}},
      {43, {{kTransfer, 0, mskInjection, 15}, {"Вход в Атмосферу Венеры", 3, mskReentry, 15}, {"Посадка", 5, mskLanding, 70}}},
      {44, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 54, mskCorrection, 15}, {kOrbitInsertion, 108, mskInjection, 70}}},
      {45, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 72, mskCorrection, 15}, {kOrbitInsertion, 144, mskInjection, 70}}},
      {46, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 80, mskCorrection, 15}, {kObservation, 160, mskFlyby, 70}}},
      {47, {{kTransfer, 0, mskInjection, 15}, {kMidcourse, 88, mskCorrection, 15}, {kOrbitInsertion, 176, mskInjection, 70}}},
  };
  // clang-format on
  return lists;
}

// Delta-V a suborbital mission needs, whatever its body.
constexpr int32_t kSuborbitalDeltaV = 2000;

}  // namespace

// Needs the bodies and the programme missions in place, because both are looked up while the lists
// are built.
void AddMissionStageLists(TECSWorld& world) {
  for (const TStageList& list : StageLists()) {
    TECSEntity mission = ProgrammeMission(world, list.mission);
    const TECSEntity missionBody = mission.Get<TMission>().body;
    std::vector<TMissionStage> stages;
    for (const TStageRow& s : list.stages) {
      // In mission 32 the Jupiter flyby leaves the body null and takes Jupiter from the mission,
      // while the Saturn flyby names its own.
      const TECSEntity body = s.body == nullptr
                                  ? missionBody
                                  : FindByName<TSpaceBody>(world, &TSpaceBody::name, s.body);
      stages.push_back(TMissionStage{s.name, s.time, s.percent, s.kind, body});
    }
    // Called once per mission, as each call creates new stage entities and does not look for
    // earlier ones.
    SetMissionStages(mission, stages);
  }
}

// Covers every entity with TMission, not just the programme ones, so any mission that has stages
// by now gets its figures. Missions given stages after this pass would have no TNeededDeltaV.
void DistributeStageDeltaV(TECSWorld& world) {
  for (TECSEntity e : world.Storage<TMission>().Entities()) {
    TMissionStages list;
    // Missions without a stage list, or with an empty one, are skipped; this also keeps the index
    // count - 1 below from going negative.
    if (!e.TryGet(list) || list.count < 1) continue;
    const TMission mission = e.Get<TMission>();
    const bool suborbital = e.Has<TSuborbital>();
    TMissionDeltaVOverride deltaVOverride;
    const bool overridden = e.TryGet(deltaVOverride);

    // The starting figure depends on both the body and the kind of mission, so landing on a body
    // and orbiting it can differ.
    int32_t base = mission.body.Get<TBodyDeltaV>().For(mission.kind);
    // The suborbital mark wins over an override. Mission 2 is an Earth orbit by kind, yet its base
    // becomes 2000, and its single stage gets all of it.
    if (suborbital)
      base = kSuborbitalDeltaV;
    else if (overridden)
      base = deltaVOverride.dv;

    for (int32_t i = 0; i < list.count; ++i) {
      TECSEntity stage = list.stages[size_t(i)];
      // Multiplying before dividing matters in integers, since 25 / 100 alone would be 0. Each
      // share is rounded down, so the stages may add up to slightly less than the base: 9999 split
      // 25 and 75 gives 2499 and 7499.
      stage.Add(TNeededDeltaV{base * stage.Get<TMissionStage>().percent / 100});
    }
    // The stage is picked by its place at the end of the list, not by its kind, so the order of
    // the rows matters. In mission 17 it is the second of two stages. Missions with a replaced
    // base get no TStageLanding.
    if (mission.kind == TMissionKind::mkLand && !suborbital && !overridden)
      list.stages[size_t(list.count - 1)].Add(TStageLanding{});
  }
}
