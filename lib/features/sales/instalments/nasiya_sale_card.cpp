#include "features/sales/instalments/nasiya_sale_card.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::sales {

namespace {

QWidget* saleMetric(const QString& title, const QString& value, const QString& name, const QString& tone,
                    QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("nasiyaSaleMetric"));
    auto* column = insetColumn(box, 8, 6);
    column->addWidget(plainLabel(title, box));
    QLabel* shown = plainLabel(value, box, name);
    shown->setProperty("tone", tone);
    column->addWidget(shown);
    return box;
}

QPushButton* cardAction(const QString& text, const QString& icon, const QString& name, std::function<void()> action,
                        QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setIcon(AppStyle::icon(icon, AppColors::primary, 18));
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

}  // namespace

NasiyaSaleCard::NasiyaSaleCard(const NasiyaSale& sale, const QDate& today, const Tr& tr,
                               const AppNumberFormatter& money, Actions actions,
                               QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("nasiyaSaleCard"));
    const bool overdue = sale.hasOverdue(today);
    setProperty("overdue", overdue);
    auto* column = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    QLabel* avatar = plainLabel(sale.initials(), this, QStringLiteral("nasiyaAvatar"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(40, 40);
    top->addWidget(avatar);
    auto* who = new QVBoxLayout;
    QLabel* name = plainLabel(sale.customerName(), this, QStringLiteral("nasiyaCustomerName"));
    name->setProperty("tone", QStringLiteral("plain"));
    who->addWidget(name);
    auto* phoneRow = new QHBoxLayout;
    auto* phoneIcon = iconGlyph(this, QStringLiteral("phone"), AppColors::mutedText, 14);
    phoneRow->addWidget(phoneIcon);
    phoneRow->addWidget(plainLabel(sale.phone.isEmpty() ? tr.text(QStringLiteral("nasiya.phone_missing")) : sale.phone,
                                   this, QStringLiteral("nasiyaPhone")),
                        1);
    who->addLayout(phoneRow);
    top->addLayout(who, 1);
    auto* statuses = new QVBoxLayout;
    QLabel* done = plainLabel(tr.text(QStringLiteral("nasiya.sale_done")), this, QStringLiteral("nasiyaSaleStatus"));
    done->setProperty("tone", QStringLiteral("good"));
    statuses->addWidget(done);
    if (overdue) {
        QLabel* late = plainLabel(tr.text(QStringLiteral("nasiya.late")), this, QStringLiteral("nasiyaLateStatus"));
        late->setProperty("tone", QStringLiteral("bad"));
        statuses->addWidget(late);
    }
    top->addLayout(statuses);
    column->addLayout(top);

    const double debt = sale.remainingDebt();
    auto* metrics = new QGridLayout;
    metrics->addWidget(saleMetric(tr.text(QStringLiteral("nasiya.total")), nasiyaMoney(tr, money, sale.total),
                                  QStringLiteral("nasiyaTotal"), QStringLiteral("plain"), this),
                       0, 0);
    metrics->addWidget(saleMetric(tr.text(QStringLiteral("nasiya.down_payment")), nasiyaMoney(tr, money, sale.downPayment()),
                                  QStringLiteral("nasiyaDownPayment"), QStringLiteral("plain"), this),
                       0, 1);
    metrics->addWidget(saleMetric(tr.text(QStringLiteral("nasiya.paid")), nasiyaMoney(tr, money, sale.paid),
                                  QStringLiteral("nasiyaPaid"), QStringLiteral("plain"), this),
                       1, 0);
    metrics->addWidget(
        saleMetric(tr.text(QStringLiteral("nasiya.debt")), nasiyaMoney(tr, money, debt), QStringLiteral("nasiyaDebt"),
                   debt > 0 ? QStringLiteral("bad") : QStringLiteral("good"), this),
        1, 1);
    column->addLayout(metrics);

    auto* progressRow = new QHBoxLayout;
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("nasiyaProgress"));
    bar->setRange(0, 1000);
    bar->setValue(int(std::round(sale.progress() * 1000)));
    bar->setTextVisible(false);
    bar->setProperty("closed", debt <= kNasiyaTolerance);
    progressRow->addWidget(bar, 1);
    progressRow->addWidget(plainLabel(nasiyaPercent(sale.progress()), this, QStringLiteral("nasiyaPercent")));
    column->addLayout(progressRow);

    auto* termRow = new QHBoxLayout;
    auto* calendar = iconGlyph(this, QStringLiteral("calendar_month"), AppColors::mutedText, 14);
    termRow->addWidget(calendar);
    termRow->addWidget(plainLabel(tr.text(QStringLiteral("nasiya.months")).arg(sale.waiting.nasiyaTermMonths), this,
                                  QStringLiteral("nasiyaTerm")));
    const std::optional<NasiyaInstallment> next = sale.nextInstallment(today);
    if (!next) {
        QLabel* closed =
            plainLabel(tr.text(QStringLiteral("nasiya.payments_closed")), this, QStringLiteral("nasiyaNext"));
        closed->setProperty("tone", QStringLiteral("good"));
        termRow->addWidget(closed, 1);
    } else {
        if (next->isOverdue(today)) {
            auto* warning = iconGlyph(this, QStringLiteral("warning"), AppColors::danger, 14);
            termRow->addWidget(warning);
        }
        QLabel* line = plainLabel(tr.text(QStringLiteral("nasiya.next"))
                                      .arg(nasiyaDateLabel(next->dueDate), nasiyaMoney(tr, money, next->unpaidRest())),
                                  this, QStringLiteral("nasiyaNext"));
        line->setProperty("tone", next->isOverdue(today) ? QStringLiteral("bad") : QStringLiteral("plain"));
        termRow->addWidget(line, 1);
    }
    column->addLayout(termRow);

    auto* buttons = new QHBoxLayout;
    QPushButton* sms = cardAction(tr.text(QStringLiteral("nasiya.sms")), QStringLiteral("sms"),
                                  QStringLiteral("nasiyaSms"), std::move(actions.sms), this);
    QPushButton* call = cardAction(tr.text(QStringLiteral("nasiya.call")), QStringLiteral("call"),
                                   QStringLiteral("nasiyaCall"), std::move(actions.call), this);
    sms->setEnabled(!sale.phone.isEmpty());
    call->setEnabled(!sale.phone.isEmpty());
    buttons->addWidget(sms);
    buttons->addWidget(call);
    buttons->addWidget(cardAction(tr.text(QStringLiteral("nasiya.schedule")), QStringLiteral("calendar_month"),
                                  QStringLiteral("nasiyaSchedule"), std::move(actions.schedule), this));
    column->addLayout(buttons);
}

}  // namespace kavsar::sales
