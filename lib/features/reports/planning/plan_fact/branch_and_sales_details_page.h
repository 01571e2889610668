#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::reports {

// The business's sales plan next to what was really done, for the whole plan, one of its
// months or one day.
class BranchAndSalesDetailsPage : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    BranchAndSalesDetailsPage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats, Clock now = {},
                              QWidget* parent = nullptr);
    ~BranchAndSalesDetailsPage() override;

    // The details of the whole plan, a month of it ("all": the whole plan) or one day.
    QCoro::Task<void> fetchBranchAndSalesDetails(std::optional<QString> month = std::nullopt,
                                                 std::optional<QDate> day = std::nullopt);
    void chooseMonth(const QString& month);
    void chooseDay(const QDate& day);

    bool loading() const { return m_loadingDetails || m_loadingMonths; }
    bool hasDetails() const { return m_details != nullptr; }
    // The error shown above the selectors, in Uzbek; empty when none.
    QString errorText() const { return m_errorPrefix + m_errorDetail; }
    QStringList months() const { return m_months; }

private:
    QCoro::Task<void> fetchAvailableMonths();
    QCoro::Task<void> selectDate();
    void render();
    void renderSelectors();
    void setError(const QString& prefix, const QString& detail);
    void showError();

    ApiClient& m_client;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    Clock m_now;
    bool m_loadingDetails = false;
    bool m_loadingMonths = false;
    std::unique_ptr<boost::json::object> m_details;
    std::optional<QString> m_chosenMonth;
    std::optional<QDate> m_chosenDay;
    QStringList m_months;
    // A text of the interface ("Xatolik yuz berdi: ") and what the answer or failure said.
    QString m_errorPrefix;
    QString m_errorDetail;
    // Only the answer to the latest details request is applied.
    int m_detailsGeneration = 0;

    QLabel* m_errorLabel;
    QComboBox* m_monthBox;
    QLabel* m_noMonths;
    QPushButton* m_dayButton;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentHolder;
};

}  // namespace kavsar::reports
