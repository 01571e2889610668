#include "features/social/report/view/social_chat_report_screen.h"

#include "core/api_client/newest_answer.h"
#include "core/translation/tr.h"
#include "features/social/common/social_http.h"
#include "features/social/common/social_icon_button.h"
#include "features/social/report/widgets/report_cards.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::social {

QString reportDateText(const std::optional<QDate>& date, const QString& placeholder) {
    return date && date->isValid() ? date->toString(QStringLiteral("dd.MM.yyyy")) : placeholder;
}

SocialChatReportScreen::SocialChatReportScreen(ApiClient& client, const Tr& tr, QString businessId, QWidget* parent)
    : QWidget(parent), m_service(client), m_tr(tr), m_businessId(std::move(businessId)) {
    setObjectName(QStringLiteral("socialChatReportScreen"));
    auto* outer = flushColumn(this);
    auto* bar = insetRow(nullptr, QMargins(16, 8, 16, 0));
    auto* title =
        translatedLabel(m_tr, QStringLiteral("AI chat hisobotlari"), this, QStringLiteral("socialReportTitle"));
    bar->addWidget(title, 1);
    QToolButton* resetButton = socialIconButton(this, tr, QStringLiteral("socialReportReset"),
                                                QStringLiteral("restart_alt"), QStringLiteral("social_report.reset"), 22);
    connect(resetButton, &QToolButton::clicked, this, &SocialChatReportScreen::reset);
    bar->addWidget(resetButton);
    outer->addLayout(bar);
    auto* scroll = framelessScroll(this);
    m_body = new QWidget(scroll);
    m_body->setObjectName(QStringLiteral("socialReportCanvas"));
    m_column = insetColumn(m_body, QMargins(16, 12, 16, 16), 14);
    scroll->setWidget(m_body);
    outer->addWidget(scroll, 1);
    // The report's texts are made as it is drawn: drawn again, they are in the new language.
    connect(&m_tr, &Tr::languageChanged, this, [this] { render(); });
    refresh();
}

void SocialChatReportScreen::setRange(std::optional<QDate> from, std::optional<QDate> to) {
    m_from = from;
    m_to = to;
    refresh();
}

void SocialChatReportScreen::reset() {
    setRange(std::nullopt, std::nullopt);
}

void SocialChatReportScreen::refresh() {
    load();
}

QCoro::Task<void> SocialChatReportScreen::load() {
    m_loading = true;
    render();
    // A newer load answers for the screen.
    auto reading = newestAnswer(this, m_loads, m_service.fetchReport(m_businessId, m_from, m_to));
    std::optional<LoadAnswer<SocialChatReport>> answer = co_await reading;
    if (!answer)
        co_return;
    if (answer->failed()) {
        m_report.reset();
        m_error = SocialHttp::describe(answer->failure(), m_tr);
    } else {
        m_report = std::move(answer->value());
        m_error.clear();
    }
    m_loading = false;
    render();
    Q_EMIT loadFinished();
}

void SocialChatReportScreen::render() {
    while (QLayoutItem* item = m_column->takeAt(0)) {
        if (QWidget* widget = item->widget())
            delete widget;
        else if (QLayout* layout = item->layout()) {
            while (QLayoutItem* inner = layout->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item;
    }
    auto centred = [this](const QString& name, const QString& text) {
        auto* label = new QLabel(text, m_body);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        m_column->addWidget(label, 1);
    };
    if (m_loading) {
        centred(QStringLiteral("socialReportLoading"), m_tr.text(QStringLiteral("Yuklanmoqda...")));
        return;
    }
    if (!m_report) {
        centred(QStringLiteral("socialReportError"), m_tr.text(QStringLiteral("Xatolik: ")) + m_error);
        return;
    }
    auto* filters = new QWidget(m_body);
    auto* row = flushRow(filters);
    auto* start = new QPushButton(
        QStringLiteral("📅 ") + reportDateText(m_from, m_tr.text(QStringLiteral("Boshlanish"))), filters);
    start->setObjectName(QStringLiteral("socialReportFrom"));
    connect(start, &QPushButton::clicked, this, [this] { pickDate(true); });
    row->addWidget(start, 1);
    auto* end =
        new QPushButton(QStringLiteral("📆 ") + reportDateText(m_to, m_tr.text(QStringLiteral("Tugash"))), filters);
    end->setObjectName(QStringLiteral("socialReportTo"));
    connect(end, &QPushButton::clicked, this, [this] { pickDate(false); });
    row->addWidget(end, 1);
    m_column->addWidget(filters);
    m_column->addWidget(reportMetricsGrid(*m_report, m_tr, window() ? window()->width() : width(), m_body));
    m_column->addWidget(savedTimeBanner(*m_report, m_tr, m_body));
    for (QWidget* card : reportListCards(*m_report, m_tr, m_body))
        m_column->addWidget(card);
    m_column->addStretch(1);
}

void SocialChatReportScreen::pickDate(bool start) {
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("socialReportDatePicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setMinimumDate(QDate(2020, 1, 1));
    calendar->setMaximumDate(QDate(QDate::currentDate().year() + 1, 1, 1));
    const std::optional<QDate> current = start ? m_from : m_to;
    calendar->setSelectedDate(current.value_or(QDate::currentDate()));
    column->addWidget(calendar);
    connect(calendar, &QCalendarWidget::activated, dialog, [this, dialog, start](const QDate& date) {
        dialog->accept();
        if (start)
            setRange(date, m_to);
        else
            setRange(m_from, date);
    });
    dialog->open();
}

}  // namespace kavsar::social
