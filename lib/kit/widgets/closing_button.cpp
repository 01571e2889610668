#include "kit/widgets/closing_button.h"

#include "kit/widgets/translated_button.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace kavsar {

namespace {

QPushButton* placeClosingButton(QDialog& dialog, QBoxLayout& column, QPushButton* button) {
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    column.addWidget(button, 0, Qt::AlignRight);
    return button;
}

}  // namespace

QPushButton* addClosingButton(QDialog& dialog, QBoxLayout& column, const DialogButton& button) {
    auto* made = new QPushButton(button.text, &dialog);
    made->setObjectName(button.objectName);
    return placeClosingButton(dialog, column, made);
}

QPushButton* addClosingButton(QDialog& dialog, QBoxLayout& column, const Tr& tr, const FooterButton& button) {
    return placeClosingButton(dialog, column, translatedButton(tr, button.textKey, &dialog, button.objectName));
}

}  // namespace kavsar
