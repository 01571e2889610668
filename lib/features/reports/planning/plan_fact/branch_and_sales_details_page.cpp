#include "features/reports/planning/plan_fact/branch_and_sales_details_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_call.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/reports/planning/service/planning_service.h"
#include "features/reports/planning/widgets/plan_fact_sections.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::reports {

namespace {

Q_LOGGING_CATEGORY(lcPlanFact, "kavsar.planning.plan_fact")

const QString kAllMonths = QStringLiteral("all");

// What the page's own client answered: the accepted answer (200 with "success" true), or the
// reason phrase of a success status that carries no success, which the page tells. A status the
// client refuses, or what is no answer (a proxy's page), is thrown as the layer judges it.
struct PlanFactAnswer {
    std::optional<ServerAnswer> accepted;
    QString refusedReason;
};

QCoro::Task<PlanFactAnswer> askPlanFact(HttpClient& http, HttpRequest request) {
    Accepts accepts = Accepts::successTrue();
    accepts.otherAnswersRefuse = true;
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> sending = http.send(std::move(request));
        response = co_await sending;
    } catch (...) {
        rethrowJudged(accepts);
    }
    const QString reason = QString::fromUtf8(response.reason);
    try {
        co_return PlanFactAnswer{judgeAnswer(std::move(response), accepts), {}};
    } catch (const ServerRefusal&) {
        co_return PlanFactAnswer{std::nullopt, reason};
    }
}

}  // namespace

BranchAndSalesDetailsPage::BranchAndSalesDetailsPage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                                                     Clock now, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_formats(formats),
      m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); })) {
    setObjectName(QStringLiteral("branchAndSalesDetailsPage"));
    fillBackground(*this, Qt::white);
    m_http = std::make_unique<HttpClient>(planningHttpSettings(client));

    auto* layout = flushColumn(this);
    m_errorLabel = plainLabel(QString(), this, QStringLiteral("planFactError"), LabelWrap::Words);
    m_errorLabel->setContentsMargins(16, 16, 16, 16);
    setTextColour(*m_errorLabel, QColor::fromRgba(0xFFD32F2F));
    layout->addWidget(m_errorLabel);

    auto* selectors = new QHBoxLayout;
    selectors->setContentsMargins(16, 8, 16, 8);
    m_monthBox = new QComboBox(this);
    m_monthBox->setObjectName(QStringLiteral("planFactMonth"));
    m_monthBox->setMinimumWidth(180);
    selectors->addWidget(m_monthBox);
    m_noMonths =
        translatedLabel(tr, QStringLiteral("Oylar ro‘yxati mavjud emas"), this, QStringLiteral("planFactNoMonths"));
    selectors->addWidget(m_noMonths);
    selectors->addStretch(1);
    m_dayButton = new QPushButton(this);
    m_dayButton->setObjectName(QStringLiteral("planFactDay"));
    selectors->addWidget(m_dayButton);
    layout->addLayout(selectors);
    m_contentHolder = new QVBoxLayout;
    layout->addLayout(m_contentHolder, 1);

    connect(m_monthBox, &QComboBox::activated, this, [this](int index) {
        const QString month = m_monthBox->itemData(index).toString();
        if (!month.isEmpty())
            chooseMonth(month);
    });
    connect(m_dayButton, &QPushButton::clicked, this, [this] { selectDate(); });
    followLanguage(*this, tr, [this] {
        renderSelectors();
        showError();
    });

    fetchAvailableMonths();
    fetchBranchAndSalesDetails();
}

BranchAndSalesDetailsPage::~BranchAndSalesDetailsPage() = default;

void BranchAndSalesDetailsPage::chooseMonth(const QString& month) {
    m_chosenMonth = month;
    m_chosenDay.reset();
    renderSelectors();
    fetchBranchAndSalesDetails(month);
}

void BranchAndSalesDetailsPage::chooseDay(const QDate& day) {
    if (m_chosenDay == day)
        return;
    m_chosenDay = day;
    m_chosenMonth.reset();
    renderSelectors();
    fetchBranchAndSalesDetails(std::nullopt, day);
}

QCoro::Task<void> BranchAndSalesDetailsPage::selectDate() {
    QPointer<BranchAndSalesDetailsPage> self(this);
    auto picking = pickDay(this, QDate(2020, 1, 1), QDate(2030, 1, 1), m_now().date(),
                           DayPickerNames{QStringLiteral("planFactDayPicker"), QStringLiteral("planFactCalendar"),
                                          QStringLiteral("planFactDayOk")});
    const std::optional<QDate> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    chooseDay(*picked);
}

QCoro::Task<void> BranchAndSalesDetailsPage::fetchAvailableMonths() {
    QPointer<BranchAndSalesDetailsPage> self(this);
    m_loadingMonths = true;
    render();
    try {
        auto reading = m_client.businessId();
        const QString businessId = co_await std::move(reading);
        if (!self)
            co_return;
        auto tokenReading = ApiClient::customStorage().read();
        const std::optional<AccessToken> token = co_await std::move(tokenReading);
        if (!self)
            co_return;
        if (!token || businessId.isEmpty()) {
            setError(QStringLiteral("Biznes ID yoki token topilmadi"), {});
        } else {
            HttpRequest request;
            request.path = QStringLiteral("planning/available-months/") + pathSegment(businessId);
            request.setHeader("Content-Type", "application/json");
            request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
            request.acceptStatus = [](int status) { return status >= 200 && status < 300; };
            QCoro::Task<PlanFactAnswer> asking = askPlanFact(*m_http, std::move(request));
            const PlanFactAnswer answer = co_await asking;
            if (!self)
                co_return;
            if (answer.accepted) {
                QStringList months;
                if (const boost::json::value& list = answer.accepted->object(); list.is_array()) {
                    for (const boost::json::value& month : list.get_array())
                        months << toolkit::json::anyAsText(month);
                }
                m_months = months;
            } else {
                setError(QStringLiteral("Oylar ro‘yxatini olishda xatolik: "), answer.refusedReason);
            }
        }
    } catch (const std::exception& failure) {
        if (!self)
            co_return;
        setError(QStringLiteral("Xatolik yuz berdi: "), shownReason(failure));
    }
    m_loadingMonths = false;
    renderSelectors();
    render();
}

QCoro::Task<void> BranchAndSalesDetailsPage::fetchBranchAndSalesDetails(std::optional<QString> month,
                                                                        std::optional<QDate> day) {
    QPointer<BranchAndSalesDetailsPage> self(this);
    const int generation = ++m_detailsGeneration;
    const auto current = [&self, generation] { return self && self->m_detailsGeneration == generation; };
    m_loadingDetails = true;
    setError({}, {});
    render();
    try {
        auto reading = m_client.businessId();
        const QString businessId = co_await std::move(reading);
        if (!current())
            co_return;
        auto tokenReading = ApiClient::customStorage().read();
        const std::optional<AccessToken> token = co_await std::move(tokenReading);
        if (!current())
            co_return;
        if (!token || businessId.isEmpty()) {
            setError(QStringLiteral("Biznes ID yoki token topilmadi"), {});
        } else {
            HttpRequest request;
            request.path = QStringLiteral("planning/branch-and-sales-details/") + pathSegment(businessId);
            if (month && *month != kAllMonths)
                request.query.append({QStringLiteral("month"), *month});
            if (day) {
                const QString text = day->toString(QStringLiteral("yyyy-MM-dd"));
                request.query.append({QStringLiteral("startDate"), text});
                request.query.append({QStringLiteral("endDate"), text});
            }
            request.setHeader("Content-Type", "application/json");
            request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
            request.acceptStatus = [](int status) { return status >= 200 && status < 300; };
            QStringList parameters;
            for (const auto& [key, value] : request.query)
                parameters << key + u'=' + value;
            qCInfo(lcPlanFact).noquote() << "API so'rovi yuborilmoqda:"
                                         << m_http->urlFor(request).toString(QUrl::RemoveQuery)
                                         << ", parametrlar:" << parameters.join(QStringLiteral(", "));
            QCoro::Task<PlanFactAnswer> asking = askPlanFact(*m_http, std::move(request));
            const PlanFactAnswer answer = co_await asking;
            if (!current())
                co_return;
            if (answer.accepted) {
                const boost::json::value& object = answer.accepted->object();
                if (object.is_object())
                    m_details = std::make_unique<boost::json::object>(object.get_object());
                else
                    m_details.reset();
                qCInfo(lcPlanFact).noquote() << "API javobi:" << answer.accepted->response().raw;
            } else {
                setError(QStringLiteral("Ma'lumotlarni olishda xatolik: "), answer.refusedReason);
            }
        }
    } catch (const std::exception& failure) {
        if (!current())
            co_return;
        setError(QStringLiteral("Xatolik yuz berdi: "), shownReason(failure));
    }
    m_loadingDetails = false;
    render();
}

void BranchAndSalesDetailsPage::renderSelectors() {
    const QSignalBlocker quiet(m_monthBox);
    m_monthBox->clear();
    m_monthBox->setPlaceholderText(m_tr.text(QStringLiteral("Oy tanlang")));
    for (const QString& month : m_months)
        m_monthBox->addItem(month == kAllMonths ? m_tr.text(QStringLiteral("sales_plan.all_months")) : month, month);
    m_monthBox->setCurrentIndex(m_chosenMonth ? int(m_months.indexOf(*m_chosenMonth)) : -1);
    m_monthBox->setVisible(!m_months.isEmpty());
    m_noMonths->setVisible(m_months.isEmpty());
    m_dayButton->setText(m_chosenDay ? m_chosenDay->toString(QStringLiteral("yyyy-MM-dd"))
                                     : m_tr.text(QStringLiteral("Kun tanlang")));
}

void BranchAndSalesDetailsPage::setError(const QString& prefix, const QString& detail) {
    m_errorPrefix = prefix;
    m_errorDetail = detail;
    showError();
}

void BranchAndSalesDetailsPage::showError() {
    m_errorLabel->setVisible(!m_errorPrefix.isEmpty());
    m_errorLabel->setText(m_errorPrefix.isEmpty() ? QString() : m_tr.text(m_errorPrefix) + m_errorDetail);
}

void BranchAndSalesDetailsPage::render() {
    showError();
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    if (loading()) {
        m_content = progressRing(this, QStringLiteral("planFactBusy"));
        m_contentHolder->addWidget(m_content, 1, Qt::AlignCenter);
        return;
    }
    if (!m_details) {
        auto* none = plainLabel(QString(), this, QStringLiteral("planFactNothing"));
        none->setAlignment(Qt::AlignCenter);
        bindText(*none, m_tr, QStringLiteral("Hech qanday ma'lumot topilmadi."));
        m_content = none;
        m_contentHolder->addWidget(m_content, 1);
        return;
    }
    auto* scroll = framelessScroll(this, QStringLiteral("planFactList"));
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("planFactCards"));
    auto* column = paddedColumn(list, 16);
    addPlanFactSections(*column, *m_details, m_formats, m_tr, list, m_now());
    column->addStretch(1);
    scroll->setWidget(list);
    m_content = scroll;
    m_contentHolder->addWidget(m_content, 1);
}

}  // namespace kavsar::reports
