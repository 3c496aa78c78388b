// The monthly figures as CSV: the header a spreadsheet shows and one row per month.
#include "mechanics/journal/figures_csv.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_fixture.h"

// Plays one turn of a new game and splits the CSV at its line ends: the header, the closed month,
// and the month under way, whose money of 270 is the first month's 200 plus its income of 70.
TEST(FiguresCsv, HasItsHeaderThenEveryMonthAndTheMonthUnderWay) {
  TTestGame game = NewTestGame();
  game.NextTurn();
  std::istringstream csv(MonthlyFiguresCsv(game.W()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(csv, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "Месяц,Деньги (K),Доход в месяц (K),Очки исследований,Исследования в месяц,"
            "Поддержка,Уровень бюджета,Миссий в полёте,Станций");
  EXPECT_EQ(lines[1], "Январь 1955,200,70,0,100,50,1,0,0");
  EXPECT_EQ(lines[2], "Февраль 1955,270,70,100,100,50,1,0,0");
}
