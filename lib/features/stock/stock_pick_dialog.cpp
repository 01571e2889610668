#include "features/stock/stock_pick_dialog.h"

#include "features/stock/stock_requests.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::stock {

void pickSearchEntries(QWidget* parent, const Tr& tr, const QList<boost::json::object>& entries, const QString& name,
                       const QString& amountLabel, std::function<void(const QList<boost::json::object>&)> onAdd) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Mahsulotlarni tanlang")), parent);
    dialog->setObjectName(name + QStringLiteral("Dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QList<QCheckBox*> boxes;
    for (const boost::json::object& entry : entries) {
        auto* box = new QCheckBox(shownValue(entry.if_contains("name")), dialog);
        box->setObjectName(name + QStringLiteral("Entry"));
        boxes.append(box);
        dialog->content()->addWidget(box);
        dialog->content()->addWidget(plainLabel(amountLabel + shownValue(entry.if_contains("amount")) + u' ' +
                                                    shownValue(entry.if_contains("measurementName")),
                                                dialog));
    }
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), dialog);
    auto* add = new QPushButton(tr.text(QStringLiteral("Qo‘shish")), dialog);
    add->setObjectName(name + QStringLiteral("Add"));
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(add);
    dialog->content()->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(add, &QPushButton::clicked, dialog, [dialog, boxes, entries, onAdd = std::move(onAdd)] {
        QList<boost::json::object> ticked;
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            if (boxes[i]->isChecked())
                ticked.append(entries[i]);
        }
        dialog->accept();
        if (onAdd)
            onAdd(ticked);
    });
    dialog->open();
}

}  // namespace kavsar::stock
