#include "features/stock/form_head.h"

#include "kit/widgets/back_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::stock {

void addFormHead(QVBoxLayout& column, const Tr& tr, const QString& backName, QLabel* title,
                 std::function<void()> back) {
    auto* row = new QHBoxLayout;
    QPushButton* way = backButton(title->parentWidget(), backName, tr, QStringLiteral("Orqaga"));
    QObject::connect(way, &QPushButton::clicked, title, std::move(back));
    row->addWidget(way);
    row->addWidget(title, 1);
    column.addLayout(row);
}

}  // namespace kavsar::stock
