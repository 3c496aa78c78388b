// The designers' pop-up list.
#include "ui/widgets/list_popup.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/dialogs.h"
#include "ui/widgets/theme.h"

namespace {
constexpr int PopupWidth = 292;
constexpr int PopupHeight = 445;
}  // namespace

TfrListPopup::TfrListPopup(QWidget* window) : QFrame(nullptr) {
  // A shade over the whole window keeps clicks off the screen below while the list is open.
  FShade = new QWidget(window);
  FShade->setObjectName("popupShade");
  FShade->setAttribute(Qt::WA_StyledBackground);
  FShade->setStyleSheet("#popupShade { background: rgba(0, 0, 0, 140); }");
  FShade->hide();
  setParent(FShade);
  setObjectName("frListPopup");
  theme::SetPanelLook(*this, "panelstyle");
  setAttribute(Qt::WA_StyledBackground);

  FList = new QListWidget(this);
  FList->setObjectName("lbList");
  FDetails = new QPlainTextEdit(this);
  FDetails->setObjectName("mmDetails");
  FDetails->setReadOnly(true);
  FDetails->setFont(theme::FontOfSize(11));
  FSelect = new QPushButton("Выбрать", this);
  FSelect->setObjectName("btSelect");

  auto* columns = new QHBoxLayout;
  columns->addWidget(FList, 1);
  columns->addWidget(FDetails, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(columns, 1);
  layout->addWidget(FSelect);

  QObject::connect(FList, &QListWidget::currentRowChanged, this,
                   [this] { dialogs::Guarded([this] { lbListChange(); }); });
  QObject::connect(FSelect, &QPushButton::clicked, this,
                   [this] { dialogs::Guarded([this] { Close(); }); });
}

void TfrListPopup::ShowItems(const std::vector<TListPopupItem>& items, uint32_t selected) {
  FFilling = true;
  FList->clear();
  FIds.clear();
  FDetails->clear();
  for (const TListPopupItem& item : items) {
    FList->addItem(item.Text);
    FIds.push_back(item.Id);
  }
  for (size_t i = 0; i < FIds.size(); ++i)
    if (FIds[i] == selected) FList->setCurrentRow(int(i));
  FFilling = false;
}

void TfrListPopup::SetDetails(const QString& text) { FDetails->setPlainText(text); }

void TfrListPopup::Open() {
  QWidget* window = FShade->parentWidget();
  FShade->setGeometry(window->rect());
  setGeometry((window->width() - PopupWidth) / 2, (window->height() - PopupHeight) / 2,
              PopupWidth, PopupHeight);
  FShade->show();
  FShade->raise();
  show();
}

void TfrListPopup::Close() {
  const bool wasOpen = FShade->isVisible();
  FShade->hide();
  if (wasOpen && OnClose) OnClose();
}

void TfrListPopup::lbListChange() {
  if (FFilling) return;
  const int row = FList->currentRow();
  if (row < 0 || size_t(row) >= FIds.size()) {
    FDetails->clear();
    return;
  }
  if (OnPick) OnPick(FIds[size_t(row)]);
}
