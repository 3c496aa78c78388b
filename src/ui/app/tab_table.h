// The window's tabs, one row each: the page, its icon and tip, the name the "tab" switch and
// scripts use, the attention it shows, and the screen it hosts.
#pragma once
#include <array>
#include <cstdint>

#include "present/player_attention_shown.h"

class TfmMain;
class TScreen;

// Tab order of the window.
enum class TGameTab { Space, Research, Buildings, Rocket, Payload, Missions, Saves };
inline constexpr int GameTabCount = 7;

struct TTabRow {
  TGameTab Tab;
  const char* Page;        // object name of the tab's page
  const char* Glyph;       // the icon, painted from an emoji
  const char* Tip;
  const char* SwitchName;  // value of "--tab" and of the script command "tab"
  // What makes the tab glow; null: it never does.
  bool TPlayerAttentionShown::*Attention;
  // Place of the tab's screen in the refresh after every action (the menu first).
  int RefreshOrder;
  // Makes the screen the tab hosts; null while the screen has not been built (a page says so).
  TScreen* (*Make)(TfmMain& main);
  const char* NotYet;      // the caption of that page
};

// Every tab, in tab order.
const std::array<TTabRow, GameTabCount>& GameTabs();
const TTabRow& TabRow(TGameTab tab);
