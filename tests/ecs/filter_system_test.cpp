// Filters (driving storage, exclusions, changes during a pass) and system groups.
#include <gtest/gtest.h>

#include <functional>

#include "ecs/ecs.h"
#include "test_components.h"

// Seven marks for filters of every shape: entity i holds mark k when bit k of i is set.
namespace {
// Builds small worlds, runs filters over them and checks which entity ids are visited and in what
// order, then does the same for groups of systems. Expected ids come from plain arithmetic on the
// ids or, where the loop body changes the world, from a second world built alike and given the
// same steps. Most tests lean on a new world numbering its entities from 0 in creation order, so
// an id doubles as the loop index. The system tests register members, call Init, then Execute, and
// read what the members recorded.
template <int K> struct TMark {
  int32_t v = 0;
};
using TMark0 = TMark<0>;
using TMark1 = TMark<1>;
using TMark2 = TMark<2>;
using TMark3 = TMark<3>;
using TMark4 = TMark<4>;
using TMark5 = TMark<5>;
using TMark6 = TMark<6>;
}  // namespace
// An eighth mark would need an alias, a record here, an entry in each terms and toggles table, a
// line in the world builder and wider loops over k.
ZV_RECORD(TMark0, 4, ZV_FIELD(v, 0));
ZV_RECORD(TMark1, 4, ZV_FIELD(v, 0));
ZV_RECORD(TMark2, 4, ZV_FIELD(v, 0));
ZV_RECORD(TMark3, 4, ZV_FIELD(v, 0));
ZV_RECORD(TMark4, 4, ZV_FIELD(v, 0));
ZV_RECORD(TMark5, 4, ZV_FIELD(v, 0));
ZV_RECORD(TMark6, 4, ZV_FIELD(v, 0));

namespace {

// Ids are kept in visiting order and not sorted, so comparing two results checks the driver's
// order as well as the set of matches.
std::vector<uint32_t> Pass(const TECSFilter& f) {
  std::vector<uint32_t> ids;
  for (TECSEntity e : f) ids.push_back(e.Id);
  return ids;
}

TEST(Filter, DrivenByTheSmallestIncludedStorageFirstOnTies) {
  TECSWorld w;
  // Handles are kept in creation order, so e[i] is the entity with id i.
  std::vector<TECSEntity> e;
  for (int i = 0; i < 4; ++i) e.push_back(w.NewEntity());
  // TPosition on 0,1,2 (3 components); TVelocity on 2,1 (2 components, in that order).
  for (int i : {0, 1, 2}) e[size_t(i)].Add(TPosition{});
  // The reversed order makes the two storages tell themselves apart: a pass giving 2, 1 can only
  // have walked TVelocity.
  for (int i : {2, 1}) e[size_t(i)].Add(TVelocity{});
  auto f = w.Filter();
  f->Include<TPosition>().Include<TVelocity>();
  EXPECT_EQ(Pass(*f), (std::vector<uint32_t>{2, 1}));
  // Now TVelocity holds 2, 1, 0 and TPosition 0, 1, 2, so the order of the next pass shows which
  // of the two drove it.
  e[0].Add(TVelocity{});  // equal counts: the first included one drives
  EXPECT_EQ(Pass(*f), (std::vector<uint32_t>{0, 1, 2}));
  // The driver is picked for each enumerator, not when the filter is built: this same filter was
  // driven by TVelocity two passes ago.
  EXPECT_EQ(f->GetEnumerator().Driver, &w.Storage<TPosition>());
}

TEST(Filter, ExclusionsAndSatisfied) {
  TECSWorld w;
  std::vector<TECSEntity> e;
  for (int i = 0; i < 3; ++i) {
    e.push_back(w.NewEntity());
    e.back().Add(TPosition{});
  }
  // Entity 1 has the included component too, so the exclusion alone keeps it out.
  e[1].Add(TFrozen{});
  auto f = w.Filter();
  f->Include<TPosition>().Exclude<TFrozen>();
  EXPECT_EQ(Pass(*f), (std::vector<uint32_t>{0, 2}));
  // Satisfied asks about a single entity without a pass and must agree with what the pass visited.
  EXPECT_TRUE(f->Satisfied(e[0]));
  EXPECT_FALSE(f->Satisfied(e[1]));
}

TEST(Filter, Failures) {
  TECSWorld w;
  auto onlyExcluded = w.Filter();
  onlyExcluded->Exclude<TFrozen>();  // no failure yet
  // The inner handler checks the message, then rethrows so that EXPECT_THROW can check the type.
  EXPECT_THROW(
      {
        try {
          Pass(*onlyExcluded);
        } catch (const EECSError& error) {
          EXPECT_STREQ(error.what(), "Include list for filter cannot be empty");
          throw;
        }
      },
      EECSError);
  auto f = w.Filter();
  f->Exclude<TFrozen>();
  try {
    // The conflict is found when the second term is given, without waiting for a pass.
    f->Include<TFrozen>();
    FAIL();
  } catch (const EECSError& error) {
    EXPECT_STREQ(error.what(),
                 "Same typeuComponents.TFrozen cannot be included and excluded to filter");
  }
  // The refused term must not have been recorded before the exception left Include.
  EXPECT_TRUE(f->Included.empty());
  auto g = w.Filter();
  g->Include<TFrozen>();
  // The same conflict is refused with the two calls in the other order.
  EXPECT_THROW(g->Exclude<TFrozen>(), EECSError);
}

// The typed walk of a filter: same driver and order as the entity pass, with the included
// components handed out in place.
template <int K> void AddMark(TECSEntity e) { e.Add(TMark<K>{K}); }
// Turns the choice of a mark, a template argument, into a plain function pointer, so tests can
// pick terms at run time from a table indexed by bit number.
template <int K> void MarkTerm(TECSFilter& f, bool include) {
  if (include)
    f.Include<TMark<K>>();
  else
    f.Exclude<TMark<K>>();
}

// Few terms and more terms than a pass keeps lookups for, the driver first or last.
TEST(Filter, PassFindsExactlyTheMatchesOfEveryShape) {
  TECSWorld w;
  // 128 is 2 to the 7th, so each combination of the seven marks occurs on exactly one entity, and
  // each mark has 64 holders.
  constexpr uint32_t Count = 128;
  for (uint32_t i = 0; i < Count; ++i) {
    TECSEntity e = w.NewEntity();
    if (i & 1) AddMark<0>(e);
    if (i & 2) AddMark<1>(e);
    if (i & 4) AddMark<2>(e);
    if (i & 8) AddMark<3>(e);
    if (i & 16) AddMark<4>(e);
    if (i & 32) AddMark<5>(e);
    if (i & 64) AddMark<6>(e);
  }
  using TTerm = void (*)(TECSFilter&, bool);
  // Entry k must stand for mark k, since the shapes' bits index this table.
  const TTerm terms[] = {&MarkTerm<0>, &MarkTerm<1>, &MarkTerm<2>, &MarkTerm<3>,
                         &MarkTerm<4>, &MarkTerm<5>, &MarkTerm<6>};
  struct TShape {
    uint32_t included;
    uint32_t excluded;
  };
  // For example, including 0b0000011 without 0b0000100 matches ids whose low three bits are 011:
  // 3, 11, 19 and so on, 16 in all. Including all seven marks leaves only 127.
  const TShape shapes[] = {
      {0b0000001, 0},          {0b0000101, 0},         {0b0000011, 0b0000100},
      {0b1000000, 0b0000001},
      {0b0001111, 0b0010000},  {0b0011111, 0},         {0b0111111, 0b1000000},
      {0b0000001, 0b1110000},  {0b1111111, 0},         {0b0000110, 0b1111000},
  };
  for (const TShape& shape : shapes) {
    auto f = w.Filter();
    // Inclusions are added from the lowest bit up; as all marks have equally many holders, the
    // lowest included one drives.
    for (int k = 0; k < 7; ++k)
      if (shape.included & (1u << k)) terms[k](*f, true);
    for (int k = 0; k < 7; ++k)
      if (shape.excluded & (1u << k)) terms[k](*f, false);
    // Marks were added in rising id order and never removed, so the expected list can be built in
    // rising order whichever storage drives.
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < Count; ++i)
      if ((i & shape.included) == shape.included && (i & shape.excluded) == 0) expected.push_back(i);
    EXPECT_EQ(Pass(*f), expected) << shape.included << " without " << shape.excluded;
  }
}

TEST(Filter, TypedWalkMatchesTheEntityPass) {
  TECSWorld w;
  // This leaves 9 positions and 7 velocities, so TVelocity drives with 0, 2, 4, 6, 8, 10, 11.
  // Entities 0 and 6 are frozen and 11 has no position, which leaves 2, 4, 8, 10.
  for (int i = 0; i < 12; ++i) {
    TECSEntity e = w.NewEntity();
    if (i % 4 != 3) e.Add(TPosition{i, 0});
    if (i % 2 == 0 || i == 11) e.Add(TVelocity{i});
    if (i % 3 == 0) e.Add(TFrozen{});
  }
  auto f = w.Filter();
  f->Include<TPosition>().Include<TVelocity>().Exclude<TFrozen>();
  std::vector<uint32_t> typed;
  for (auto [e, position, velocity] : f->Each<TPosition, TVelocity>()) {
    // Equal addresses prove that the binding names the stored component and not a copy of it.
    EXPECT_EQ(&position, &e.GetPtr<TPosition>());
    EXPECT_EQ(velocity.v, int32_t(e.Id));
    typed.push_back(e.Id);
  }
  EXPECT_EQ(typed, Pass(*f));
  EXPECT_EQ(typed, (std::vector<uint32_t>{2, 4, 8, 10}));
  // The types given to Each must be all the included ones, in the order of the Include calls; a
  // shorter or reordered list throws.
  EXPECT_THROW(f->Each<TVelocity>(), EECSError);
  EXPECT_THROW((f->Each<TVelocity, TPosition>()), EECSError);
}

TEST(Filter, TypedWalkToleratesRemovalOfTheDrivingComponent) {
  TECSWorld w;
  for (int i = 0; i < 6; ++i) {
    TECSEntity e = w.NewEntity();
    e.Add(TVelocity{i});
    // Skipping entity 2 leaves 5 positions against 6 velocities, which makes TPosition the driver.
    if (i != 2) e.Add(TPosition{});
  }
  auto f = w.Filter();
  f->Include<TPosition>().Include<TVelocity>();
  std::vector<uint32_t> seen;
  for (auto [e, position, velocity] : f->Each<TPosition, TVelocity>()) {
    seen.push_back(e.Id);
    // Written before the removal, because afterwards the reference no longer names this entity's
    // component.
    position.x = velocity.v;
    e.Remove<TPosition>();  // the driver: fewer positions than velocities
  }
  // Each removal moves the last entity into the freed slot, and the walk looks at that slot again:
  // 0 goes and 5 takes its place, then 4, 3 and 1. Stepping on regardless would skip the moved
  // ones.
  EXPECT_EQ(seen, (std::vector<uint32_t>{0, 5, 4, 3, 1}));
  EXPECT_EQ(w.Count<TPosition>(), 0);
  EXPECT_EQ(w.Count<TVelocity>(), 6);
}

// The typed walk keeps its lookups between steps and takes them afresh after a change: whatever
// the loop body does to the world, it visits what the entity pass visits and hands out the
// entity's own components.
TEST(Filter, TypedWalkFollowsChangesMadeByTheLoopBody) {
  struct TCase {
    const char* what;
    // A step runs once in each of two worlds, so it must act only through the world and entity
    // passed to it.
    std::function<void(TECSWorld&, TECSEntity)> step;
  };
  const std::vector<TCase> cases = {
      {"nothing changes", [](TECSWorld&, TECSEntity) {}},
      {"a later candidate loses the included component held in the last slot",
       [](TECSWorld& w, TECSEntity e) {
         if (e.Id == 0) w.Unpack(10).Remove<TPosition>();
       }},
      {"a later candidate gains an excluded component",
       [](TECSWorld& w, TECSEntity e) {
         if (e.Id == 0) w.Unpack(8).Add(TFrozen{});
       }},
      {"an excluded component leaves an earlier-rejected and a later candidate",
       [](TECSWorld& w, TECSEntity e) {
         // With the exclusions on, 6 becomes a match before the walk reaches it, so the visit is
         // 2, 4, 6, 8, 10.
         if (e.Id == 2) w.Unpack(6).Remove<TFrozen>();
       }},
      {"the current entity loses its included components",
       [](TECSWorld&, TECSEntity e) {
         if (e.Id % 4 == 0) e.Remove<TPosition>();
       }},
      {"the world grows past its capacity and new entities join",
       [](TECSWorld& w, TECSEntity e) {
         if (e.Id != 4) return;
         while (w.CurId < 3 * uint32_t(TECSWorld::InitialSparseSize)) w.NewEntity();
         // No id has been released in this case, so the newest entity has the highest id, CurId -
         // 1.
         TECSEntity late = w.Unpack(w.CurId - 1);
         // Both values repeat the id because the typed loop below compares them with it for each
         // entity it visits.
         late.Add(TPosition{int32_t(late.Id), 0});
         late.Add(TVelocity{int32_t(late.Id)});
       }},
  };
  // Entities 0..11: positions on all but every fourth, velocities on the even ones and 11,
  // frozen on multiples of three, a label on 5; three exclusions exercise every lookup path.
  const auto build = [](TECSWorld& w) {
    for (int i = 0; i < 12; ++i) {
      TECSEntity e = w.NewEntity();
      if (i % 4 != 3) e.Add(TPosition{i, 0});
      if (i % 2 == 0 || i == 11) e.Add(TVelocity{i});
      if (i % 3 == 0) e.Add(TFrozen{});
      if (i == 5) e.Add(TLabel{"x"});
    }
    // Creates the storage without holders, so one of the exclusions has a storage that never
    // rejects an entity.
    w.Storage<TLink>();
  };
  for (const TCase& c : cases) {
    for (bool exclusions : {false, true}) {
      // Fills the world as well as making the filter, so it is called once per fresh world.
      const auto filterOf = [&](TECSWorld& w) {
        build(w);
        auto f = w.Filter();
        f->Include<TPosition>().Include<TVelocity>();
        if (exclusions) f->Exclude<TFrozen>().Exclude<TLabel>().Exclude<TLink>();
        return f;
      };
      // The entity pass gets a world of its own, since the steps change what they walk over.
      TECSWorld reference;
      auto rf = filterOf(reference);
      std::vector<uint32_t> expected;
      for (TECSEntity e : *rf) {
        expected.push_back(e.Id);
        c.step(reference, e);
      }
      TECSWorld w;
      auto f = filterOf(w);
      std::vector<uint32_t> seen;
      for (auto [e, position, velocity] : f->Each<TPosition, TVelocity>()) {
        seen.push_back(e.Id);
        // A lookup kept past a change would hand out another entity's component, whose value
        // differs from this id.
        EXPECT_EQ(position.x, int32_t(e.Id)) << c.what;
        EXPECT_EQ(velocity.v, int32_t(e.Id)) << c.what;
        // The step comes last, as it may remove the very components that position and velocity
        // refer to.
        c.step(w, e);
      }
      EXPECT_EQ(seen, expected) << c.what << (exclusions ? " (with exclusions)" : "");
    }
  }
}

// The entity pass keeps the driver's array and its lookups between steps; whatever the loop body
// does, it must visit what the driver's own enumerator visits, filtered by Satisfied at the moment
// each candidate is reached. Every filter shape (the driver alone, one more inclusion, one
// exclusion, both, more terms, more terms than the pass keeps lookups for), with the world
// changed by the loop body and between passes of the same filter.
TEST(Filter, EntityPassFollowsChangesOfEveryShape) {
  using TTerm = void (*)(TECSFilter&, bool);
  const TTerm terms[] = {&MarkTerm<0>, &MarkTerm<1>, &MarkTerm<2>, &MarkTerm<3>,
                         &MarkTerm<4>, &MarkTerm<5>, &MarkTerm<6>};
  using TToggle = void (*)(TECSEntity);
  // Each toggle removes its mark if present and adds it otherwise, so one table serves both to
  // build worlds and to change them.
  const TToggle toggles[] = {
      [](TECSEntity e) { e.Has<TMark0>() ? e.Remove<TMark0>() : AddMark<0>(e); },
      [](TECSEntity e) { e.Has<TMark1>() ? e.Remove<TMark1>() : AddMark<1>(e); },
      [](TECSEntity e) { e.Has<TMark2>() ? e.Remove<TMark2>() : AddMark<2>(e); },
      [](TECSEntity e) { e.Has<TMark3>() ? e.Remove<TMark3>() : AddMark<3>(e); },
      [](TECSEntity e) { e.Has<TMark4>() ? e.Remove<TMark4>() : AddMark<4>(e); },
      [](TECSEntity e) { e.Has<TMark5>() ? e.Remove<TMark5>() : AddMark<5>(e); },
      [](TECSEntity e) { e.Has<TMark6>() ? e.Remove<TMark6>() : AddMark<6>(e); },
  };
  // Gives every mark only to an entity that has none; on any other it would take away those
  // already held.
  const auto allMarks = [&](TECSEntity fresh) {
    for (TToggle t : toggles) t(fresh);
  };
  struct TChange {
    const char* what;
    std::function<void(TECSWorld&, TECSEntity)> step;
  };
  const std::vector<TChange> changes = {
      {"nothing changes", [](TECSWorld&, TECSEntity) {}},
      {"every mark of the current entity toggles",
       [&](TECSWorld&, TECSEntity e) {
         for (TToggle t : toggles) t(e);
       }},
      {"the current entity loses everything (its id is released)",
       [](TECSWorld&, TECSEntity e) {
         if (e.Id % 3 == 0) e.RemoveAll();
       }},
      {"later and earlier entities change",
       [&](TECSWorld& w, TECSEntity e) {
         // The guards keep both targets within the ids handed out. At id 10 this toggles mark 3 of
         // entity 15 and mark 6 of entity 1.
         if (e.Id + 5 < w.CurId) toggles[e.Id % 7](w.Unpack(e.Id + 5));
         if (e.Id >= 9) toggles[(e.Id + 3) % 7](w.Unpack(e.Id - 9));
       }},
      {"new entities with every mark join, past the world's capacity",
       [&](TECSWorld& w, TECSEntity e) {
         // The bound on CurId ends the growth, as every pass could otherwise keep adding entities
         // to walk.
         if (e.Id % 16 != 7 || w.CurId > 3000) return;
         while (w.CurId % 1024 != 1023) w.NewEntity();
         // The loop above stops one id short of a multiple of 1024, so the joining entities get
         // ids 1023, 2047 and 3071; after the third, CurId is 3072 and no more join.
         allMarks(w.NewEntity());
       }},
  };
  struct TShape {
    uint32_t included;
    uint32_t excluded;
  };
  const TShape shapes[] = {
      {0b0000001, 0},         {0b0001001, 0},         {0b0000100, 0b0100000},
      {0b0000011, 0b1000000}, {0b0000111, 0b0001000}, {0b0010111, 0b1101000},
  };
  const auto build = [&](TECSWorld& w, const TShape& shape) {
    // Multiplying by an odd number modulo 128 gives the 96 entities 96 different mark sets. Entity
    // 0 gets 11, marks 0, 1 and 3; entity 1 gets 48, marks 4 and 5. The last shape matches just
    // entity 28, whose value is 23.
    for (uint32_t i = 0; i < 96; ++i) {
      TECSEntity e = w.NewEntity();
      for (int k = 0; k < 7; ++k)
        if ((i * 37 + 11) % 128 & (1u << k)) toggles[k](e);
    }
    auto f = w.Filter();
    for (int k = 0; k < 7; ++k)
      if (shape.included & (1u << k)) terms[k](*f, true);
    for (int k = 0; k < 7; ++k)
      if (shape.excluded & (1u << k)) terms[k](*f, false);
    return f;
  };
  for (const TShape& shape : shapes) {
    for (const TChange& change : changes) {
      TECSWorld reference;
      auto rf = build(reference, shape);
      TECSWorld w;
      auto f = build(w, shape);
      // The second pass reuses the filter on the world as the first pass left it, so nothing
      // remembered from the first may leak into it.
      for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint32_t> expected;
        // Without a driver there is nothing to walk and the expected list stays empty.
        if (const TGenericECSStorage* driver = rf->GetEnumerator().Driver) {
          TGenericECSStorage::TStorageEntityEnumerator it(*driver);
          while (it.MoveNext()) {
            const TECSEntity e = it.Current();
            // Asked when the candidate is reached, after the steps of all earlier matches, so
            // changes made by them count.
            if (!rf->Satisfied(e)) continue;
            expected.push_back(e.Id);
            change.step(reference, e);
          }
        }
        std::vector<uint32_t> seen;
        for (TECSEntity e : *f) {
          seen.push_back(e.Id);
          change.step(w, e);
        }
        // Guards against comparing two empty lists. Only the first pass must match something, as
        // its changes may leave the second with nothing.
        EXPECT_FALSE(expected.empty() && pass == 0) << change.what;
        EXPECT_EQ(seen, expected) << shape.included << " without " << shape.excluded << ", "
                                  << change.what << ", pass " << pass;
      }
    }
  }
}

// A pass over an empty or never stored driver, or one emptied by the loop body, ends at once or
// where the storage ends; a storage emptied between passes yields nothing.
TEST(Filter, EntityPassOverEmptyStorages) {
  TECSWorld w;
  auto none = w.Filter();
  none->Include<TPosition>().Exclude<TFrozen>();
  EXPECT_TRUE(Pass(*none).empty());  // no storage yet
  // Asking for the storage creates it, which separates a missing storage from an empty one.
  w.Storage<TPosition>();
  EXPECT_TRUE(Pass(*none).empty());  // registered, empty
  for (int i = 0; i < 4; ++i) w.NewEntity().Add(TPosition{});
  auto withVelocity = w.Filter();
  withVelocity->Include<TPosition>().Include<TVelocity>();
  EXPECT_TRUE(Pass(*withVelocity).empty());  // the other inclusion has no storage
  std::vector<uint32_t> seen;
  for (TECSEntity e : *none) {
    seen.push_back(e.Id);
    // The whole storage goes at the first step.
    for (uint32_t id = 0; id < 4; ++id) w.Unpack(id).RemoveAll();
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{0}));
  EXPECT_TRUE(Pass(*none).empty());
  EXPECT_EQ(w.EntitiesCount(), 0);
  TECSEntity back = w.NewEntity();  // the last id released comes back first
  back.Add(TPosition{});
  // The ids were released as 0, 1, 2, 3, so the returning one is 3, and the old filter must see
  // the refilled storage.
  EXPECT_EQ(Pass(*none), (std::vector<uint32_t>{back.Id}));
}

// An exclusion whose type is first stored during a pass applies to the entities not yet reached.
TEST(Filter, ExclusionStoredForTheFirstTimeDuringAPass) {
  for (bool typed : {false, true}) {
    TECSWorld w;
    for (int i = 0; i < 4; ++i) w.NewEntity().Add(TPosition{});
    auto f = w.Filter();
    // TLabel has no storage when the pass begins, so the pass must notice one appearing and not
    // settle for its absence.
    f->Include<TPosition>().Exclude<TLabel>();
    std::vector<uint32_t> seen;
    const auto step = [&](TECSEntity e) {
      seen.push_back(e.Id);
      // Entity 2 is labelled two steps ahead of the walk, so it drops out while 1 and 3 stay.
      if (e.Id == 0) w.Unpack(2).Add(TLabel{});
    };
    if (typed)
      for (auto [e, position] : f->Each<TPosition>()) step(e);
    else
      for (TECSEntity e : *f) step(e);
    EXPECT_EQ(seen, (std::vector<uint32_t>{0, 1, 3})) << (typed ? "typed walk" : "entity pass");
  }
}

// Records what it sees and may change the world while the pass runs.
class TRecorder : public TECSSystem {
 public:
  using TECSSystem::TECSSystem;
  // Does nothing by default, so Process can call it without testing for an empty function.
  std::function<void(TECSEntity)> OnProcess = [](TECSEntity) {};
  std::vector<uint32_t> Seen;
  int Executed = 0;
  std::unique_ptr<TECSFilter> Filter() override {
    auto f = FWorld->Filter();
    f->Include<TPosition>();
    return f;
  }
  void Process(TECSEntity e) override {
    // Recorded before the hook runs, so an entity counts as seen even if the hook removes it or
    // throws.
    Seen.push_back(e.Id);
    OnProcess(e);
  }
  void Execute() override { ++Executed; }
};

TEST(Systems, ProcessRemovingTheDrivingComponentStillVisitsEveryEntityOnce) {
  TECSWorld w;
  for (int i = 0; i < 5; ++i) w.NewEntity().Add(TPosition{});
  TECSSystems group(w);
  auto recorder = std::make_unique<TRecorder>(w);
  // Taken before the recorder is moved into the group, which owns it from then on; the reference
  // is good while the group keeps it.
  TRecorder& r = *recorder;
  r.OnProcess = [](TECSEntity e) { e.Remove<TPosition>(); };
  group.Add(std::move(recorder));
  group.Init();
  group.Execute();
  // Removals reorder the storage, so only the set is compared; a skipped or repeated entity still
  // shows.
  std::sort(r.Seen.begin(), r.Seen.end());
  EXPECT_EQ(r.Seen, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(w.Count<TPosition>(), 0);
  // Execute runs once per run of the group, however many entities went through Process.
  EXPECT_EQ(r.Executed, 1);
}

TEST(Systems, MembersRunInOrderAndSeeEarlierChanges) {
  TECSWorld w;
  w.NewEntity().Add(TVelocity{1});
  std::vector<std::string> log;
  class TStep : public TECSSystem {
   public:
    TStep(TECSWorld& world, std::vector<std::string>& log, std::string name)
        : TECSSystem(world), FLog(log), FName(std::move(name)) {}
    void Execute() override {
      // A reference into the storage, so the multiplication below changes the world for the next
      // member.
      auto& v = FWorld->SingletonRef<TVelocity>();
      FLog.push_back(FName + std::to_string(v.v));
      v.v *= 10;
    }
    // Refers to the test's own log, which is declared before the group and so outlives its
    // members.
    std::vector<std::string>& FLog;
    std::string FName;
  };
  TECSSystems group(w);
  // The group passes its world as the first constructor argument; only the remaining ones are
  // given here.
  group.Add<TStep>(log, "a").Add<TStep>(log, "b");
  group.Init();
  group.Execute();
  // The first step logs 1 and stores 10, which the second then logs; the reverse order would give
  // b1, a10.
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b10"}));
}

TEST(Systems, LifecycleIsAsserted) {
  TECSWorld w;
  TECSSystems group(w);
  try {
    group.Execute();
    FAIL();
  } catch (const EAssertionFailed& failure) {
    EXPECT_STREQ(failure.what(), "Assertion failure");
    EXPECT_EQ(failure.Source(), "ecs");
  }
  // Teardown, like Execute, needs an initialized group.
  EXPECT_THROW(group.Teardown(), EAssertionFailed);
  group.Init();
  EXPECT_THROW(group.Init(), EAssertionFailed);
  // Members can only join before Init.
  EXPECT_THROW(group.Add<TRecorder>(), EAssertionFailed);
  group.Teardown();
  EXPECT_EQ(group.State(), TECSSystems::TState::TearedDown);
  // Teardown is final for running: the group does not fall back to a state that accepts Execute.
  EXPECT_THROW(group.Execute(), EAssertionFailed);
}

TEST(Systems, AnExceptionStopsTheRunAndKeepsTheGroupUsable) {
  TECSWorld w;
  w.NewEntity().Add(TPosition{});
  TECSSystems group(w);
  auto first = std::make_unique<TRecorder>(w);
  // The entity has no label, so Get throws from within Process of the first member.
  first->OnProcess = [](TECSEntity e) { e.Get<TLabel>(); };
  group.Add(std::move(first)).Add<TRecorder>();
  group.Init();
  EXPECT_THROW(group.Execute(), EECSError);
  // The second member was never reached. The cast holds because item 1 was added as a TRecorder.
  EXPECT_EQ(static_cast<TRecorder&>(*group.Items()[1]).Executed, 0);
  EXPECT_EQ(group.State(), TECSSystems::TState::Initialized);
}

TEST(Systems, RemoveAllEmptiesTheStorageAndReleasesBareEntities) {
  TECSWorld w;
  std::vector<TECSEntity> e;
  for (int i = 0; i < 5; ++i) {
    e.push_back(w.NewEntity());
    e.back().Add(TFrozen{});
  }
  // Gives entity 2 something besides TFrozen, so it alone outlives the removal.
  e[2].Add(TVelocity{});
  TECSSystems group(w);
  group.Add<TRemoveAll<TFrozen>>();
  group.Init();
  group.Execute();
  EXPECT_EQ(w.Count<TFrozen>(), 0);
  // The four entities that held only TFrozen are released along with their last component.
  EXPECT_EQ(w.EntitiesCount(), 1);
  EXPECT_TRUE(e[2].Has<TVelocity>());
}

}  // namespace
