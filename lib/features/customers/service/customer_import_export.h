#pragma once

// Customers to and from spreadsheets: the server writes and reads the files, this side
// moves the bytes, asks for the branch and reports the outcome.

#include "core/records/branch/branch_model.h"
#include "features/customers/service/customer_services.h"
#include "kit/style/share_file.h"
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;

namespace kavsar::customers {

class FetchCustomersBloc;

// "Fayl yuklanmoqda..." with a bar and the percentage.
class ProgressDialog : public AppDialog {
    Q_OBJECT

public:
    explicit ProgressDialog(const Tr& tr, QWidget* parent = nullptr);
    // 0 to 1, more counting as 1.
    void setProgress(double progress);
    QString percentText() const;

private:
    QProgressBar* m_bar;
    QLabel* m_percent;
};

// The file name of a branch's export: "customers_" + the branch id, with anything but
// letters, digits, "-" and "_" replaced, so an id can never name another folder.
QString exportFileName(const QString& branchId);

class CustomerImportExportService {
public:
    // Chooses an .xlsx file to import; an empty text when none was chosen.
    using FileChooser = std::function<QCoro::Task<QString>(QWidget* context)>;

    CustomerImportExportService(CustomerServices services, FetchCustomersBloc& appCustomers);

    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    QCoro::Task<std::optional<BranchModel>> showBranchSelectionDialog(QWidget* context);
    QCoro::Task<void> exportCustomers(QWidget* context);
    QCoro::Task<void> importCustomers(QWidget* context, QString branchId);

private:
    CustomerServices m_services;
    FetchCustomersBloc& m_appCustomers;
    FileChooser m_chooseFile;
};

// Hands out the import's empty template: the asset copied to the temporary folder as
// "customers_template.xlsx" and offered to the user; the outcome is told in a notice.
QCoro::Task<void> downloadCustomerTemplate(QWidget* context, FileSharer share = shareFileFromDesktop);

}  // namespace kavsar::customers
