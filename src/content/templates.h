// Builder routines of the templates for things made during play: problem templates and contract
// templates (military, civilian, base and station-module contracts).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ecs/ecs.h"
#include "model/components.h"

// The hull classes that carry a crew: the payload classes of the crew problem templates.
inline constexpr TSCClasses CrewClasses{TSCClass::scCapsule,     TSCClass::scMannedLander,
                                        TSCClass::scOrbital,     TSCClass::scStationModule,
                                        TSCClass::scAerostat,    TSCClass::scMarsHabitat,
                                        TSCClass::scMoonStation, TSCClass::scLunarHabitat};

// A problem template open to every hull class.
TECSEntity AddProblemTemplate(TECSWorld& world, const std::string& name, const std::string& desc,
                              TProblemDomain domain, int32_t magnitude, TProblemEffect effect,
                              TProblemDanger danger);
// A payload problem template limited to the crew classes.
TECSEntity AddCrewProblemTemplate(TECSWorld& world, const std::string& name,
                                  const std::string& desc, TProblemDanger danger, int32_t magnitude,
                                  TProblemEffect effect);

// The common part of every contract template: `TContractTemplate` modelled on a programme mission.
TECSEntity AddContractTemplate(TECSWorld& world, TECSEntity mission, const std::string& name,
                               const std::string& desc, float MaxDV, float MinDV);
// The customer supplies a payload of MinMass..MaxMass kg: `TMilitaryContract`.
TECSEntity AddMilitaryContractTemplate(TECSWorld& world, TECSEntity mission,
                                       const std::string& name, const std::string& desc,
                                       float MaxDV, float MinDV, float RewardMult, int32_t MaxMass,
                                       int32_t MinMass);
// `TCivilianContract` when devices are listed; `TContractPayloadClass` when scClass is given.
TECSEntity AddCivilianContractTemplate(TECSWorld& world, TECSEntity mission,
                                       const std::string& name, const std::string& desc,
                                       float MaxDV, float MinDV,
                                       std::span<const TECSEntity> devices,
                                       const TSCClass* scClass = nullptr);
// Founds a station: `TBaseContract`.
TECSEntity AddBaseContractTemplate(TECSWorld& world, TECSEntity mission, const std::string& name,
                                   const std::string& desc, float MaxDV, float MinDV, int32_t money,
                                   int32_t science);
// Adds a module to the mission's station: `TBaseContract`, `TModuleContract` and
// `TCivilianContract` when devices are listed.
TECSEntity AddModuleContractTemplate(TECSWorld& world, TECSEntity mission, const std::string& name,
                                     const std::string& desc, float MaxDV, float MinDV,
                                     std::span<const TECSEntity> devices, int32_t money,
                                     int32_t science);
// The five module templates of one base mission; money and science are rounded half to even.
void AddModuleContracts(TECSWorld& world, TECSEntity baseMission, TECSEntity scienceDevice,
                        TECSEntity habitatDevice, double moneyMult, double scienceMult,
                        const std::string& suffix);
