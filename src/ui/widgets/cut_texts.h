// Texts the widgets themselves may cut: a combo box's current text and a list's lines. A combo box
// whose current text does not fit shows it whole as its tooltip (below its own tooltip, if any);
// a list line keeps its whole text as the line's tooltip. The widget dump asks the same checks.
#pragma once
#include <QString>

class QApplication;
class QComboBox;
class QListWidget;
class QListWidgetItem;

// The current text is wider than the combo box's text field.
bool ComboTextCut(const QComboBox& combo);
// The item's text is wider than the list's viewport.
bool ListItemCut(const QListWidget& list, const QListWidgetItem& item);
// Every combo box of the application, made now or later, keeps a cut current text as tooltip.
void KeepCutComboTextsAsTooltips(QApplication& app);
