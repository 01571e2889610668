#pragma once

// What the receipts of a branch show (the branch receipt header on the server: name, header
// and footer texts, the link printed as a QR code, the logo) and how this computer reaches
// its receipt printer (the printer settings of this computer).

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <exception>
#include <memory>
#include <optional>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {
class PersistentStorage;
}  // namespace kavsar

namespace kavsar::settings {

class NoticeBar;
class PrinterSettingsDialog;

struct ChekServices {
    ApiClient& client;
    PersistentStorage& storage;
    toolkit::channels::ChannelRegistry& channels;
    const Tr& tr;
};

class ChekSozlashPage : public QWidget {
    Q_OBJECT

public:
    ChekSozlashPage(ChekServices services, QString branchId, QList<BranchModel> branches, QWidget* parent = nullptr);
    ~ChekSozlashPage() override;

    const QString& shownBranch() const { return m_branchId; }
    // The header as last read for the shown branch; none before a load succeeded, after a
    // failed one, or when the server holds none.
    const std::optional<boost::json::object>& header() const;
    bool isLoading() const { return m_loading; }
    NoticeBar* notice() const { return m_notice; }

    QCoro::Task<void> loadInvoiceData();
    QCoro::Task<void> saveInvoiceData();
    QCoro::Task<void> chooseBranch(QString branchId);
    QCoro::Task<void> uploadImage(QFileInfo file);
    QCoro::Task<void> openPrinterSettings();

Q_SIGNALS:
    void closeRequested();

private:
    QCoro::Task<void> pickImage();
    QCoro::Task<void> connectSavedPrinter();
    QCoro::Task<void> showNearbyPrinters();
    QCoro::Task<void> showLogo();
    // Asks the printer channel for `method`, the busy ring shown meanwhile.
    QCoro::Task<QVariant> callPrinterChannel(QString method);
    // The busy ring gives way to the settings, and the connection's outcome is told.
    void showConnection(bool connected, const QString& connectedKey, const QString& failedKey);
    void showError(const QString& text);
    void showSuccess(const QString& text);
    // The text of `key` with the error's own words put in.
    void showFailure(const QString& key, const std::exception& error);
    // Says that no one is signed in, so the server could not be asked.
    void showNoToken();
    // A failed read or save of the header: without a stored token as that, refused or faulted by
    // the server in its words, else by what went wrong.
    void showHeaderFailure(const std::exception& error);
    void fillFields();
    void keep(const char* key, const QString& text);

    ChekServices m_services;
    QString m_branchId;
    QList<BranchModel> m_branches;
    std::unique_ptr<std::optional<boost::json::object>> m_header;
    // Whether the shown branch's header was read: only then may it be saved.
    bool m_headerRead = false;
    bool m_loading = false;
    LatestLoad m_loads;
    std::optional<QFileInfo> m_pickedLogo;
    QString m_logoWidth = QStringLiteral("50");

    QStackedWidget* m_body;
    QComboBox* m_branch;
    QLineEdit* m_name;
    QLineEdit* m_description;
    QLineEdit* m_footer;
    QLineEdit* m_link;
    QLabel* m_logo;
    NoticeBar* m_notice;
};

// The card of the settings that opens the receipt settings of the first branch; its texts follow the language of `tr`.
class ChekSozlamalariButton : public QWidget {
    Q_OBJECT

public:
    ChekSozlamalariButton(QList<BranchModel> branches, const Tr& tr, QWidget* parent = nullptr);

Q_SIGNALS:
    void openRequested(const QString& branchId);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<BranchModel> m_branches;
};

}  // namespace kavsar::settings
