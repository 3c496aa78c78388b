// The window's tabs.
#include "ui/app/tab_table.h"

#include "ui/buildings/building_screen.h"
#include "ui/designers/design_tab.h"
#include "ui/designers/rocket_designer.h"
#include "ui/menu/main_menu.h"
#include "ui/missions/missions_screen.h"
#include "ui/research/research_screen.h"
#include "ui/space/space_view.h"

namespace {
// Holds the fixed table that ties each tab to its page, its attention flag and the screen it
// hosts, and hands it out whole or by row. Each instance of this template is a plain function
// whose address goes into a row, so a caller can build a screen without knowing its class. Rows
// stand in the order of TGameTab, while the refresh order is a separate number in each row.
template <class Screen> TScreen* Make(TfmMain& main) { return new Screen(main); }

// The refresh runs menu, buildings, space, research, missions, rocket and payload designers.
const std::array<TTabRow, GameTabCount> Rows = {{
    {TGameTab::Space, "tabSpace", "🪐", "Космос", "space",
     &TPlayerAttentionShown::OfferAcceptable, 2, &Make<TfrSpace>, nullptr},
    {TGameTab::Research, "tabResearch", "🔬", "Исследования", "research",
     &TPlayerAttentionShown::NoResearch, 3, &Make<TfrResearch>, nullptr},
    {TGameTab::Buildings, "tabBuildings", "🏗", "Здания", "building",
     &TPlayerAttentionShown::BuildingReady, 1, &Make<TfrBuilding>, nullptr},
    {TGameTab::Rocket, "tabRocket", "🚀", "Ракеты", "rocket",
     &TPlayerAttentionShown::RocketNeeded, 5, &Make<TfrRocketTab>, nullptr},
    {TGameTab::Payload, "tabPayload", "🛰", "Полезная нагрузка", "payload",
     &TPlayerAttentionShown::PayloadNeeded, 6, &Make<TfrPayloadTab>, nullptr},
    {TGameTab::Missions, "tabMissions", "🎯", "Миссии", "missions",
     &TPlayerAttentionShown::MissionWaits, 4, &Make<TfrMissions>, nullptr},
    {TGameTab::Saves, "tabSaves", "💾", "Меню", "saves", nullptr, 0, &Make<TfrMainMenu>,
     nullptr},
}};
}  // namespace

const std::array<TTabRow, GameTabCount>& GameTabs() { return Rows; }

// The enum value is the index itself, so a new tab needs its row at the same position as its
// enumerator; Missions, for instance, is 5 and finds the sixth row.
const TTabRow& TabRow(TGameTab tab) { return Rows[size_t(tab)]; }
