#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

namespace kavsar {
class NumberFormatStore;
class Tr;
}  // namespace kavsar

namespace kavsar::settings {

class CurrencyService;

// The business's dollar rate as a button ("edit_currency: 12650.00 UZS") that opens a dialog
// to change it.
class CurrencySelectorWidget : public QWidget {
    Q_OBJECT

public:
    CurrencySelectorWidget(CurrencyService& service, QString businessId, Tr& tr, const NumberFormatStore& formats,
                           QWidget* parent = nullptr);

    std::optional<double> rate() const { return m_rate; }
    bool loading() const { return m_loading; }

    QCoro::Task<void> openEditDialog();

Q_SIGNALS:
    void rateShown();

private:
    QCoro::Task<void> fetchCurrency();
    // Sends the typed rate; what went wrong when the server did not take it.
    QCoro::Task<std::optional<QString>> sendRate(double rate);
    void render();
    void showSuccessToast(const QString& message);

    CurrencyService& m_service;
    QString m_businessId;
    Tr& m_tr;
    const NumberFormatStore& m_formats;
    std::optional<double> m_rate;
    bool m_loading = false;
    QPushButton* m_button;
};

}  // namespace kavsar::settings
