// The post-mortem of a flight, from its record alone: what the record kept is what the programme
// knew, so a design changed or scrapped since does not change the story.
#include "mechanics/journal/post_mortem.h"

#include "mechanics/journal/journal.h"
#include "mechanics/problems/ground_work.h"
#include "mechanics/problems/problem_info.h"
#include "mechanics/turn/calendar_messages.h"
#include "model/display_texts.h"

namespace {

// A percentage with one decimal, the Russian way ("1,5").
std::string Tenths(int64_t tenths) {
  // Integer arithmetic splits the value, so 15 gives "1,5" and 20 gives plain "2". It expects a
  // non-negative value, because the remainder would carry a minus sign of its own.
  std::string out = std::to_string(tenths / 10);
  if (tenths % 10 != 0) out += "," + std::to_string(tenths % 10);
  return out;
}

// The words are in the genitive because PostMortem puts them straight after the problem's name.
// Anything other than 0 or 1 reads as the payload.
const char* OwnerWord(int32_t owner) {
  switch (owner) {
    case 0:
      return "ракеты";
    case 1:
      return "разгонного блока";
    default:
      return "полезной нагрузки";
  }
}

std::string OutcomeWord(const TFlightRecord& r) {
  switch (r.outcome) {
    case TFlightOutcome::moComplete:
      return "выполнена";
    case TFlightOutcome::moFailed:
      return "потеряна";
    case TFlightOutcome::moCancelled:
      return "отменена";
    // Leaves the switch instead of returning, so the function still ends in a return for a value
    // outside the enumeration.
    case TFlightOutcome::moUnderway:
      break;
  }
  return "в полёте";
}

std::string PlaceText(const TFiredProblemRecord& f) {
  // Stage 0 is the ascent, counted in checkpoints and shown without a place name; later stages
  // give their number, place and telemetry line.
  if (f.stage == 0) return FormatText("Выведение, контрольная точка %d из %d", {f.check, f.checks});
  return FormatText("Этап %d (%s), строка телеметрии %d из %d",
                    {f.stage, f.place, f.check, f.checks});
}

// What a failed roll does, by the problem's effect: some end the mission whatever the craft
// carries, radiation without a crew never does, the others damage the craft and end the mission
// only when what is left cannot fly it.
enum class TFailureReach { Loss, Cosmetic, Damage };

TFailureReach ReachOf(const TFiredProblemRecord& f) {
  // Tested before the effect kind, so a catastrophic problem counts as a loss even when its effect
  // is radiation and nobody is aboard.
  if (f.catastrophic) return TFailureReach::Loss;
  switch (f.effectKind) {
    case TProblemEffect::peRollPenalty:
    case TProblemEffect::peFire:
    case TProblemEffect::peReserve:
      return TFailureReach::Loss;
    case TProblemEffect::peRadiation:
      return f.crewed ? TFailureReach::Loss : TFailureReach::Cosmetic;
    // Effect kinds not listed above land here, so a new kind that ends the mission outright needs
    // its own case or the chances text will promise survivable damage.
    default:
      return TFailureReach::Damage;
  }
}

// Mission control's chances against the problem: to fail (and lose the mission), to contain
// it, and for the failure to stay cosmetic.
std::string ChancesText(const TFiredProblemRecord& f) {
  const int32_t fail = f.failChance;
  // Failure and containment share the whole 100: a failChance of 30 leaves 70 for containment.
  const int32_t contain = 100 - fail;
  switch (ReachOf(f)) {
    case TFailureReach::Loss:
      return FormatText(
          "Шансы ЦУП: провал (потеря миссии) %d %%, локализация %d %%, "
          "косметический исход 0 %%.",
          {fail, contain});
    case TFailureReach::Cosmetic:
      // The arguments swap places here: the failed roll becomes the cosmetic outcome. With
      // failChance 30 the line reads 0 % failure, 70 % containment, 30 % cosmetic.
      return FormatText("Шансы ЦУП: провал 0 %%, локализация %d %%, косметический исход %d %%.",
                        {contain, fail});
    case TFailureReach::Damage:
      break;
  }
  return FormatText(
      "Шансы ЦУП: провал с повреждением %d %% (миссия потеряна, если после него "
      "аппарату не хватит нужного), локализация %d %%.",
      {fail, contain});
}

bool FixAvailable(const TDesignAtLaunch& d) {
  // Uses the experience stored in the flight record, not what the design has now. The story line
  // and the advice both ask this function, so they cannot disagree.
  return d.xp >= FixXPCost;
}

// The one thing that would most likely have saved the flight.
std::string AdviceFor(const TFiredProblemRecord& f, const TDesignAtLaunch& design) {
  // The order of these tests matters. A hidden problem could not be fixed however much experience
  // there was, so it comes first. A known catastrophic problem that was affordable to fix gets the
  // fix advice, and the catastrophic wording is left for when experience fell short.
  if (!f.discovered)
    return "Проблема была скрытой: наземные испытания конструкции «" + design.name +
           "» на полигоне находят скрытые проблемы до того, как они проявятся в полёте.";
  if (FixAvailable(design))
    return "Проблема была известна и опыта хватало на её устранение: устраняйте обнаруженные "
           "проблемы до запуска.";
  if (f.catastrophic)
    return "Катастрофическую проблему ЦУП не локализует: наберите опыт наземными испытаниями и "
           "устраните её до запуска.";
  return "Проблема была известна, но опыта на устранение не хватало: более высокий уровень "
         "Центра управления снизил бы шанс провала, а наземные испытания дали бы опыт для "
         "устранения.";
}

}  // namespace

bool FlightHasPostMortem(const TFlightRecord& record) {
  // A failed flight qualifies even with no fired problem, since PostMortem can then tell the
  // recorded cause.
  if (record.outcome == TFlightOutcome::moFailed) return true;
  // On a flight that did not fail, a problem counts only once it is resolved and was not
  // contained; one still awaiting its resolution does not open a post-mortem.
  for (const TFiredProblemRecord& f : record.fired)
    if (f.resolved && !f.contained) return true;
  return false;
}

TPostMortem PostMortem(TECSWorld& world, int32_t flight) {
  TPostMortem out;
  const TFlightRecords* records = FlightRecordsOf(world);
  // An unknown index yields an empty title, no lines and no advice, which PostMortemText turns
  // into an empty string.
  if (records == nullptr || flight < 0 || flight >= int32_t(records->items.size())) return out;
  const TFlightRecord& r = records->items[size_t(flight)];
  out.Title = r.name + (r.body.empty() ? "" : " (" + r.body + ")") + ": " + OutcomeWord(r);
  // A negative date means the event is not recorded and its part of the title is dropped; date 0
  // is still printed.
  if (r.launched >= 0) out.Title += ", запуск — " + FormatGameDate(r.launched);
  if (r.ended >= 0) out.Title += ", конец — " + FormatGameDate(r.ended);

  // Points into the record's own list, which must not change while this function runs.
  const TFiredProblemRecord* decisive = nullptr;
  for (const TFiredProblemRecord& f : r.fired) {
    // The owner number doubles as the index into the designs kept at launch. The cast turns a
    // negative owner into a huge index, so it fails the bounds test too and gets a blank design
    // instead of reading outside the list.
    const TDesignAtLaunch design =
        size_t(f.owner) < r.designs.size() ? r.designs[size_t(f.owner)] : TDesignAtLaunch{};
    out.Lines.push_back(PlaceText(f) + ": проблема «" + f.name + "» " + OwnerWord(f.owner) + " «" +
                        design.name + "».");
    // Each check of a script fires the problem with chance / (checks × 100).
    const int64_t checks = f.checks > 0 ? f.checks : 1;
    // Multiplying by 10 before dividing keeps one decimal: 30 % over 4 checks is 300 / 4 = 75
    // tenths, shown as "7,5". Further digits are cut, not rounded, so 10 % over 3 checks shows
    // "3,3".
    out.Lines.push_back(
        "Шанс её срабатывания в этой точке: " + Tenths(int64_t(f.chance) * 10 / checks) + " % (" +
        std::to_string(f.chance) + " % за весь участок).");
    out.Lines.push_back(ChancesText(f));
    // The verdict comes from the stored flag and is not worked out again from the roll. By the
    // wording, a roll equal to the fail chance is not enough.
    out.Lines.push_back(FormatText(
        "Бросок ЦУП: %d (нужно больше %d) — %s.",
        {f.roll, f.failChance, f.contained ? "проблема локализована" : "ЦУП не справился"}));
    if (!f.effect.empty()) out.Lines.push_back("Последствия: " + f.effect);
    std::string known = f.discovered ? "На момент запуска проблема была обнаружена"
                                     : "На момент запуска проблема была скрытой (не обнаружена)";
    known += FormatText("; наземные испытания конструкции: %d мес.; ", {design.testMonths});
    // Follows the same order as AdviceFor: hidden first, then affordable, then short of
    // experience, where the price is shown beside what the design had.
    if (!f.discovered)
      known +=
          FormatText("устранить её было нельзя: она не была обнаружена (опыт %d🔧).", {design.xp});
    else if (FixAvailable(design))
      known += FormatText("устранение было доступно (опыт %d🔧).", {design.xp});
    else
      known += FormatText("устранение не было доступно (опыт %d🔧 из %d🔧).", {design.xp, FixXPCost});
    out.Lines.push_back(known);
    // Each uncontained problem replaces the one before, so the advice is about the last of them:
    // if the second and third of three got through, the third decides.
    if (!f.contained) decisive = &f;
  }
  // The recorded cause is told only when no uncontained problem explains the loss.
  if (r.outcome == TFlightOutcome::moFailed && decisive == nullptr)
    out.Lines.push_back("Причина: " + (r.cause.empty() ? std::string("не записана") : r.cause) +
                        ".");
  if (decisive != nullptr) {
    const TDesignAtLaunch design = size_t(decisive->owner) < r.designs.size()
                                       ? r.designs[size_t(decisive->owner)]
                                       : TDesignAtLaunch{};
    // Reached for a completed flight too, if a problem on it was not contained. When everything
    // was contained and the flight did not fail, the advice stays empty.
    out.Advice = AdviceFor(*decisive, design);
  } else if (r.outcome == TFlightOutcome::moFailed) {
    out.Advice =
        "Связь теряется реже с более надёжной полезной нагрузкой: испытания и "
        "устранение её проблем повышают шанс восстановить связь.";
  }
  return out;
}

std::string PostMortemText(const TPostMortem& postMortem) {
  // The newline goes before each following part, so the text never ends with a line break added
  // here.
  std::string text = postMortem.Title;
  for (const std::string& line : postMortem.Lines) text += "\n" + line;
  if (!postMortem.Advice.empty()) text += "\n" + postMortem.Advice;
  return text;
}
