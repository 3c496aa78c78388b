// The tab control of the main window: tabs at the bottom, icon-only, each with one of two looks.
#pragma once
#include <QTabBar>
#include <QTabWidget>
#include <functional>

// Look names of a tab: normal, or asking for the player's attention.
inline constexpr const char* TabLookNormal = "tabitemstyle";
inline constexpr const char* TabLookAttention = "tabMissionsStyle1";

class TGameTabBar : public QTabBar {
 public:
  explicit TGameTabBar(QWidget* parent = nullptr);
  // Also names the tab for a screen reader, from its tip, its look and whether it is enabled.
  void SetTabLook(int index, const char* look);
  QString TabLook(int index) const;

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;
};

class TGameTabs : public QTabWidget {
 public:
  explicit TGameTabs(QWidget* parent = nullptr);
  TGameTabBar* Bar() const { return FBar; }
  // Runs when another tab is chosen, before its page is shown.
  std::function<void(int)> BeforePageShown;

 protected:
  // A text changed deep in a page asks every widget above it to lay itself out again, and
  // QTabWidget then repaints the whole of every page; its layout depends only on its size and
  // its tab bar's, so the request is let through only when one of those (or the least room the
  // pages need) changed.
  bool event(QEvent* event) override;

 private:
  TGameTabBar* FBar;
  struct TLaidOut {
    QSize Size, Bar, BarMinimum, Minimum;
    bool operator==(const TLaidOut&) const = default;
  };
  TLaidOut FLaidOut;
};

// The icon of a tab, painted from an emoji glyph at the screen's pixel ratio.
QIcon TabIcon(const QString& glyph);
