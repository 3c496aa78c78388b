// The 28 problem templates (step 2) and the repair and resupply mission templates (step 3).
#include <array>

#include "content/content_steps.h"
#include "content/templates.h"

namespace {

// Creates the problem templates and the repair and resupply mission templates. AddProblemTemplates
// walks kProblems in order, and each row's crewOnly flag chooses between two builders that fill
// the same TProblemTemplate component and differ in the set of hull classes. The two mission
// templates use no table: each is an entity with a marker component and a reward. Nothing is
// looked up in the world, so this code does not depend on other content having been created first.
struct TProblemRow {
  const char* name;
  const char* desc;  // shown once the player knows the description
  // Rocket or payload. Rows limited to the crew classes must say pdPayload, because
  // AddCrewProblemTemplate takes no domain and fills in pdPayload whatever the row says.
  TProblemDomain domain;
  TProblemDanger danger;
  TProblemEffect effect;
  // In kProblems it is 0 for effects other than peDeltaVLoss, peEnergyLoss and peAttitude; the
  // unit follows from the effect, so 400 with peAttitude is m/s while 40 with peEnergyLoss is
  // energy units.
  int32_t magnitude;  // m/s for delta-V and attitude effects, energy units for energy loss
  bool crewOnly;      // limited to the crew classes
};

using enum TProblemDomain;
using enum TProblemDanger;
using enum TProblemEffect;

// Names for the last column of the table, where a bare true or false would be hard to read; they
// must agree with the sense of crewOnly.
constexpr bool kCrew = true;
constexpr bool kAny = false;

// clang-format off
constexpr std::array<TProblemRow, 28> kProblems{{
    // name, desc, domain, danger, effect, magnitude, hull classes
    {"Вибрация на участке выведения", "Вибрации превышают расчётные значения, конструкция испытывает перегрузки.", pdRocket, pdMinor, peRollPenalty, 0, kAny},
    {"Нестабильная работа двигателя", "Тяга двигателя колеблется, расход топлива увеличен.", pdRocket, pdMajor, peRollPenalty, 0, kAny},
    {"Протечка в магистрали окислителя", "Давление в магистрали окислителя падает, возможна разгерметизация.", pdRocket, pdMajor, peDeltaVLoss, 600, kAny},
    {"Отказ телеметрии", "Бортовая телеметрия не передаёт данные на Землю.", pdRocket, pdMinor, peRollPenalty, 0, kAny},
    {"Отклонение от траектории", "Ракета отклоняется от расчётной траектории, требуется коррекция.", pdRocket, pdMajor, peDeltaVLoss, 700, kAny},
    {"Потеря тяги одной из камер", "Одна из камер двигателя отключилась, тяга упала.", pdRocket, pdCatastrophic, peDeltaVLoss, 1400, kAny},
    {"Разрушение турбонасосного агрегата", "ТНА разрушился, топливо не подаётся в камеру сгорания.", pdRocket, pdCatastrophic, peDeltaVLoss, 2000, kAny},
    {"Разгерметизация баков", "Давление в топливных баках падает, происходит утечка топлива.", pdRocket, pdMajor, peDeltaVLoss, 800, kAny},
    {"Помпаж компрессора", "Возник помпаж, работа двигателя нестабильна.", pdRocket, pdMajor, peRollPenalty, 0, kAny},
    {"Задержка зажигания", "Двигатель запустился с задержкой, часть импульса выведения потеряна.", pdRocket, pdMinor, peDeltaVLoss, 400, kAny},
    {"Перегрев оборудования", "Температура в приборном отсеке выше допустимой.", pdRocket, pdMinor, peRollPenalty, 0, kAny},
    {"Срыв управления по крену", "Ракета вращается вокруг продольной оси, стабилизация затруднена.", pdRocket, pdMajor, peRollPenalty, 0, kAny},
    {"Ошибка в программе полёта испытаний", "Программа полёта испытательной ракеты выполнена с ошибками.", pdRocket, pdMinor, peRollPenalty, 0, kAny},
    {"Сильный ветер на старте", "Ветер выше допустимого, ракету сносит с курса.", pdRocket, pdMinor, peRollPenalty, 0, kAny},
    {"Аэродинамические нагрузки выше расчётных", "Перегрузки в плотных слоях атмосферы превышают расчётные.", pdRocket, pdMajor, peRollPenalty, 0, kAny},
    {"Отказ блока питания", "Блок питания полезной нагрузки не выходит на расчётный режим.", pdPayload, pdMinor, peEnergyLoss, 10, kAny},
    {"Разряд аккумуляторов", "Заряд аккумуляторов падает быстрее расчётного.", pdPayload, pdMajor, peEnergyLoss, 20, kAny},
    {"Сбой бортового компьютера", "Бортовой компьютер перезагружается, теряются данные.", pdPayload, pdMajor, peRandom, 0, kAny},
    {"Отказ системы ориентации", "Аппарат не может стабилизировать своё положение.", pdPayload, pdMajor, peAttitude, 400, kAny},
    {"Не раскрылись солнечные панели", "Солнечные панели не раскрылись, питания не хватает.", pdPayload, pdCatastrophic, peEnergyLoss, 40, kAny},
    {"Потеря связи с аппаратом", "Аппарат не отвечает на команды с Земли.", pdPayload, pdMajor, peLinkLoss, 0, kAny},
    {"Перегрев аппарата", "Температура аппарата превышает допустимый диапазон.", pdPayload, pdMinor, peThermal, 0, kAny},
    {"Разгерметизация приборного отсека", "Приборный отсек разгерметизирован, аппаратура выходит из строя.", pdPayload, pdCatastrophic, peFire, 0, kAny},
    {"Помехи в научной аппаратуре", "Научные приборы дают нестабильные показания.", pdPayload, pdMinor, peScienceLoss, 0, kAny},
    {"Отказ антенны", "Антенна не раскрылась, усиление сигнала снижено.", pdPayload, pdMajor, peLinkLoss, 0, kAny},
    {"Дрейф по времени полёта", "Траектория дрейфует, потребуется дополнительная коррекция.", pdPayload, pdMinor, peDeltaVLoss, 400, kAny},
    {"Сбой системы жизнеобеспечения", "Параметры жизнеобеспечения выходят за допустимые пределы.", pdPayload, pdCatastrophic, peFire, 0, kCrew},
    {"Тревога датчика давления в кабине", "Датчики фиксируют падение давления в кабине экипажа.", pdPayload, pdMajor, peThermal, 0, kCrew},
}};
// clang-format on

// Rewards of the missions made from the two templates: a repair pays support and a year of
// science; a resupply pays money.
constexpr TMissionReward kRepairReward{300, 50, 12, 0};
// Both rewards are filled by position, so reordering the fields of TMissionReward would change
// what these missions pay without a compile error.
constexpr TMissionReward kResupplyReward{0, 0, 1, 300};

}  // namespace

TECSEntity AddProblemTemplate(TECSWorld& world, const std::string& name, const std::string& desc,
                              TProblemDomain domain, int32_t magnitude, TProblemEffect effect,
                              TProblemDanger danger) {
  TECSEntity e = world.NewEntity();
  // The empty class set means no limit, so code that matches a template to a hull has to test for
  // emptiness before looking for the class in the set.
  e.Add(TProblemTemplate{name, desc, domain, danger, TSCClasses{}, effect, magnitude});
  return e;
}

// The parameter order differs from AddProblemTemplate: danger comes before magnitude and the
// effect is last.
TECSEntity AddCrewProblemTemplate(TECSWorld& world, const std::string& name,
                                  const std::string& desc, TProblemDanger danger, int32_t magnitude,
                                  TProblemEffect effect) {
  TECSEntity e = world.NewEntity();
  e.Add(TProblemTemplate{name, desc, pdPayload, danger, CrewClasses, effect, magnitude});
  return e;
}

void AddProblemTemplates(TECSWorld& world) {
  for (const TProblemRow& p : kProblems) {
    // For example, the row with magnitude 600 is not crewOnly and becomes a pdRocket template with
    // an empty class set, while the two kCrew rows get pdPayload and CrewClasses.
    if (p.crewOnly)
      AddCrewProblemTemplate(world, p.name, p.desc, p.danger, p.magnitude, p.effect);
    else
      AddProblemTemplate(world, p.name, p.desc, p.domain, p.magnitude, p.effect, p.danger);
  }
}

// The marker component is what tells the two entities apart, as both carry a TMissionReward and
// neither is given a name. Without it a repair template could not be found by its kind.
void AddRepairAndResupplyTemplates(TECSWorld& world) {
  TECSEntity repair = world.NewEntity();
  repair.Add(TRepairTemplate{});
  repair.Add(kRepairReward);
  TECSEntity resupply = world.NewEntity();
  resupply.Add(TResupplyTemplate{});
  resupply.Add(kResupplyReward);
}
