#pragma once

// The server's report on one employee's salary period, and the same report saved as the PDF
// document the server makes.

#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>

#include <boost/json.hpp>

#include <functional>
#include <optional>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::salaries {

// Where the PDF goes: asks for a place (title, proposed name, filter) and writes the bytes;
// the chosen path, or none when the user cancelled. Tests write into a temporary folder.
using BytesSaver = std::function<QCoro::Task<std::optional<QString>>(QWidget* context, QString title,
                                                                   QString fileName, QString filter,
                                                                   QByteArray bytes)>;
BytesSaver desktopBytesSaver();

// "oylik_hisobot_" + the name + "_" + ddMMyyyy + ".pdf"; characters a file name cannot hold
// ("/", "\", ":", control characters, ...) become "_", so the name stays one file in the folder.
QString reportFileName(const QString& userName, const QDate& start);
// A report the server sent as a document: status 200 and a body that starts with "%PDF-".
bool isPdfAnswer(int status, const QByteArray& body);

class SalaryPeriodReportDialog : public AppDialog {
    Q_OBJECT

public:
    SalaryPeriodReportDialog(const Tr& tr, const NumberFormatStore& formats, QString userId, QString branchId,
                             QString userName, ApiClient& client, QDateTime start, QDateTime end,
                             BytesSaver saver = desktopBytesSaver(), QWidget* parent = nullptr);

    bool loading() const;

private:
    QCoro::Task<void> loadReport();
    QCoro::Task<void> generateAndSavePdf();
    void showReport(const boost::json::object& report);
    void showFailure(const QString& text);
    void showPdfMessage(const QString& text, bool error = false);

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    QString m_userId;
    QString m_branchId;
    QString m_userName;
    ApiClient& m_client;
    QDateTime m_start;
    QDateTime m_end;
    BytesSaver m_saver;
    QStackedWidget* m_body;
};

}  // namespace kavsar::salaries
