#include "kit/widgets/deletion_question.h"

#include "core/translation/tr.h"
#include "kit/widgets/app_dialog.h"

#include <QPointer>

namespace kavsar {

void askBeforeDeleting(QWidget& page, const Tr& tr, const DeletionQuestion& question, std::function<void()> remove) {
    AppDialog::Confirmation confirmation;
    confirmation.title = tr.text(question.titleKey);
    confirmation.message = tr.text(question.messageKey);
    confirmation.confirmText = tr.text(question.confirmKey);
    confirmation.cancelText = tr.text(question.cancelKey);
    confirmation.destructive = true;
    QPointer<QWidget> standing(&page);
    AppDialog::confirm(&page, confirmation, [standing, remove = std::move(remove)] {
        if (standing)
            remove();
    });
}

}  // namespace kavsar
