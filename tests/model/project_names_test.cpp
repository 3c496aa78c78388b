// Naming of new projects and of new versions of existing ones.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ecs/ecs_world.h"
#include "model/components.h"
#include "model/project_names.h"
#include "model/random_source.h"

namespace {

// Checks how new rocket and payload projects get their names and how the next version of a name is
// found. The word lists hold the expected candidates, and AddRocket and AddPayload make a name
// taken by putting a project of that kind into the world. Each test uses a fresh world, because
// the answer depends on the projects already there. Asking for a name does not take it, so one
// world can be asked repeatedly.
const std::vector<std::string> RocketWords = {"Одуванчик", "Ромашка", "Подсолнух", "Нивяник",
                                              "Ковыль",    "Рябина",  "Алыча",     "Береза",
                                              "Осока",     "Маргарита"};
const std::vector<std::string> PayloadWords = {"Стрела", "Заря",   "Вихрь", "Меридиан", "Пион",
                                               "Алмаз",  "Янтарь", "Рубин", "Сапфир",   "Гранит"};

TECSEntity AddRocket(TECSWorld& world, const std::string& name) {
  const TECSEntity e = world.NewEntity();
  e.Add(TRocketProject{name});
  return e;
}

TECSEntity AddPayload(TECSWorld& world, const std::string& name) {
  const TECSEntity e = world.NewEntity();
  e.Add(TPayloadProject{name});
  return e;
}

}  // namespace

TEST(ProjectNames, NewNamesStartAtARandomCandidate) {
  TECSWorld world;
  std::set<std::string> seen;
  // With ten equally likely starts, 200 draws miss some word about 7 times in a billion, so the
  // random start does not make the test flaky. Comparing whole sets also rules out any name
  // outside the list.
  for (int i = 0; i < 200; ++i) seen.insert(NewRocketProjectName(world));
  EXPECT_EQ(seen, std::set<std::string>(RocketWords.begin(), RocketWords.end()));
}

TEST(ProjectNames, TakenCandidatesAreSkipped) {
  TECSWorld world;
  for (size_t i = 0; i < RocketWords.size(); ++i)
    if (RocketWords[i] != "Алыча") AddRocket(world, RocketWords[i]);
  // Payload names never block rocket names.
  AddPayload(world, "Алыча");
  // Repeated because the start is random: from wherever it begins, the search must reach the one
  // free word.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(NewRocketProjectName(world), "Алыча");
}

TEST(ProjectNames, NumberedNamesFollowWhenAllCandidatesAreTaken) {
  TECSWorld world;
  for (const std::string& w : RocketWords) AddRocket(world, w);
  EXPECT_EQ(NewRocketProjectName(world), "Р-1");
  AddRocket(world, "Р-1");
  EXPECT_EQ(NewRocketProjectName(world), "Р-100");
  AddRocket(world, "Р-100");
  EXPECT_EQ(NewRocketProjectName(world), "Р-200");
  // With 100, 200 and 300 all taken, the search must step over each of them in hundreds and stop
  // at 400.
  AddRocket(world, "Р-300");
  AddRocket(world, "Р-200");
  EXPECT_EQ(NewRocketProjectName(world), "Р-400");

  for (const std::string& w : PayloadWords) AddPayload(world, w);
  EXPECT_EQ(NewPayloadProjectName(world), "ПН-1");
}

TEST(ProjectNames, VersionNames) {
  struct TCase {
    std::string source;
    std::vector<std::string> taken;  // besides the source itself
    std::string next;
  };
  // A number after the last dash is raised until the name is free: Ромашка-5 with 6 and 7 taken
  // gives 8. Digits without a dash belong to the name, so 7 becomes 7-2. The last row passes the
  // largest 32-bit signed value, so the raised number needs a wider type.
  const std::vector<TCase> cases = {
      {"Ромашка", {}, "Ромашка-2"},
      {"Ромашка", {"Ромашка-2"}, "Ромашка-3"},
      {"Ромашка-5", {}, "Ромашка-6"},
      {"Ромашка-5", {"Ромашка-6", "Ромашка-7"}, "Ромашка-8"},
      {"Р-100", {}, "Р-101"},
      {"Р-1", {"Р-2"}, "Р-3"},
      {"-5", {}, "-6"},
      {"Ромашка2", {}, "Ромашка2-2"},
      {"7", {}, "7-2"},
      // No number after the dash, or one too big to count from: start again from 2.
      {"Р-", {}, "Р-2"},
      {"Р-99999999999", {}, "Р-2"},
      {"Р-2147483647", {}, "Р-2147483648"},
  };
  for (const TCase& c : cases) {
    TECSWorld world;
    const TECSEntity source = AddRocket(world, c.source);
    for (const std::string& t : c.taken) AddRocket(world, t);
    EXPECT_EQ(NextRocketVersionName(world, source), c.next) << c.source;
  }
}

TEST(ProjectNames, VersionNamesCountOnlyTheirOwnKindOfProject) {
  TECSWorld world;
  const TECSEntity payload = AddPayload(world, "Заря");
  AddRocket(world, "Заря-2");
  EXPECT_EQ(NextPayloadVersionName(world, payload), "Заря-2");
  AddPayload(world, "Заря-2");
  EXPECT_EQ(NextPayloadVersionName(world, payload), "Заря-3");
  // A name alone counts as taken even when no project carries it yet.
  EXPECT_EQ(NextPayloadVersionName(world, "ПН-7"), "ПН-8");
  // No rocket is called Заря here, but the rocket Заря-2 is, so counting starts at 2 and moves on
  // to 3.
  EXPECT_EQ(NextRocketVersionName(world, "Заря"), "Заря-3");
}
