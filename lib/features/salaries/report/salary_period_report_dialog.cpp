#include "features/salaries/report/salary_period_report_dialog.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/repository_support.h"
#include "core/translation/tr.h"
#include "features/salaries/service/salary_json.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/share_file.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <span>

namespace kavsar::salaries {

namespace {

Q_LOGGING_CATEGORY(lcSalaryReport, "kavsar.salaries.report")

constexpr std::chrono::milliseconds kReportNoticeTime(3000);

QueryItems reportQuery(const QString& userId, const QString& branchId, const QDateTime& start, const QDateTime& end) {
    return {{QStringLiteral("userId"), userId},
            {QStringLiteral("branchId"), branchId},
            {QStringLiteral("startDate"), QString::number(start.toMSecsSinceEpoch())},
            {QStringLiteral("endDate"), QString::number(end.toMSecsSinceEpoch())}};
}

// Cut to whole so‘m.
QString moneyText(const AppNumberFormatter& money, const boost::json::value* value) {
    const std::optional<double> number = numberOf(value);
    return number ? money.format(std::trunc(*number), 0) : QStringLiteral("0");
}

QFrame* sectionBox(QVBoxLayout* column, const QString& title, QWidget* parent, const QString& name) {
    QLabel* heading = plainLabel(title, parent, name + QStringLiteral("Title"));
    heading->setProperty("salaryReportHeading", true);
    column->addWidget(heading);
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    box->setProperty("salaryReportSection", true);
    new QVBoxLayout(box);
    column->addWidget(box);
    return box;
}

// `tone` names the value's ink in the area's sheet.
void reportRow(QFrame* box, const QString& label, const QString& value, const char* tone, bool bold = false) {
    auto* line = new QHBoxLayout;
    QLabel* left = plainLabel(label, box, QStringLiteral("salaryReportRowLabel"));
    left->setProperty("total", bold);
    QLabel* right = plainLabel(value, box, QStringLiteral("salaryReportRowValue"));
    right->setProperty("tone", QString::fromLatin1(tone));
    right->setProperty("rowLabel", label);
    line->addWidget(left);
    line->addStretch(1);
    line->addWidget(right);
    static_cast<QVBoxLayout*>(box->layout())->addLayout(line);
}

// How a report line writes its figure: as the server sent it, or as money cut to whole so‘m.
enum class Figure { asSent, money };

// One line of a report section: the translation key of its label, the report's member it shows
// and how, the key of the unit written after the figure (none: no unit) and the figure's ink.
struct ReportLine {
    const char* label;
    const char* key;
    Figure figure;
    const char* unit;
    const char* tone;
    bool total = false;
};

constexpr ReportLine kAttendanceLines[] = {
    {"Kelgan kunlar", "presentDays", Figure::asSent, nullptr, "good"},
    {"Kelmagan kunlar", "absentDays", Figure::asSent, nullptr, "bad"},
    {"Kech qolgan kunlar", "lateDays", Figure::asSent, nullptr, "late"},
    {"salaries.total_lateness", "totalLateHours", Figure::asSent, "salaries.hours_unit", "late"},
    {"salaries.extra_work", "totalExtraHours", Figure::asSent, "salaries.hours_unit", "extra"},
};

constexpr ReportLine kSalaryPartLines[] = {
    {"salaries.fixed_salary", "fixSalary", Figure::money, nullptr, "fixed"},
    {"salaries.kpi_bonus", "kpiBonus", Figure::money, nullptr, "extra"},
    {"salaries.task_bonus", "taskBonus", Figure::money, nullptr, "late"},
    {"Savdolar soni", "tradeCount", Figure::asSent, "salaries.count_unit", "count"},
};

constexpr ReportLine kScoreLines[] = {
    {"salaries.rewards", "standardScorePlus", Figure::asSent, nullptr, "good"},
    {"salaries.fines", "standardScoreMinus", Figure::asSent, nullptr, "bad"},
    {"Umumiy balans", "standardScoreBalance", Figure::asSent, nullptr, "balance", true},
};

constexpr ReportLine kTotalLines[] = {
    {"salaries.total_salary", "totalSalary", Figure::money, nullptr, "total", true},
    {"salaries.paid", "paidAmount", Figure::money, nullptr, "good"},
    {"salaries.remainder", "remainingAmount", Figure::money, nullptr, "bad"},
};

void reportLines(QFrame* box, std::span<const ReportLine> lines, const boost::json::value& report, const Tr& tr,
                 const AppNumberFormatter& money) {
    for (const ReportLine& line : lines) {
        const boost::json::value* figure = member(report, line.key);
        QString value = line.figure == Figure::money ? moneyText(money, figure) : plainNumber(figure);
        if (line.unit)
            value += QLatin1Char(' ') + tr.text(QString::fromUtf8(line.unit));
        reportRow(box, tr.text(QString::fromUtf8(line.label)), value, line.tone, line.total);
    }
}

QString paymentDateText(const boost::json::value* value) {
    const std::optional<QString> text = textOf(value);
    const QString pattern = QStringLiteral("dd MMM yyyy HH:mm");
    if (!text)
        return QLocale().toString(QDateTime::currentDateTime(), pattern);
    const QDateTime when = QDateTime::fromString(*text, Qt::ISODateWithMs);
    return when.isValid() ? QLocale().toString(when, pattern) : QStringLiteral("-");
}

}  // namespace

BytesSaver desktopBytesSaver() {
    return [](QWidget* context, QString title, QString fileName, QString filter, QByteArray bytes) {
        return saveBytesAs(context, std::move(title), std::move(fileName), std::move(filter), std::move(bytes));
    };
}

QString reportFileName(const QString& userName, const QDate& start) {
    QString name = userName;
    for (QChar& character : name) {
        if (character.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(character))
            character = u'_';
    }
    return QStringLiteral("oylik_hisobot_") + name + QLatin1Char('_') + start.toString(QStringLiteral("ddMMyyyy")) +
           QStringLiteral(".pdf");
}

bool isPdfAnswer(int status, const QByteArray& body) {
    return status == 200 && body.startsWith("%PDF-");
}

SalaryPeriodReportDialog::SalaryPeriodReportDialog(const Tr& tr, const NumberFormatStore& formats, QString userId,
                                                   QString branchId, QString userName, ApiClient& client,
                                                   QDateTime start, QDateTime end, BytesSaver saver, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_formats(formats),
      m_userId(std::move(userId)),
      m_branchId(std::move(branchId)),
      m_userName(std::move(userName)),
      m_client(client),
      m_start(std::move(start)),
      m_end(std::move(end)),
      m_saver(std::move(saver)),
      m_body(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("salaryPeriodReportDialog"));
    setMinimumSize(460, 520);
    setTitle(m_tr.text(QStringLiteral("salaries.month_report")));
    QVBoxLayout* column = content();
    const QLocale locale;
    QLabel* period = plainLabel(locale.toString(m_start.date(), QStringLiteral("dd MMM")) + QStringLiteral(" - ") +
                                    locale.toString(m_end.date(), QStringLiteral("dd MMM yyyy")),
                                this, QStringLiteral("salaryReportPeriod"));
    column->addWidget(period);
    column->addWidget(plainLabel(m_userName, this, QStringLiteral("salaryReportUser")));
    m_body->setMinimumWidth(440);
    m_body->addWidget(progressRing(m_body, QStringLiteral("salaryReportProgress")));
    column->addWidget(m_body, 1);
    loadReport();
}

bool SalaryPeriodReportDialog::loading() const {
    return m_body->currentIndex() == 0 && m_body->count() == 1;
}

QCoro::Task<void> SalaryPeriodReportDialog::loadReport() {
    const QPointer<SalaryPeriodReportDialog> self(this);
    ApiClient& client = m_client;
    qCInfo(lcSalaryReport).noquote() << "report" << m_userId << m_branchId << m_start.toMSecsSinceEpoch()
                                     << m_end.toMSecsSinceEpoch();
    boost::json::object report;
    QString failure;
    try {
        try {
            auto calling = callServer(client,
                                      apiRequest("GET", QStringLiteral("salaryrep/monthly-report"),
                                                 reportQuery(m_userId, m_branchId, m_start, m_end)),
                                      Accepts::successTrue());
            const ServerAnswer answer = co_await calling;
            qCInfo(lcSalaryReport).noquote() << "report status" << answer.status();
            if (const boost::json::object* object = answer.object().if_object())
                report = *object;
        } catch (const ServerRefusal& refusal) {
            throw PlainException(refusal.serverMessage().value_or(QStringLiteral("Xatolik")));
        }
    } catch (const PlainException& refused) {
        failure = PlainException(QStringLiteral("API xatolik: ") + refused.text()).text();
    } catch (const std::exception&) {
        // A fault or no answer: told in plain words, its technical text to the log.
        failure = PlainException(QStringLiteral("API xatolik: ") + shownReason(std::current_exception(), m_tr)).text();
    }
    if (!failure.isEmpty())
        qCWarning(lcSalaryReport).noquote() << failure;
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        showFailure(failure);
        co_return;
    }
    showReport(report);
}

void SalaryPeriodReportDialog::showFailure(const QString& text) {
    QLabel* label = plainLabel(m_tr.text(QStringLiteral("salaries.error_prefix")) + text, m_body,
                               QStringLiteral("salaryReportError"), LabelWrap::Words);
    label->setAlignment(Qt::AlignCenter);
    m_body->addWidget(label);
    m_body->setCurrentWidget(label);
}

void SalaryPeriodReportDialog::showReport(const boost::json::object& report) {
    const boost::json::value value(report);
    QScrollArea* scroll = framelessScroll(m_body);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("salaryReportBody"));
    auto* column = new QVBoxLayout(page);
    const AppNumberFormatter& money = m_formats.formatter();
    QFrame* attendance = sectionBox(column, m_tr.text(QStringLiteral("salaries.attendance")), page,
                                    QStringLiteral("salaryReportAttendance"));
    reportLines(attendance, kAttendanceLines, value, m_tr, money);
    QFrame* parts = sectionBox(column, m_tr.text(QStringLiteral("salaries.salary_parts")), page,
                               QStringLiteral("salaryReportParts"));
    reportLines(parts, kSalaryPartLines, value, m_tr, money);
    QFrame* scores = sectionBox(column, m_tr.text(QStringLiteral("Standart ballari va jarimalar")), page,
                                QStringLiteral("salaryReportScores"));
    reportLines(scores, kScoreLines, value, m_tr, money);
    const boost::json::value* standardScores = member(value, "standardScores");
    const bool noScores = !standardScores || !standardScores->is_array() || standardScores->get_array().empty();
    if (noScores) {
        QLabel* note = plainLabel(m_tr.text(QStringLiteral("Bu davrda ball yoki jarima qayd etilmagan")), scores,
                                  QStringLiteral("salaryReportNoScores"));
        scores->layout()->addWidget(note);
    } else {
        for (const boost::json::value& entry : standardScores->get_array()) {
            const bool object = entry.is_object();
            const double score = object ? numberOr(member(entry, "score")) : 0;
            const bool fine = score < 0;
            QString title =
                object ? textOr(member(entry, "standardName"), QStringLiteral("Standart")) : QStringLiteral("Standart");
            if (const std::optional<QString> rule = object ? textOf(member(entry, "ruleName")) : std::nullopt)
                title += QStringLiteral(" • ") + *rule;
            auto* rowBox = new QFrame(scores);
            rowBox->setObjectName(QStringLiteral("salaryReportScore"));
            rowBox->setProperty("fine", fine);
            auto* line = new QHBoxLayout(rowBox);
            const QColor colour = fine ? QColor(0xD3, 0x2F, 0x2F) : QColor(0x2E, 0x7D, 0x32);
            QLabel* icon =
                iconGlyph(rowBox, fine ? QStringLiteral("remove_circle") : QStringLiteral("add_circle"), colour, 18);
            line->addWidget(icon);
            auto* texts = new QVBoxLayout;
            QLabel* name = plainLabel(title, rowBox, QStringLiteral("salaryReportScoreTitle"));
            texts->addWidget(name);
            const QString comment = object ? textOr(member(entry, "comment")) : QString();
            if (!comment.isEmpty()) {
                QLabel* note =
                    plainLabel(comment, rowBox, QStringLiteral("salaryReportScoreComment"), LabelWrap::Words);
                texts->addWidget(note);
            }
            line->addLayout(texts, 1);
            QLabel* points = plainLabel(object ? plainNumber(member(entry, "score")) : QStringLiteral("0"), rowBox,
                                        QStringLiteral("salaryReportScoreValue"));
            line->addWidget(points);
            scores->layout()->addWidget(rowBox);
        }
    }
    QFrame* totals = sectionBox(column, m_tr.text(QStringLiteral("Jami")), page, QStringLiteral("salaryReportTotals"));
    reportLines(totals, kTotalLines, value, m_tr, money);
    const boost::json::value* payments = member(value, "paymentHistory");
    if (payments && payments->is_array() && !payments->get_array().empty()) {
        QLabel* heading = plainLabel(m_tr.text(QStringLiteral("salaries.payment_history")), page,
                                     QStringLiteral("salaryReportPaymentsTitle"));
        heading->setProperty("salaryReportHeading", true);
        column->addWidget(heading);
        for (const boost::json::value& payment : payments->get_array()) {
            const QString type = textOr(member(payment, "paymentType"));
            const bool salary = type.compare(QStringLiteral("OYLIK"), Qt::CaseInsensitive) == 0;
            auto* box = new QFrame(page);
            box->setObjectName(QStringLiteral("salaryReportPayment"));
            box->setProperty("salaryPayment", salary);
            auto* lines = new QVBoxLayout(box);
            auto* top = new QHBoxLayout;
            QLabel* amount = plainLabel(moneyText(m_formats.formatter(), member(payment, "amount")), box,
                                        QStringLiteral("salaryReportPaymentAmount"));
            QLabel* kind = plainLabel(paymentKindName(type, m_tr), box, QStringLiteral("salaryReportPaymentType"));
            top->addWidget(amount);
            top->addStretch(1);
            top->addWidget(kind);
            lines->addLayout(top);
            const QString description = textOr(member(payment, "description"));
            if (!description.isEmpty())
                lines->addWidget(
                    plainLabel(description, box, QStringLiteral("salaryReportPaymentNote"), LabelWrap::Words));
            QLabel* date = plainLabel(paymentDateText(member(payment, "paymentDate")), box,
                                      QStringLiteral("salaryReportPaymentDate"));
            lines->addWidget(date);
            column->addWidget(box);
        }
    }
    auto* pdf = new QPushButton(m_tr.text(QStringLiteral("PDF Chiqarish")), page);
    pdf->setObjectName(QStringLiteral("salaryReportPdf"));
    pdf->setIcon(AppStyle::icon(QStringLiteral("picture_as_pdf"), AppColors::white, 16));
    column->addWidget(pdf);
    auto* close = new QPushButton(m_tr.text(QStringLiteral("Yopish")), page);
    close->setObjectName(QStringLiteral("salaryReportClose"));
    column->addWidget(close);
    column->addStretch(1);
    connect(pdf, &QPushButton::clicked, this, [this] { generateAndSavePdf(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    scroll->setWidget(page);
    m_body->addWidget(scroll);
    m_body->setCurrentWidget(scroll);
}

QCoro::Task<void> SalaryPeriodReportDialog::generateAndSavePdf() {
    const QPointer<SalaryPeriodReportDialog> self(this);
    ApiClient& client = m_client;
    BytesSaver saver = m_saver;
    const QString fileName = reportFileName(m_userName, m_start.date());
    try {
        ServerRequest request =
            ServerRequest::get(QStringLiteral("salaryrep/monthly-report/pdf"),
                               reportQuery(m_userId, m_branchId, m_start, m_end), Accepts::statusOnly());
        request.responseType = ResponseType::Bytes;
        // A refusal saved under ".pdf" would be a broken document.
        request.refused = [notPdf = m_tr.text(QStringLiteral("salaries.not_a_pdf"))](const ServerRefusal& refusal) {
            throw PlainException(notPdf.arg(refusal.status()));
        };
        auto sending = sendRequest(client, std::move(request));
        const ServerAnswer answer = co_await sending;
        if (!self)
            co_return;
        const HttpResponse& response = answer.response();
        if (response.raw.isEmpty())
            throw PlainException(m_tr.text(QStringLiteral("Backend PDF bo'sh qaytdi")));
        if (!isPdfAnswer(response.status, response.raw))
            throw PlainException(m_tr.text(QStringLiteral("salaries.not_a_pdf")).arg(response.status));
        auto saving = saver(this, m_tr.text(QStringLiteral("Oylik hisobot PDF faylini saqlash")), fileName,
                            QStringLiteral("PDF (*.pdf)"), response.raw);
        const std::optional<QString> path = co_await saving;
        if (!self || !path)
            co_return;
        showPdfMessage(m_tr.text(QStringLiteral("PDF fayl saqlandi.")));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcSalaryReport).noquote() << "PDF:" << error.what();
        // The dialog's own refusals read as they were written; any other failure in plain words.
        const auto* own = dynamic_cast<const PlainException*>(&error);
        showPdfMessage(m_tr.text(QStringLiteral("salaries.pdf_error_prefix")) +
                           (own ? own->text() : shownReason(std::current_exception(), m_tr)),
                       true);
    }
}

void SalaryPeriodReportDialog::showPdfMessage(const QString& text, bool error) {
    if (!isVisible())
        return;
    NoticeBar::show(this, QString(), text, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Bottom,
                    kReportNoticeTime, QStringLiteral("salaryReportNotice"));
}

}  // namespace kavsar::salaries
