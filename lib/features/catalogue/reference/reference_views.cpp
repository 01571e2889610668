#include "features/catalogue/reference/reference_views.h"

#include "kit/style/app_toast.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace kavsar::catalogue {

void acceptSavedEditor(QDialog* editor, const QString& successText) {
    AppToast::successToast(editor->parentWidget(), successText);
    editor->accept();
}

void addCancelSaveRow(QDialog* editor, QBoxLayout* column, QPushButton* cancel, QPushButton* save) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, editor, &QDialog::reject);
}

}  // namespace kavsar::catalogue
