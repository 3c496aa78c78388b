// Every component of the game, with the enumerations, sets and records they use.
#pragma once

#include "model/component_records.h"
#include "model/components_contracts.h"
#include "model/components_designs.h"
#include "model/components_hardware.h"
#include "model/components_journal.h"
#include "model/components_missions.h"
#include "model/components_player.h"
#include "model/components_problems.h"
#include "model/components_research.h"
#include "model/enums.h"
