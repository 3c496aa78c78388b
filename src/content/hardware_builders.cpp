// The builder routines of the hardware catalogue.
#include "content/content_lookup.h"
#include "content/hardware.h"

// Turns flat catalogue values into entities: each builder creates one entity, fills its main
// component and attaches the extras that apply. For items opened by research, callers first look
// up the node by name here, so the nodes must already exist: an unmatched name throws from
// FindByName, while an empty one gives the null handle. Science and backup devices go through
// AddDevice, then add to the entity it returns.
TECSEntity OpeningResearchNode(TECSWorld& world, std::string_view name) {
  if (name.empty()) return TECSEntity::Null();
  return FindByName<TResearchNode>(world, &TResearchNode::Name, name);
}

TECSEntity AddSpacecraftType(TECSWorld& world, const std::string& name, TSCClass scClass,
                             int32_t slots, TECSEntity required, int32_t reliability,
                             int32_t energy, int32_t crew, int32_t time, int32_t cost,
                             int32_t mass) {
  TECSEntity e = world.NewEntity();
  // The field order differs from the parameter order (mass moves from last to fourth), and the
  // numbers are all int32_t, so a swapped pair would compile unnoticed.
  e.Add(TSCType{name, scClass, slots, mass, cost, time, crew, energy, reliability});
  e.Add(TResearchRequired{required});
  return e;
}

TECSEntity AddDevice(TECSWorld& world, const std::string& name, int32_t mass, int32_t cost,
                     TECSEntity required, int32_t reliability, int32_t energy, int32_t time) {
  TECSEntity e = world.NewEntity();
  e.Add(TDevice{name, mass, cost, time, energy, reliability});
  e.Add(TResearchRequired{required});
  return e;
}

TECSEntity AddScienceDevice(TECSWorld& world, const std::string& name, int32_t mass, int32_t cost,
                            TECSEntity required, int32_t reliability, int32_t energy, int32_t time,
                            bool orbitOnly, int32_t value, int32_t duration) {
  TECSEntity e = AddDevice(world, name, mass, cost, required, reliability, energy, time);
  e.Add(TScienceInstrument{orbitOnly, value, duration});
  return e;
}

TECSEntity AddBackupDevice(TECSWorld& world, const std::string& name, int32_t mass, int32_t cost,
                           TECSEntity required, int32_t reliability, int32_t energy, int32_t time,
                           int32_t bonus, TSCClasses restriction, TProblemEffects effects) {
  TECSEntity e = AddDevice(world, name, mass, cost, required, reliability, energy, time);
  // Values that don't apply leave their component off: "Резервная антенна" has bonus 5 but no hull
  // classes, so it gets no TDeviceRestriction.
  if (bonus > 0) e.Add(TReliabilityBonus{bonus});
  if (!restriction.Empty()) e.Add(TDeviceRestriction{restriction});
  if (!effects.Empty()) e.Add(TEffectCounter{effects});
  return e;
}

TECSEntity AddEnergySource(TECSWorld& world, const std::string& name, TEnergyKind kind,
                           int32_t baseMass, TECSEntity required, int32_t costPerEnergy,
                           int32_t baseCost, int32_t massPerEnergy) {
  TECSEntity e = world.NewEntity();
  e.Add(TEnergySource{name, kind, baseMass, massPerEnergy, baseCost, costPerEnergy});
  // The other builders taking `required` attach this component even for a null handle; here
  // "Химические батареи", with its empty node name, gets none.
  if (!required.IsNull()) e.Add(TResearchRequired{required});
  return e;
}

TECSEntity AddBuilding(TECSWorld& world, TBuildingKind kind, const std::string& name,
                       int32_t startLevel, const std::vector<TBuildingLevelInfo>& levels) {
  TECSEntity e = world.NewEntity();
  e.Add(TBuildingDef{kind, name, startLevel, levels});
  // The starting level is also kept in the definition above; this component begins with the same
  // value.
  e.Add(TBuildingLevel{startLevel});
  return e;
}

TECSEntity AddEngine(TECSWorld& world, const std::string& name, TECSEntity required, int32_t Thrust,
                     int32_t reliability, bool restartable, bool atmospheric, int32_t MaxTime,
                     int32_t FuelCost, int32_t Cost, int32_t Impulse, int32_t Weight) {
  TECSEntity e = world.NewEntity();
  e.Add(TEngineData{name, Thrust, Weight, Impulse, Cost, FuelCost, MaxTime});
  e.Add(TResearchRequired{required});
  if (restartable) e.Add(TEngineRestartable{});
  if (atmospheric) e.Add(TEngineAtmospheric{});
  e.Add(TPartReliability{reliability});
  return e;
}
