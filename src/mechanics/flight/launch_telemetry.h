// The telemetry commentary played during a launch and during each kind of mission stage.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "model/components.h"

// The ten lines of the launch, in order.
std::span<const std::string_view> LaunchScriptLines();
// The four lines of a stage of this kind, in order.
std::span<const std::string_view> StageScriptLines(TMissionStageKind kind);

// A script of the first 24 lines at most, ready to play from its first line.
TScript MakeScript(std::span<const std::string_view> lines, bool atLaunch);
