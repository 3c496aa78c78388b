// What a screen reader hears of the game's own painted controls (a research node, a body tile):
// they answer as buttons whose press is their click, and carry the names the screens give them.
#pragma once

class QProgressBar;
class QString;
class QWidget;

// A painted widget a person clicks; a screen reader's "press" runs the same click.
class TPressable {
 public:
  virtual ~TPressable() = default;
  virtual void Press() = 0;
};

// Makes every TPressable answer as a button; once per application, before any window is shown.
void InstallAccessibility();

// Sets what a screen reader says of a widget; a refresh that says the same changes nothing, so
// no reader is told of a change that is none.
void SetSpokenName(QWidget& widget, const QString& name);
void SetSpokenDescription(QWidget& widget, const QString& description);

// Names a card for a screen reader: the card by `name` with `description`, and each of its
// buttons by its caption and the card's name ("Принять: …"), which the caption alone lacks.
void DescribeCard(QWidget& card, const QString& name, const QString& description);

// Sets a bar's range and value and names it with them ("what: 3 из 12"), as a screen reader
// reads a bar that shows no text.
void ShowBarValue(QProgressBar& bar, int value, int maximum, const QString& what);
