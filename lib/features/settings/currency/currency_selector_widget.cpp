#include "features/settings/currency/currency_selector_widget.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/settings/business/typed_number.h"
#include "features/settings/currency/currency_service.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::settings {

namespace {

constexpr std::chrono::milliseconds kCurrencyNoticeTime{3000};

}  // namespace

CurrencySelectorWidget::CurrencySelectorWidget(CurrencyService& service, QString businessId, Tr& tr,
                                               const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent), m_service(service), m_businessId(std::move(businessId)), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("currencySelector"));
    auto* layout = flushColumn(this);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("currencyButton"));
    connect(&m_formats, &NumberFormatStore::changed, this, &CurrencySelectorWidget::render);
    m_button->setMinimumHeight(44);
    m_button->setProperty("outlined", true);
    m_button->setLayoutDirection(Qt::LeftToRight);
    auto* pencilRow = new QHBoxLayout(m_button);
    pencilRow->setContentsMargins(0, 0, 12, 0);
    pencilRow->addStretch();
    auto* pencil = new QLabel(m_button);
    pencil->setAttribute(Qt::WA_TransparentForMouseEvents);
    pencil->setPixmap(AppStyle::icon(QStringLiteral("edit"), QColor(0x6B, 0x72, 0x80), 20).pixmap(20, 20));
    pencilRow->addWidget(pencil);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, [this] { openEditDialog(); });
    followLanguage(*this, tr, [this] { render(); });
    fetchCurrency();
}

QCoro::Task<void> CurrencySelectorWidget::fetchCurrency() {
    QPointer<CurrencySelectorWidget> self(this);
    m_loading = true;
    render();
    const std::optional<double> rate = co_await m_service.fetchCurrency(m_businessId);
    if (!self)
        co_return;
    m_rate = rate;
    m_loading = false;
    render();
    Q_EMIT rateShown();
}

void CurrencySelectorWidget::render() {
    m_button->setEnabled(!m_loading);
    if (m_loading) {
        m_button->setIcon(QIcon());
        m_button->setText(QStringLiteral("…"));
        return;
    }
    m_button->setIcon(AppStyle::icon(QStringLiteral("currency_exchange"), QColor(0x25, 0x63, 0xEB), 20));
    const QString rate = m_rate ? m_formats.formatter().format(*m_rate) : QStringLiteral("--");
    m_button->setText(m_tr.text(QStringLiteral("edit_currency")) + QStringLiteral(": ") + rate +
                      QStringLiteral(" UZS"));
}

QCoro::Task<void> CurrencySelectorWidget::openEditDialog() {
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("edit_currency")), this);
    dialog->setObjectName(QStringLiteral("currencyDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QLabel* label = plainLabel(m_tr.text(QStringLiteral("new_course")), dialog);
    dialog->content()->addWidget(label);
    const NumFormatConfig format = m_formats.currentConfig();
    auto* field = new QLineEdit(m_rate ? typedDecimalText(*m_rate, format) : QString(), dialog);
    field->setObjectName(QStringLiteral("currencyField"));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    dialog->content()->addWidget(field);
    QLabel* problem = plainLabel(QString(), dialog, QStringLiteral("currencyProblem"));
    problem->setProperty("error", true);
    problem->hide();
    dialog->content()->addWidget(problem);
    QPushButton* save = addCancelAndConfirm(*dialog, *dialog->content(),
                                            {m_tr.text(QStringLiteral("cancel")), QStringLiteral("currencyCancel")},
                                            {m_tr.text(QStringLiteral("save")), QStringLiteral("currencySave")});
    // A rate that is not a number, or not above 0, would turn every dollar price into
    // nonsense: the dialog says so and stays open with what was typed. So does a rate the
    // server did not take.
    connect(save, &QPushButton::clicked, dialog, [this, dialog, save, field, problem, format] {
        const std::optional<double> typed = readTypedDecimal(field->text(), format);
        if (!typed || *typed <= 0) {
            problem->setText(m_tr.text(QStringLiteral("Kurs 0 dan katta son bo'lishi kerak")));
            problem->show();
            return;
        }
        problem->hide();
        submitForm(*dialog, *save, [this, rate = *typed] { return sendRate(rate); });
    });
    dialog->open();
    DialogResult closed{dialog};
    co_await closed;
}

QCoro::Task<std::optional<QString>> CurrencySelectorWidget::sendRate(double rate) {
    QPointer<CurrencySelectorWidget> self(this);
    const bool updated = co_await m_service.updateCurrency(m_businessId, rate);
    if (!self)
        co_return std::nullopt;
    if (!updated)
        co_return m_tr.text(QStringLiteral("currency_update_failed"));
    m_rate = rate;
    render();
    showSuccessToast(m_tr.text(QStringLiteral("currency_updated")));
    co_return std::nullopt;
}

void CurrencySelectorWidget::showSuccessToast(const QString& message) {
    kavsar::NoticeBar::show(this, QString(), message, kavsar::NoticeBar::kGreen, kavsar::NoticeBar::Edge::Bottom,
                            kCurrencyNoticeTime, QStringLiteral("currencyNotice"));
}

}  // namespace kavsar::settings
