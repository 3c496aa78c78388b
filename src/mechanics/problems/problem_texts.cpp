// Texts of the problem card: the condition under which a problem occurs, its chances and its log.
#include <string>

#include "mechanics/turn/calendar_messages.h"
#include "mechanics/problems/problem_info.h"
#include "model/display_texts.h"

namespace {
// Resolves a handle read from a component through the world of the entity that carries the
// component. A null handle stays null and is not passed to Unpack.
TECSEntity Bind(TECSEntity owner, TECSEntity e) {
  return e.IsNull() ? TECSEntity::Null() : owner.World->Unpack(e.Id);
}
}  // namespace

// The first line is either a payload class or "any flights"; the payload and rocket restrictions
// are tested independently, so both, one or neither can follow. The break is put before an added
// line, so the text has no trailing "\r\n".
std::string ProblemConditionText(TECSEntity problem) {
  std::string text;
  TProblemRocketPayloadCondition classCondition;
  if (problem.TryGet(classCondition))
    text = "Полезная нагрузка: " + SpacecraftClassName(classCondition.scClass);
  else
    text = "Любые полёты";
  TConditionSpecificPayload payload;
  if (problem.TryGet(payload))
    text += "\r\nТолько с ПН: " + DesignName(Bind(problem, payload.payload));
  TConditionSpecificRocket rocket;
  if (problem.TryGet(rocket))
    text += "\r\nТолько с ракетой: " + DesignName(Bind(problem, rocket.rocket));
  return text;
}

std::string ProblemChanceText(TECSEntity problem) {
  TProblemChances chances;
  // The result of TryGet is ignored: a problem without this component is described with the
  // default values of TProblemChances.
  problem.TryGet(chances);
  std::string text = FormatText("Шанс возникновения: %d%%", {chances.chance});
  TProblemTemplateRef ref;
  TProblemTemplate tmpl;
  if (problem.TryGet(ref)) Bind(problem, ref.template_).TryGet(tmpl);
  // The danger test comes first, so a catastrophic problem gets the mission-failure wording even
  // if its failChance is 0, and that number is not printed.
  if (tmpl.danger == TProblemDanger::pdCatastrophic)
    text += ", приводит к провалу миссии";
  else if (chances.failChance <= 0)
    text += ", провал не грозит (устраняется ЦУП)";
  else
    text += FormatText(", шанс провала: %d%%", {chances.failChance});
  return text;
}

std::string ProblemLogText(TECSEntity problem) {
  TProblemLog log;
  problem.TryGet(log);
  std::string text;
  // Bounded by both logCount and the container's size, so a count larger than the storage cannot
  // read past its end.
  for (int32_t i = 0; i < log.logCount && i < int32_t(log.log.size()); ++i) {
    if (i > 0) text += "\r\n";
    text += log.log[size_t(i)].date + ": " + log.log[size_t(i)].text;
  }
  return text;
}
