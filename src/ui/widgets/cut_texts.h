// Texts the widgets themselves may cut: a combo box's current text and a list's lines. A combo box
// whose current text does not fit shows it whole as its tooltip (below its own tooltip, if any);
// a list line without a tooltip of its own has its whole text as tooltip. The widget dump asks
// the same checks.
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
// Every combo box and list of the application, made now or later, keeps its texts whole in
// tooltips as above.
void KeepCutTextsAsTooltips(QApplication& app);
