#pragma once

// Where a job of printer bytes goes (and, for receipts, how the receipt is laid out). The
// receipt printer keeps one under "printer_settings"; label and price-tag jobs build their
// own from their settings.

#include <QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
class PersistentStorage;
}

namespace kavsar::printer {

// Stored by index: the order is part of the stored form.
enum class ConnectionType { bluetooth = 0, network = 1, windowsUsb = 2 };

struct PrinterSettings {
    double paperWidthMm = 80;
    double marginLeftMm = 5;
    double marginRightMm = 5;
    double marginTopMm = 5;
    double marginBottomMm = 5;
    double fontSizeProduct = 12;
    double fontSizeMeta = 10;
    bool isProductBold = true;
    bool isMetaBold = false;
    bool printLogo = true;
    QString encoding = QStringLiteral("cp866");
    bool showBranchName = true;
    QString currencySuffix = QStringLiteral("So'm");
    bool formatWithDecimals = false;
    double logoMaxWidthMm = 60;
    ConnectionType connectionType = ConnectionType::bluetooth;
    std::optional<QString> printerIp = QStringLiteral("192.168.1.200");
    std::optional<int> printerPort = 9100;
    std::optional<QString> usbPrinterName;

    static PrinterSettings fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PrinterSettings&) const = default;
};

// An index outside the enumeration throws toolkit::json::JsonTypeError naming `key`.
ConnectionType connectionTypeFromIndex(qint64 index, const char* key);

}  // namespace kavsar::printer

namespace kavsar::printer {

inline constexpr const char* kPrinterSettingsKey = "printer_settings";

// The receipt printer's stored settings, or the defaults when nothing (or nothing readable)
// is stored; never fails.
QCoro::Task<PrinterSettings> loadPrinterSettings(const PersistentStorage& storage);
// Replaces the stored settings; fails only as the preferences store does.
QCoro::Task<void> savePrinterSettings(const PersistentStorage& storage, PrinterSettings settings);

// An amount as the receipt prints it: "#,##0" (or "#,##0.00" with formatWithDecimals), a
// blank and the currency suffix. The amount is rounded to the shown decimals first.
QString formatAmount(double amount, const PrinterSettings& settings);

}  // namespace kavsar::printer
