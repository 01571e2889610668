#include "kit/widgets/dialog_buttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace kavsar {

QPushButton* addCancelAndConfirm(QDialog& dialog, QBoxLayout& column, const DialogButton& cancel,
                                 const DialogButton& confirm) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancelButton = new QPushButton(cancel.text, &dialog);
    cancelButton->setObjectName(cancel.objectName);
    auto* confirmButton = new QPushButton(confirm.text, &dialog);
    confirmButton->setObjectName(confirm.objectName);
    confirmButton->setProperty("role", QStringLiteral("primary"));
    row->addWidget(cancelButton);
    row->addWidget(confirmButton);
    column.addLayout(row);
    QObject::connect(cancelButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    return confirmButton;
}

}  // namespace kavsar
