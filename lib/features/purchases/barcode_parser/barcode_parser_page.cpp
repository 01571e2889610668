#include "features/purchases/barcode_parser/barcode_parser_page.h"

#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/translation/tr.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"
#include "toolkit/json/scalar_values.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::purchases {

namespace {

Q_LOGGING_CATEGORY(lcBarcodeParser, "kavsar.purchase.barcode_parser")

const QString kJobsPath = QStringLiteral("admin/barcode-parser/jobs");

double jobNumber(const boost::json::object& job, std::string_view key) {
    return toolkit::json::numberValue(job.if_contains(key)).value_or(0.0);
}

QString jobText(const boost::json::object& job, std::string_view key) {
    const boost::json::value* value = job.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toolkit::json::toQString(value->as_string())
                              : QString::fromStdString(toolkit::json::toText(*value));
}

bool stillGoing(const boost::json::object& job) {
    const QString status = jobText(job, "status");
    return status == u"QUEUED" || status == u"RUNNING";
}

// Only an answer the server gave with 200 is job data; a refusal's body is not a job.
QCoro::Task<boost::json::value> readJobs(ApiClient& client, ServerRequest request) {
    request.accepts = Accepts::json();
    QCoro::Task<ServerAnswer> sent = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sent;
    co_return boost::json::value(answer.body());
}

// A job's state by its translated name; one this client does not know as the server sent it.
QString jobStatusName(const Tr& tr, const QString& status) {
    for (const char* known : {"QUEUED", "RUNNING", "COMPLETED", "FAILED"}) {
        if (status == QLatin1String(known))
            return tr.text(QStringLiteral("barcode_parser.status_") + QString::fromLatin1(known).toLower());
    }
    return status;
}

}  // namespace

BarcodeParserPage::BarcodeParserPage(ApiClient& client, const Tr& tr, QDate today,
                                     std::chrono::milliseconds pollInterval, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_year(std::clamp(today.year(), kFirstYear, kLastYear)),
      m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("barcodeParserPage"));
    m_timer->setInterval(pollInterval);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });

    auto* layout = new QVBoxLayout(this);
    auto* title =
        translatedLabel(tr, QStringLiteral("barcode_parser.title"), this, QStringLiteral("barcodeParserTitle"));
    layout->addWidget(title);
    auto* row = new QHBoxLayout;
    m_years = new QComboBox(this);
    m_years->setObjectName(QStringLiteral("barcodeParserYear"));
    for (int year = kFirstYear; year <= kLastYear; ++year)
        m_years->addItem(QString::number(year), year);
    connect(m_years, &QComboBox::activated, this, [this](int index) {
        m_year = m_years->itemData(index).toInt();
        render();
    });
    row->addWidget(m_years);
    m_start = translatedButton(tr, QStringLiteral("barcode_parser.start"), this, QStringLiteral("barcodeParserStart"));
    connect(m_start, &QPushButton::clicked, this, [this] { start(); });
    row->addWidget(m_start);
    m_running =
        translatedLabel(tr, QStringLiteral("barcode_parser.running"), this, QStringLiteral("barcodeParserRunning"));
    row->addWidget(m_running);
    row->addStretch();
    layout->addLayout(row);

    m_details = new QWidget(this);
    auto* details = new QVBoxLayout(m_details);
    m_progress = new QProgressBar(m_details);
    m_progress->setObjectName(QStringLiteral("barcodeParserProgress"));
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    details->addWidget(m_progress);
    auto label = [this, details](const char* name) {
        auto* text = plainLabel(QString(), m_details, QLatin1String(name));
        details->addWidget(text);
        return text;
    };
    m_status = label("barcodeParserStatus");
    m_processed = label("barcodeParserProcessed");
    m_counts = label("barcodeParserCounts");
    m_percent = label("barcodeParserPercent");
    layout->addWidget(m_details);
    layout->addStretch();
    followLanguage(*this, tr, [this] { render(); });
    load(std::nullopt);
}

bool BarcodeParserPage::polling() const {
    return m_timer->isActive();
}

QCoro::Task<void> BarcodeParserPage::load(std::optional<QString> jobId) {
    QPointer<BarcodeParserPage> self(this);
    try {
        const QString path = jobId ? kJobsPath + u'/' + pathSegment(*jobId) : kJobsPath;
        QCoro::Task<boost::json::value> read = readJobs(m_client, ServerRequest::get(path));
        const boost::json::value answer = co_await read;
        if (!self)
            co_return;
        if (!jobId)
            showLoadFailure(nullptr);
        if (!jobId && answer.is_array()) {
            const boost::json::array& jobs = answer.as_array();
            if (jobs.empty() || !jobs.front().is_object())
                co_return;
            m_job = jobs.front().as_object();
            if (m_job->contains("year")) {
                const int year = static_cast<int>(jobNumber(*m_job, "year"));
                if (year >= kFirstYear && year <= kLastYear)
                    m_year = year;
            }
        } else if (answer.is_object()) {
            m_job = answer.as_object();
        } else {
            co_return;
        }
        render();
    } catch (const std::exception& error) {
        qCWarning(lcBarcodeParser) << "the job was not read:" << error.what();
        // Only the first read leaves the page without a job; a poll keeps the job it shows.
        if (self && !jobId)
            showLoadFailure(std::current_exception());
    }
}

void BarcodeParserPage::showLoadFailure(std::exception_ptr failure) {
    delete m_failure;
    m_failure = nullptr;
    if (!failure)
        return;
    m_failure = loadFailureView(m_tr, failure, [this] { load(std::nullopt); }, this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, m_failure);
}

QCoro::Task<void> BarcodeParserPage::start() {
    QPointer<BarcodeParserPage> self(this);
    m_starting = true;
    render();
    try {
        ServerRequest request =
            ServerRequest::post(kJobsPath, boost::json::value(boost::json::object{{"year", m_year}}));
        QCoro::Task<boost::json::value> sent = readJobs(m_client, std::move(request));
        const boost::json::value answer = co_await sent;
        if (!self)
            co_return;
        const QString id = answer.is_object() ? jobText(answer.as_object(), "id") : QString();
        if (!id.isEmpty()) {
            QCoro::Task<void> first = load(id);
            co_await first;
            if (!self)
                co_return;
            poll();
        }
    } catch (const std::exception& error) {
        qCWarning(lcBarcodeParser) << "the job was not started:" << error.what();
    }
    if (!self)
        co_return;
    m_starting = false;
    render();
}

void BarcodeParserPage::poll() {
    m_timer->stop();
    m_reading = false;
    m_timer->start();
}

QCoro::Task<void> BarcodeParserPage::tick() {
    // A tick while the previous read is out is skipped, so an older answer never replaces a newer one.
    if (!m_job || m_reading)
        co_return;
    QPointer<BarcodeParserPage> self(this);
    m_reading = true;
    QCoro::Task<void> read = load(jobText(*m_job, "id"));
    co_await read;
    if (!self)
        co_return;
    m_reading = false;
    if (m_job && !stillGoing(*m_job))
        m_timer->stop();
}

void BarcodeParserPage::render() {
    m_years->setCurrentIndex(m_years->findData(m_year));
    const QString status = m_job ? jobText(*m_job, "status") : QString();
    m_start->setEnabled(!m_starting && status != u"RUNNING");
    m_running->setVisible(status == u"RUNNING");
    m_details->setVisible(m_job.has_value());
    if (!m_job)
        return;
    const boost::json::object& job = *m_job;
    const double percent = jobNumber(job, "progressPercent");
    m_progress->setValue(static_cast<int>(std::clamp(percent, 0.0, 100.0) * 10));
    m_status->setText(m_tr.text(QStringLiteral("barcode_parser.status")).arg(jobStatusName(m_tr, status)));
    auto whole = [&job](std::string_view key) { return QString::number(static_cast<qint64>(jobNumber(job, key))); };
    m_processed->setText(
        m_tr.text(QStringLiteral("barcode_parser.processed")).arg(whole("processedRecords"), whole("totalRecords")));
    m_counts->setText(m_tr.text(QStringLiteral("barcode_parser.counts"))
                          .arg(whole("insertedRecords"), whole("duplicateRecords"), whole("failedRecords")));
    m_percent->setText(m_tr.text(QStringLiteral("barcode_parser.percent")).arg(QString::number(percent, 'f', 2)));
}

}  // namespace kavsar::purchases
