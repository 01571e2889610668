#include "features/online_market/widgets/market_time_picker.h"

#include "core/translation/tr.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/app_dialog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kavsar::online_market {

QString marketTimeText(QTime time) {
    return time.toString(QStringLiteral("HH:mm"));
}

QCoro::Task<std::optional<QTime>> pickMarketTime(QWidget* context, const Tr& tr, QTime start) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Ish vaqtini tanlang")), context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("marketTimePicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* edit = new QTimeEdit(start, dialog);
    edit->setObjectName(QStringLiteral("marketTimeEdit"));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    QFont large = edit->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    edit->setFont(large);
    dialog->content()->addWidget(edit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(tr.text(QStringLiteral("Bekor qilish")), dialog);
    cancel->setObjectName(QStringLiteral("marketTimeCancel"));
    auto* confirm = new QPushButton(tr.text(QStringLiteral("Tanlash")), dialog);
    confirm->setObjectName(QStringLiteral("marketTimeConfirm"));
    confirm->setProperty("role", QStringLiteral("primary"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    dialog->content()->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    const QPointer<QTimeEdit> chosen(edit);
    dialog->open();
    DialogResult closed{dialog};
    const int result = co_await closed;
    if (result != QDialog::Accepted || !chosen)
        co_return std::nullopt;
    co_return chosen->time();
}

}  // namespace kavsar::online_market
