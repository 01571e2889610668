#pragma once

// Where a job of printer bytes goes (and, for receipts, how the receipt is laid out). The
// receipt printer keeps one under "printer_settings"; label and price-tag jobs build their
// own from their settings.

#include "core/records/json/record_fields.h"

#include <QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
class PersistentStorage;
}

namespace kavsar {

// Stored by index: the order is part of the stored form.
enum class ConnectionType { bluetooth = 0, network = 1, windowsUsb = 2 };

// Where a printer is reached. The receipt printer's settings and the label printer's keep
// these four fields under the same keys, last in both stored objects.
struct PrinterConnection {
    ConnectionType connectionType = ConnectionType::bluetooth;
    std::optional<QString> printerIp = QStringLiteral("192.168.1.200");
    std::optional<int> printerPort = 9100;
    std::optional<QString> usbPrinterName;

    bool operator==(const PrinterConnection&) const = default;
};

// The four keys of a stored object: a missing or null key keeps the value of `defaults`,
// except a missing address, which stays absent unless `defaultAddressWhenMissing`. A
// connection index outside the enumeration, or a value of the wrong kind, throws
// toolkit::json::JsonTypeError.
PrinterConnection readPrinterConnection(const boost::json::value& object, const PrinterConnection& defaults,
                                        bool defaultAddressWhenMissing);
// Appends the four keys in their stored order (absent values as null).
void putPrinterConnection(boost::json::object& out, const PrinterConnection& connection);

// The receipt's own fields, in their stored order; the connection's four follow them.
#define KAVSAR_PRINTER_SETTINGS_FIELDS(FIELD)              \
    FIELD(double, paperWidthMm, 80)                        \
    FIELD(double, marginLeftMm, 5)                         \
    FIELD(double, marginRightMm, 5)                        \
    FIELD(double, marginTopMm, 5)                          \
    FIELD(double, marginBottomMm, 5)                       \
    FIELD(double, fontSizeProduct, 12)                     \
    FIELD(double, fontSizeMeta, 10)                        \
    FIELD(bool, isProductBold, true)                       \
    FIELD(bool, isMetaBold, false)                         \
    FIELD(bool, printLogo, true)                           \
    FIELD(QString, encoding, QStringLiteral("cp866"))      \
    FIELD(bool, showBranchName, true)                      \
    FIELD(QString, currencySuffix, QStringLiteral("So'm")) \
    FIELD(bool, formatWithDecimals, false)                 \
    FIELD(double, logoMaxWidthMm, 60)

struct PrinterSettings : PrinterConnection {
    KAVSAR_PRINTER_SETTINGS_FIELDS(KAVSAR_RECORD_MEMBER)

    static PrinterSettings fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PrinterSettings&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(PrinterSettings, (), KAVSAR_PRINTER_SETTINGS_FIELDS)

// An index outside the enumeration throws toolkit::json::JsonTypeError naming `key`.
ConnectionType connectionTypeFromIndex(qint64 index, const char* key);

inline constexpr const char* kPrinterSettingsKey = "printer_settings";

// The receipt printer's stored settings, or the defaults when nothing (or nothing readable)
// is stored; never fails.
QCoro::Task<PrinterSettings> loadPrinterSettings(const PersistentStorage& storage);
// Replaces the stored settings; fails only as the preferences store does.
QCoro::Task<void> savePrinterSettings(const PersistentStorage& storage, PrinterSettings settings);

// An amount as the receipt prints it: "#,##0" (or "#,##0.00" with formatWithDecimals), a
// blank and the currency suffix. The amount is rounded to the shown decimals first.
QString formatAmount(double amount, const PrinterSettings& settings);

}  // namespace kavsar
