// The designers' pop-up list.
#include "ui/widgets/list_popup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/dialogs.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/window_cover.h"

// The pop-up's list: it tells whether a key is moving its mark, so a list without details can
// leave the choice to Enter.
class TPopupList : public QListWidget {
 public:
  using QListWidget::QListWidget;
  bool KeyMoving() const { return FKeyMoving; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    FKeyMoving = true;
    QListWidget::keyPressEvent(event);
    FKeyMoving = false;
  }

 private:
  bool FKeyMoving = false;
};

TfrListPopup::TfrListPopup(QWidget* window, const TListPopupForm& form)
    : QFrame(nullptr), FSize(form.Size) {
  // A shade over the whole window keeps clicks off the screen below while the list is open.
  FShade = new QWidget(window);
  FShade->setObjectName("popupShade");
  FShade->setAttribute(Qt::WA_StyledBackground);
  FShade->setStyleSheet("#popupShade { background: rgba(0, 0, 0, 140); }");
  FShade->hide();
  TakeWindowKeyboard(*FShade);
  setParent(FShade);
  setObjectName(form.Name);
  theme::SetPanelLook(*this, "panelstyle");
  setAttribute(Qt::WA_StyledBackground);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  auto closeButton = [this](QPushButton* button) {
    QObject::connect(button, &QPushButton::clicked, this,
                     [this] { dialogs::Guarded([this] { Close(); }); });
  };
  if (!form.Title.isEmpty()) {
    auto* title = new QLabel(form.Title, this);
    title->setObjectName("lbPopupTitle");
    title->setFont(theme::FontOfSize(14, true));
    auto* close = new QPushButton("✕", this);
    close->setObjectName("btClosePopup");
    close->setToolTip("Закрыть, ничего не меняя");
    close->setFixedWidth(36);
    closeButton(close);
    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(close);
    layout->addLayout(top);
  }
  FList = new TPopupList(this);
  FList->setObjectName(form.ListName);
  // Lines longer than the list wrap inside it instead of running off to the side.
  FList->setWordWrap(true);
  FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (!form.Details) {
    FList->setFont(theme::FontOfSize(13));
    layout->addWidget(FList, 1);
  } else {
    FDetails = new QPlainTextEdit(this);
    FDetails->setObjectName("mmDetails");
    FDetails->setReadOnly(true);
    FDetails->setFont(theme::FontOfSize(11));
    auto* select = new QPushButton("Выбрать", this);
    select->setObjectName("btSelect");
    closeButton(select);
    auto* columns = new QHBoxLayout;
    columns->addWidget(FList, 1);
    columns->addWidget(FDetails, 1);
    layout->addLayout(columns, 1);
    layout->addWidget(select);
  }

  QObject::connect(FList, &QListWidget::currentRowChanged, this,
                   [this] { dialogs::Guarded([this] { lbListChange(); }); });
  // A click on the name the keys marked chooses it too (the mark moved without choosing).
  QObject::connect(FList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    dialogs::Guarded([this, item] {
      if (FDetails == nullptr && IsOpen()) Pick(FList->row(item));
    });
  });
}

void TfrListPopup::ShowItems(const std::vector<TListPopupItem>& items,
                             std::optional<uint32_t> selected) {
  FFilling = true;
  FList->clear();
  FIds.clear();
  if (FDetails != nullptr) FDetails->clear();
  for (const TListPopupItem& item : items) {
    FList->addItem(item.Text);
    // A line the list cuts stays readable whole in the tooltip.
    FList->item(FList->count() - 1)->setToolTip(item.Text);
    FIds.push_back(item.Id);
  }
  // Set through the view, so the focus coming in does not mark (and choose) the first name.
  FList->setCurrentIndex(QModelIndex());
  for (size_t i = 0; selected && i < FIds.size(); ++i)
    if (FIds[i] == *selected) FList->setCurrentRow(int(i));
  FFilling = false;
}

void TfrListPopup::SetDetails(const QString& text) {
  if (FDetails != nullptr) FDetails->setPlainText(text);
}

void TfrListPopup::Open() {
  QWidget* window = FShade->parentWidget();
  FShade->setGeometry(window->rect());
  const int width = std::min(FSize.width(), window->width());
  const int height = std::min(FSize.height(), window->height());
  setGeometry((window->width() - width) / 2, (window->height() - height) / 2, width, height);
  FFocus.Opening(*FShade);
  FShade->show();
  FShade->raise();
  show();
  // The keys go to the names (past a title's "✕").
  FList->setFocus(Qt::OtherFocusReason);
}

void TfrListPopup::Close() {
  const bool wasOpen = FShade->isVisible();
  FFocus.Closing(*FShade);
  FShade->hide();
  if (wasOpen && OnClose) OnClose();
}

QListWidget* TfrListPopup::List() const { return FList; }

bool TfrListPopup::IsOpen() const { return FShade->isVisible(); }

void TfrListPopup::lbListChange() {
  if (FFilling) return;
  const int row = FList->currentRow();
  if (row < 0 || size_t(row) >= FIds.size()) {
    if (FDetails != nullptr) FDetails->clear();
    return;
  }
  // Without details the keys only mark a name; Enter or a click chooses it.
  if (FDetails == nullptr && FList->KeyMoving()) return;
  Pick(row);
}

void TfrListPopup::Pick(int row) {
  if (row < 0 || size_t(row) >= FIds.size()) return;
  const uint32_t id = FIds[size_t(row)];
  // Without details there is nothing more to see: the pick closes the list.
  if (FDetails == nullptr) Close();
  if (OnPick) OnPick(id);
}

void TfrListPopup::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    dialogs::Guarded([this] { Close(); });
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    dialogs::Guarded([this] {
      if (FDetails == nullptr && FList->hasFocus() && FList->currentRow() >= 0)
        Pick(FList->currentRow());
      else
        Close();
    });
    return;
  }
  QFrame::keyPressEvent(event);
}
