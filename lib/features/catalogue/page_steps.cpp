#include "features/catalogue/page_steps.h"

#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kavsar::catalogue {

PageSteps makePageSteps(QWidget* owner) {
    return PageSteps{
        .label = new QLabel(owner),
        .previous = new QPushButton(QStringLiteral("‹"), owner),
        .next = new QPushButton(QStringLiteral("›"), owner),
        .perPage = new QComboBox(owner),
    };
}

void placePageSteps(const PageSteps& steps, QBoxLayout& column, const Tr& tr, const PageStepNames& names) {
    auto* row = new QHBoxLayout;
    steps.perPage->setObjectName(names.perPage);
    for (int rows : {10, 20, 100})
        steps.perPage->addItem(QString::number(rows), rows);
    steps.previous->setObjectName(names.previous);
    bindToolTip(*steps.previous, tr, QStringLiteral("Oldingi sahifa"));
    steps.next->setObjectName(names.next);
    bindToolTip(*steps.next, tr, QStringLiteral("Keyingi sahifa"));
    steps.label->setObjectName(names.label);
    row->addStretch();
    row->addWidget(steps.perPage);
    row->addWidget(steps.label);
    row->addWidget(steps.previous);
    row->addWidget(steps.next);
    column.addLayout(row);
}

void enablePageSteps(const PageSteps& steps, int page, int rowsPerPage, qint64 total) {
    steps.previous->setEnabled(page > 0);
    steps.next->setEnabled(qint64(page + 1) * rowsPerPage < total);
}

}  // namespace kavsar::catalogue
