#include "features/sales/instalments/nasiya_sms_dialog.h"

#include "features/sales/instalments/nasiya_dialog_body.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kavsar::sales {

namespace {

struct SmsOptionText {
    NasiyaSmsTemplate smsTemplate;
    const char* name;
    QString title;
    QString description;
};

QList<SmsOptionText> smsOptionTexts(const Tr& tr) {
    return {
        {NasiyaSmsTemplate::overdue, "overdue", tr.text(QStringLiteral("nasiya.sms.overdue")),
         tr.text(QStringLiteral("nasiya.sms.overdue_note"))},
        {NasiyaSmsTemplate::dueSoon, "dueSoon", tr.text(QStringLiteral("nasiya.sms.due_soon")),
         tr.text(QStringLiteral("nasiya.sms.due_soon_note"))},
        {NasiyaSmsTemplate::paid, "paid", tr.text(QStringLiteral("nasiya.sms.paid")),
         tr.text(QStringLiteral("nasiya.sms.paid_note"))},
    };
}

}  // namespace

NasiyaSmsDialog::NasiyaSmsDialog(const NasiyaSale& sale, QDate today, const Tr& tr, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("nasiya.sms.title")), parent),
      m_sale(sale),
      m_today(today),
      m_selected(defaultSmsTemplate(sale, today)) {
    setObjectName(QStringLiteral("nasiyaSmsDialog"));
    const auto [body, column, titleRow] = nasiyaDialogBody(*this, QStringLiteral("sms"));
    titleRow->addWidget(plainLabel(tr.text(QStringLiteral("nasiya.sms.heading")), body), 1);
    column->addLayout(titleRow);
    column->addWidget(plainLabel(sale.customerName() + QStringLiteral(" · ") + normalizePhone(sale.phone), body,
                                 QStringLiteral("nasiyaSmsCustomer")));

    for (const SmsOptionText& text : smsOptionTexts(tr)) {
        auto* option = new QPushButton(text.title + u'\n' + text.description, body);
        option->setObjectName(QStringLiteral("nasiyaSmsOption_") + QString::fromLatin1(text.name));
        option->setCheckable(true);
        const NasiyaSmsTemplate chosen = text.smsTemplate;
        connect(option, &QPushButton::clicked, this, [this, chosen] { select(chosen); });
        m_options.insert(int(chosen), option);
        column->addWidget(option);
    }

    QLabel* previewTitle = plainLabel(tr.text(QStringLiteral("nasiya.sms.preview")), body);
    previewTitle->setProperty("heading", true);
    column->addWidget(previewTitle);
    m_preview = plainLabel(QString(), body, QStringLiteral("nasiyaSmsPreview"), LabelWrap::Words);
    column->addWidget(m_preview);

    auto* send = new QPushButton(tr.text(QStringLiteral("nasiya.sms.open")), this);
    send->setObjectName(QStringLiteral("nasiyaSmsOpen"));
    send->setProperty("role", QStringLiteral("primary"));
    send->setIcon(AppStyle::icon(QStringLiteral("send"), AppColors::white, 18));
    connect(send, &QPushButton::clicked, this, &QDialog::accept);
    content()->addWidget(send);

    if (const QScreen* shown = screen())
        setMaximumHeight(int(shown->availableGeometry().height() * 0.86));
    select(m_selected);
}

void NasiyaSmsDialog::select(NasiyaSmsTemplate smsTemplate) {
    m_selected = smsTemplate;
    for (auto option = m_options.cbegin(); option != m_options.cend(); ++option)
        option.value()->setChecked(option.key() == int(smsTemplate));
    m_preview->setText(previewText());
}

QString NasiyaSmsDialog::previewText() const {
    return buildSmsMessage(m_sale, m_selected, m_today);
}

}  // namespace kavsar::sales
