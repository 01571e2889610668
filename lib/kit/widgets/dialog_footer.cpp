#include "kit/widgets/dialog_footer.h"

#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace kavsar {

QPushButton* addCancelPrimaryRow(QBoxLayout* layout, QDialog* dialog, const Tr& tr, const FooterButton& cancel,
                                 const FooterButton& primary) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancelButton = new QPushButton(dialog);
    cancelButton->setObjectName(cancel.objectName);
    bindText(*cancelButton, tr, cancel.textKey);
    auto* primaryButton = new QPushButton(dialog);
    primaryButton->setObjectName(primary.objectName);
    primaryButton->setProperty("role", QStringLiteral("primary"));
    bindText(*primaryButton, tr, primary.textKey);
    buttons->addWidget(cancelButton);
    buttons->addWidget(primaryButton);
    layout->addLayout(buttons);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    return primaryButton;
}

}  // namespace kavsar
