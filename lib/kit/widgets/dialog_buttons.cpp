#include "kit/widgets/dialog_buttons.h"

#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace kavsar {

namespace {

struct ClosingRow {
    QPushButton* cancel;
    QPushButton* confirm;
};

ClosingRow addClosingRow(QDialog& dialog, QBoxLayout& column, const QString& cancelName, const QString& confirmName) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancelButton = new QPushButton(&dialog);
    cancelButton->setObjectName(cancelName);
    auto* confirmButton = new QPushButton(&dialog);
    confirmButton->setObjectName(confirmName);
    confirmButton->setProperty("role", QStringLiteral("primary"));
    row->addWidget(cancelButton);
    row->addWidget(confirmButton);
    column.addLayout(row);
    QObject::connect(cancelButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {cancelButton, confirmButton};
}

}  // namespace

QPushButton* addCancelAndConfirm(QDialog& dialog, QBoxLayout& column, const DialogButton& cancel,
                                 const DialogButton& confirm) {
    const ClosingRow row = addClosingRow(dialog, column, cancel.objectName, confirm.objectName);
    row.cancel->setText(cancel.text);
    row.confirm->setText(confirm.text);
    return row.confirm;
}

QPushButton* addCancelPrimaryRow(QBoxLayout* layout, QDialog* dialog, const Tr& tr, const FooterButton& cancel,
                                 const FooterButton& primary) {
    const ClosingRow row = addClosingRow(*dialog, *layout, cancel.objectName, primary.objectName);
    bindText(*row.cancel, tr, cancel.textKey);
    bindText(*row.confirm, tr, primary.textKey);
    return row.confirm;
}

}  // namespace kavsar
