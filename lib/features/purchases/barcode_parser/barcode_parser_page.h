#pragma once

// Asks the server to parse its barcode base for one year and follows the job: started here,
// read again every 2 s while it is queued or running, its progress and counts shown.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>

#include <boost/json/object.hpp>

#include <chrono>
#include <exception>
#include <optional>

class QTimer;

namespace kavsar::purchases {

class BarcodeParserPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFirstYear = 2018;
    static constexpr int kLastYear = 2026;

    BarcodeParserPage(ApiClient& client, const Tr& tr, QDate today,
                      std::chrono::milliseconds pollInterval = std::chrono::seconds(2), QWidget* parent = nullptr);

    int year() const { return m_year; }
    const std::optional<boost::json::object>& job() const { return m_job; }
    bool polling() const;

private:
    // The newest job, or the one with `jobId`; what does not read as a job changes nothing.
    QCoro::Task<void> load(std::optional<QString> jobId);
    // The kit's failure view in place of the job, or none.
    void showLoadFailure(std::exception_ptr failure);
    QCoro::Task<void> start();
    void poll();
    QCoro::Task<void> tick();
    void render();

    ApiClient& m_client;
    const Tr& m_tr;
    int m_year;
    std::optional<boost::json::object> m_job;
    bool m_starting = false;
    bool m_reading = false;  // a poll's read is out: the next tick is skipped
    QTimer* m_timer;
    QComboBox* m_years;
    QPushButton* m_start;
    QLabel* m_running;
    QWidget* m_details;
    QProgressBar* m_progress;
    QLabel* m_status;
    QLabel* m_processed;
    QLabel* m_counts;
    QLabel* m_percent;
    QWidget* m_failure = nullptr;
};

}  // namespace kavsar::purchases
