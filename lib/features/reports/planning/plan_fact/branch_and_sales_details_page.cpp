#include "features/reports/planning/plan_fact/branch_and_sales_details_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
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
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <stdexcept>

namespace kavsar::reports {

namespace {

const QString kAllMonths = QStringLiteral("all");

// Only 200 with "success" true is an answer. Another success status, or "success" not true, is
// the call's own refusal (RefusedSuccess); a 4xx, a fault or what is no answer (a proxy's page)
// is thrown as the layer judges it.
class RefusedSuccess : public std::runtime_error {
public:
    explicit RefusedSuccess(std::exception_ptr refusal)
        : std::runtime_error("refused success"), m_refusal(std::move(refusal)) {}
    std::exception_ptr refusal() const { return m_refusal; }

private:
    std::exception_ptr m_refusal;
};

ServerRequest planFactRequest(QString path, QueryItems query = {}) {
    Accepts accepts = Accepts::successTrue();
    accepts.otherAnswersRefuse = true;
    ServerRequest request = ServerRequest::get(std::move(path), std::move(query), std::move(accepts));
    request.needsToken = true;
    request.headers = {{"Content-Type", "application/json"}};
    request.refused = [](const ServerRefusal& refusal) {
        if (refusal.statusCode().value_or(0) < 300)
            throw RefusedSuccess(std::make_exception_ptr(refusal));
    };
    return request;
}

// The failure of a read as the page tells it: a refused success in the call's own words, any
// other failure as "Xatolik yuz berdi: "; both with the reason by the layer's rule.
std::pair<QString, QString> planFactError(const QString& refusedPhrase, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const NoStoredToken&) {
        return {QStringLiteral("Biznes ID yoki token topilmadi"), {}};
    } catch (const RefusedSuccess& refused) {
        return {refusedPhrase, shownReason(refused.refusal())};
    } catch (...) {
        return {QStringLiteral("Xatolik yuz berdi: "), shownReason(failure)};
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
    std::exception_ptr failure;
    std::optional<ServerAnswer> answer;
    try {
        QCoro::Task<ServerAnswer> asking =
            sendRequest(m_client, planFactRequest(QStringLiteral("planning/available-months/") + kBusinessIdSlot));
        answer = co_await asking;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (answer) {
        QStringList months;
        if (const boost::json::value& list = answer->object(); list.is_array()) {
            for (const boost::json::value& month : list.get_array())
                months << toolkit::json::anyAsText(month);
        }
        m_months = months;
    } else {
        const auto [prefix, detail] = planFactError(QStringLiteral("Oylar ro‘yxatini olishda xatolik: "), failure);
        setError(prefix, detail);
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
    QueryItems query;
    if (month && *month != kAllMonths)
        query.append({QStringLiteral("month"), *month});
    if (day) {
        const QString text = day->toString(QStringLiteral("yyyy-MM-dd"));
        query.append({QStringLiteral("startDate"), text});
        query.append({QStringLiteral("endDate"), text});
    }
    std::exception_ptr failure;
    std::optional<ServerAnswer> answer;
    try {
        QCoro::Task<ServerAnswer> asking = sendRequest(
            m_client,
            planFactRequest(QStringLiteral("planning/branch-and-sales-details/") + kBusinessIdSlot, std::move(query)));
        answer = co_await asking;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!current())
        co_return;
    if (answer) {
        const boost::json::value& object = answer->object();
        if (object.is_object())
            m_details = std::make_unique<boost::json::object>(object.get_object());
        else
            m_details.reset();
    } else {
        const auto [prefix, detail] = planFactError(QStringLiteral("Ma'lumotlarni olishda xatolik: "), failure);
        setError(prefix, detail);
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
