#include "StatisticsWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "UiConvert.h"

namespace orv::ui {

StatisticsWindow::StatisticsWindow(const TextTable& table, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StatisticsWindow"));
  setWindowTitle(QStringLiteral("Статистика"));
  auto* grid = new QTableWidget(static_cast<int>(table.rows.size()), static_cast<int>(table.columns.size()) - 1, this);
  grid->setObjectName(QStringLiteral("StatisticsTable"));
  grid->setAccessibleName(QStringLiteral("Статистика"));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  // The whole table shows, without scrolling.
  grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setWordWrap(true);
  QStringList headings;
  for (std::size_t c = 1; c < table.columns.size(); ++c) headings << Q(table.columns[c]);
  grid->setHorizontalHeaderLabels(headings);
  QStringList rowHeadings;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    rowHeadings << Q(row.front());
    for (std::size_t c = 1; c < row.size(); ++c) {
      auto* item = new QTableWidgetItem(Q(row[c]));
      item->setTextAlignment(Qt::AlignCenter);
      grid->setItem(static_cast<int>(r), static_cast<int>(c) - 1, item);
    }
  }
  grid->setVerticalHeaderLabels(rowHeadings);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* reset = buttons->addButton(QStringLiteral("Сбросить"), QDialogButtonBox::ResetRole);
  reset->setObjectName(QStringLiteral("ResetStatistics"));
  reset->setAutoDefault(false);
  QPushButton* close = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("CloseStatistics"));
  close->setDefault(true);
  connect(reset, &QPushButton::clicked, this, [this] {
    m_resetAsked = true;
    accept();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace orv::ui
