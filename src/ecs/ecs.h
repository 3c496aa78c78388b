// The entity-component core in one include: entities, world, storages, filters and systems.
#pragma once

#include "ecs/ecs_entity.h"
#include "ecs/ecs_errors.h"
#include "ecs/ecs_filter.h"
#include "ecs/ecs_storage.h"
#include "ecs/ecs_system.h"
#include "ecs/ecs_world.h"
