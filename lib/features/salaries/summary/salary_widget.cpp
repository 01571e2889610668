#include "features/salaries/summary/salary_widget.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/salaries/service/salary_json.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/pay_method_names.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace kavsar::salaries {

namespace {

Q_LOGGING_CATEGORY(lcSalaryWidget, "kavsar.salaries.summary")

}  // namespace

QString formatHoursToLongDuration(double hours, const Tr* tr) {
    const auto unit = [tr](const char* key, const char* uzbek) {
        return QLatin1Char(' ') + (tr ? tr->text(QString::fromLatin1(key)) : QString::fromLatin1(uzbek));
    };
    if (hours == 0 || !std::isfinite(hours))
        return QStringLiteral("0") + unit("salaries.duration_none", "d.");
    const qint64 minutes = std::llround(hours * 60.0);
    // Hours of a month run past 24 without becoming days: "1 kun 1 soat" of overtime read as a
    // working day and an hour.
    const qint64 wholeHours = minutes > 0 ? minutes / 60 : 0;
    const qint64 rest = ((minutes % 60) + 60) % 60;
    QStringList parts;
    if (wholeHours > 0)
        parts.append(QString::number(wholeHours) + unit("salaries.hours_unit", "soat"));
    if (rest > 0 || parts.isEmpty())
        parts.append(QString::number(rest) + unit("salaries.duration_minutes", "daqiqa"));
    return parts.join(QLatin1Char(' '));
}

SalaryWidget::SalaryWidget(const Tr& tr, const NumberFormatStore& formats, ApiClient& client, QString userId,
                           QWidget* parent)
    : QWidget(parent), m_tr(tr), m_formats(formats), m_client(client), m_body(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("salaryWidget"));
    auto* column = flushColumn(this);
    column->addWidget(m_body);
    m_body->addWidget(progressRing(m_body, QStringLiteral("salaryWidgetProgress")));
    followLanguage(*this, tr, [this] { render(); });
    connect(&m_formats, &NumberFormatStore::changed, this, &SalaryWidget::render);
    fetchSalaryData(std::move(userId));
}

QCoro::Task<void> SalaryWidget::fetchSalaryData(QString userId) {
    const QPointer<SalaryWidget> self(this);
    m_userId = userId;
    ApiClient& client = m_client;
    std::optional<boost::json::object> summary;
    std::exception_ptr failure;
    if (!userId.isEmpty()) {
        try {
            ServerRequest request = ServerRequest::get(QStringLiteral("workTime/infowid/") + pathSegment(userId));
            request.needsToken = true;
            auto calling = sendRequest(client, std::move(request));
            const ServerAnswer answer = co_await calling;
            if (!self)
                co_return;
            if (const boost::json::object* object = answer.object().if_object())
                summary = *object;
        } catch (const std::exception& error) {
            qCWarning(lcSalaryWidget).noquote() << "infowid:" << error.what();
            if (!self)
                co_return;
            failure = std::current_exception();
        }
    }
    m_summary = std::move(summary);
    m_failure = failure;
    m_loading = false;
    render();
}

void SalaryWidget::render() {
    if (m_loading)
        return;
    while (m_body->count() > 1) {
        QWidget* old = m_body->widget(1);
        m_body->removeWidget(old);
        old->deleteLater();
    }
    // A summary that could not be read is no "nothing found".
    if (m_failure) {
        QWidget* failure = loadFailureView(
            m_tr, m_failure,
            [this] {
                m_loading = true;
                m_body->setCurrentIndex(0);
                fetchSalaryData(m_userId);
            },
            m_body);
        m_body->addWidget(failure);
        m_body->setCurrentWidget(failure);
        return;
    }
    if (!m_summary) {
        QLabel* none = plainLabel(m_tr.text(QStringLiteral("hr_manager.no_data_found")), m_body,
                                  QStringLiteral("salaryWidgetNoData"));
        none->setAlignment(Qt::AlignCenter);
        m_body->addWidget(none);
        m_body->setCurrentWidget(none);
        return;
    }
    const boost::json::value summary(*m_summary);
    const boost::json::value* salaryData = member(summary, "salaryData");
    const boost::json::value empty;
    const boost::json::value& salary = salaryData ? *salaryData : empty;
    const QString currency = QLatin1Char(' ') + m_tr.text(QStringLiteral("hr_manager.currency"));
    auto* panel = new QWidget(m_body);
    auto* column = new QVBoxLayout(panel);
    QLabel* heading = plainLabel(m_tr.text(QStringLiteral("hr_manager.employee_report_this_month")), panel,
                                 QStringLiteral("salaryWidgetHeading"));
    column->addWidget(heading);
    auto* grid = new QGridLayout;
    struct Tile {
        const char* title;
        QString value;
        const char* icon;
        const char* name;
    };
    const auto money = [this](const boost::json::value* value) { return m_formats.formatter().format(numberOr(value)); };
    const Tile tiles[] = {
        {"hr_manager.work_days", plainNumber(member(summary, "totalWorkDays")), "work", "salaryTileWorkDays"},
        {"hr_manager.late_hours", formatHoursToLongDuration(numberOr(member(summary, "totalLateHours")), &m_tr),
         "timer_off", "salaryTileLate"},
        {"hr_manager.early_leave_hours",
         formatHoursToLongDuration(numberOr(member(summary, "totalEarlyLeaveHours")), &m_tr), "exit_to_app",
         "salaryTileEarly"},
        {"hr_manager.salary", money(member(salary, "salary")) + currency, "attach_money", "salaryTileSalary"},
        {"hr_manager.advance", money(member(salary, "payedSum")) + currency, "credit_card", "salaryTileAdvance"},
        {"hr_manager.remaining_payment", money(member(salary, "shouldPaySum")) + currency, "money_off",
         "salaryTileRemaining"},
        {"hr_manager.extra_hours", formatHoursToLongDuration(numberOr(member(summary, "totalExtraHours")), &m_tr),
         "schedule", "salaryTileExtra"},
        {"hr_manager.bonuses", QStringLiteral("0"), "card_giftcard", "salaryTileBonuses"},
        {"hr_manager.completed_tasks", QStringLiteral("0"), "task_alt", "salaryTileTasks"},
    };
    int index = 0;
    for (const Tile& tile : tiles) {
        const bool advance = QLatin1String(tile.name) == QLatin1String("salaryTileAdvance");
        QFrame* box = advance ? new TapFrame([this] { showSalaryHistoryDialog(); }, panel) : new QFrame(panel);
        box->setObjectName(QString::fromLatin1(tile.name));
        auto* cell = new QVBoxLayout(box);
        auto* icon = new QLabel(box);
        icon->setAlignment(Qt::AlignCenter);
        AppStyle::setIcon(*icon, QString::fromLatin1(tile.icon), AppColors::text, 22);
        cell->addWidget(icon);
        QLabel* title = plainLabel(m_tr.text(QString::fromLatin1(tile.title)), box, QStringLiteral("salaryTileTitle"),
                                   LabelWrap::Words);
        title->setAlignment(Qt::AlignCenter);
        cell->addWidget(title);
        QLabel* value = plainLabel(tile.value, box, QStringLiteral("salaryTileValue"));
        value->setAlignment(Qt::AlignCenter);
        cell->addWidget(value);
        grid->addWidget(box, index / 3, index % 3);
        ++index;
    }
    column->addLayout(grid);
    m_body->addWidget(panel);
    m_body->setCurrentWidget(panel);
}

void SalaryWidget::showSalaryHistoryDialog() {
    if (!m_summary)
        return;
    const boost::json::value summary(*m_summary);
    const boost::json::value* salaryData = member(summary, "salaryData");
    const boost::json::value* history = salaryData ? member(*salaryData, "salaryHistory") : nullptr;
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("hr_manager.payment_history")), window());
    dialog->setObjectName(QStringLiteral("salaryWidgetHistory"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* column = dialog->content();
    QFrame* divider = horizontalRule(dialog);
    column->addWidget(divider);
    if (!history || !history->is_array() || history->get_array().empty()) {
        QLabel* none = plainLabel(m_tr.text(QStringLiteral("hr_manager.no_payment_history")), dialog,
                                  QStringLiteral("salaryWidgetNoPayments"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
    } else {
        auto* scroll = new QScrollArea(dialog);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new QWidget(scroll);
        auto* rows = new QVBoxLayout(list);
        const QString currency = QLatin1Char(' ') + m_tr.text(QStringLiteral("hr_manager.currency"));
        for (const boost::json::value& payment : history->get_array()) {
            QFrame* card = panelFrame(list, QStringLiteral("salaryWidgetPayment"));
            auto* line = new QHBoxLayout(card);
            QLabel* icon = iconGlyph(card, QStringLiteral("payments"), AppColors::primary, 20);
            line->addWidget(icon);
            auto* texts = new QVBoxLayout;
            QLabel* title = plainLabel(
                m_tr.text(QStringLiteral("hr_manager.payment"))
                        .arg(m_formats.formatter().format(numberOr(member(payment, "payedSum")))) +
                    currency,
                card, QStringLiteral("salaryWidgetPaymentTitle"));
            texts->addWidget(title);
            const QString created = textOr(member(payment, "createdAt"));
            texts->addWidget(plainLabel(m_tr.text(QStringLiteral("hr_manager.date")).arg(created.section(u'T', 0, 0)),
                                        card, QStringLiteral("salaryWidgetPaymentDate")));
            texts->addWidget(plainLabel(
                m_tr.text(QStringLiteral("hr_manager.description")).arg(textOr(member(payment, "description"))), card,
                QStringLiteral("salaryWidgetPaymentNote")));
            texts->addWidget(plainLabel(m_tr.text(QStringLiteral("hr_manager.payment_method"))
                                            .arg(payMethodName(textOr(member(payment, "paymentMethodType")), m_tr)),
                                        card, QStringLiteral("salaryWidgetPaymentMethod")));
            line->addLayout(texts, 1);
            QLabel* receipt = iconGlyph(card, QStringLiteral("receipt"), AppColors::mutedText, 20);
            line->addWidget(receipt);
            rows->addWidget(card);
        }
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
    }
    auto* close = new QPushButton(m_tr.text(QStringLiteral("hr_manager.close")), dialog);
    close->setObjectName(QStringLiteral("salaryWidgetHistoryClose"));
    close->setIcon(AppStyle::icon(QStringLiteral("close"), AppColors::primary, 16));
    column->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->open();
}

}  // namespace kavsar::salaries
