#pragma once

#include "core/api_client/load_guards.h"
#include "core/records/customer/customer_search_dto.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/widgets/camera_scanner.h"

#include <QList>
#include <QToolButton>
#include <QWidget>
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;
class QProgressBar;

namespace kavsar {
class AppNumberFormatter;
class CustomerRepository;
class NumberFormatStore;
class Tr;
}  // namespace kavsar

namespace kavsar::counter {

// The customer id a customer card's QR code carries: the "id" of a JSON object, the final
// run of digits of a text, or the text itself (a 36-character identifier stays whole).
QString customerIdFromQr(const QString& scanned);

// A search result as the list shows it: the name over the debt and the cashback, whole
// amounts in the chosen number format, in the interface language.
QString customerResultText(const Tr& tr, const AppNumberFormatter& numbers, const CustomerSearchDto& customer);

// Shows the camera until it reads a code; closes with the first code that has a text.
class QrScannerDialog : public AppDialog {
    Q_OBJECT

public:
    QrScannerDialog(std::unique_ptr<CameraScanner> scanner, const Tr& tr, QWidget* parent = nullptr);
    ~QrScannerDialog() override;

    QString code() const { return m_code; }

private:
    std::unique_ptr<CameraScanner> m_scanner;
    QString m_code;
};

// The customer field of the counter: search the branch's customers by name, pick one, scan
// a customer card, or clear the choice. Writes only through CustomerChanged.
class CustomerDropDown : public QWidget {
    Q_OBJECT

public:
    using OnCustomerChanged = std::function<void(const std::optional<CustomerTradeModel>&)>;

    CustomerDropDown(TradeWindowBloc& bloc, CustomerRepository& customers, const Tr& tr,
                     const NumberFormatStore& formats, CameraScannerFactory scanners,
                     OnCustomerChanged onCustomerChanged = {}, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QListWidget* results() const { return m_results; }
    bool isSearching() const { return m_searching; }

private:
    QCoro::Task<void> searchCustomer(QString text);
    QCoro::Task<void> selectCustomer(CustomerSearchDto result);
    QCoro::Task<void> scanQr();
    void clearSelection();
    void setSearching(bool searching);
    void showResults(QList<CustomerSearchDto> results);
    void retranslateResults();
    void followState();

    TradeWindowBloc& m_bloc;
    CustomerRepository& m_customers;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    CameraScannerFactory m_scanners;
    OnCustomerChanged m_onCustomerChanged;
    QLineEdit* m_field;
    QToolButton* m_clear;
    QProgressBar* m_progress;
    QListWidget* m_results;
    QList<CustomerSearchDto> m_found;
    bool m_searching = false;
    // The field holds the sale's customer (not a search being typed).
    bool m_fieldShowsCustomer = false;
    // Newest answer wins: each keystroke's search has its number, and only the answer of
    // the latest one is shown.
    LatestLoad m_searches;
};

// Opens the customers feature's add-customer dialog for a new customer; true when saved.
using AddCustomerOpener = std::function<QCoro::Task<bool>(QWidget* context)>;

// Opens the add-customer dialog; the new customer is not chosen on the sale.
class AddCustomerButton : public QToolButton {
    Q_OBJECT

public:
    AddCustomerButton(AddCustomerOpener opener, QWidget* parent = nullptr);

private:
    QCoro::Task<void> open();

    AddCustomerOpener m_opener;
};

}  // namespace kavsar::counter
