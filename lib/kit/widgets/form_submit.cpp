#include "kit/widgets/form_submit.h"

#include "core/repositories/failure_text.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar {

namespace {

QLabel* errorLine(AppDialog& dialog) {
    if (auto* line = dialog.findChild<QLabel*>(QStringLiteral("formError")))
        return line;
    QLabel* line = plainLabel(QString(), &dialog, QStringLiteral("formError"), LabelWrap::Words);
    line->hide();
    QVBoxLayout* content = dialog.content();
    // Above the buttons, which every form puts last.
    content->insertWidget(std::max(0, content->count() - 1), line);
    return line;
}

}  // namespace

QCoro::Task<bool> submitForm(AppDialog& dialog, QAbstractButton& button,
                             std::function<QCoro::Task<std::optional<QString>>()> send) {
    if (!button.isEnabled())
        co_return false;
    const QPointer<AppDialog> self(&dialog);
    const QPointer<QAbstractButton> pressed(&button);
    QLabel* error = errorLine(dialog);
    error->hide();
    button.setEnabled(false);
    dialog.setClosable(false);
    std::optional<QString> failure;
    try {
        QCoro::Task<std::optional<QString>> sending = send();
        failure = co_await sending;
    } catch (const std::exception&) {
        // A send that lets its failure escape still leaves the form usable, with the reason.
        failure = shownReason(std::current_exception());
    }
    if (!self)
        co_return false;
    self->setClosable(true);
    if (pressed)
        pressed->setEnabled(true);
    if (failure) {
        if (QLabel* line = self->findChild<QLabel*>(QStringLiteral("formError"))) {
            line->setText(*failure);
            line->setVisible(!failure->isEmpty());
        }
        co_return false;
    }
    self->accept();
    co_return true;
}

}  // namespace kavsar
