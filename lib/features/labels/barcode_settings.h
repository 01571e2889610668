#pragma once

// The label printer's own settings (apart from the receipt printer's), stored as JSON text
// under "barcode_settings".

#include "core/printer/printer_settings.h"

#include <QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
class PersistentStorage;
}

namespace kavsar::labels {

// Stored by index.
enum class PrinterKind { receiptEscPos = 0, labelTspl = 1 };

QString printerKindText(PrinterKind kind);  // "PrinterKind.labelTspl"

// The label printer's connection (the shared fields of PrinterConnection) is its
// own: by default a printer shared under Windows.
struct BarcodeSettings : PrinterConnection {
    BarcodeSettings() { connectionType = ConnectionType::windowsUsb; }

    PrinterKind printerKind = PrinterKind::labelTspl;
    QString codepage = QStringLiteral("windows-1251");
    double barcodeHeightMm = 12;
    double barcodeWidthMm = 20;
    double nameFontSizePx = 12;
    double priceFontSizePx = 12;
    double barcodeFontSizePx = 12;
    bool showHumanReadable = true;
    bool showWholesalePrice = false;
    double labelWidthMm = 30;
    double labelHeightMm = 20;
    double gapMm = 3;
    double paperWidthMm = 80;
    double marginLeftMm = 4;
    double marginRightMm = 4;
    double cardSpacingMm = 5;
    double barcodeToPriceSpacingMm = 2;

    // Missing or null keys take the defaults above, except that the address and the share
    // name stay absent; a value of the wrong kind throws toolkit::json::JsonTypeError.
    static BarcodeSettings fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const BarcodeSettings&) const = default;

    // The transport settings of a label job: this printer's connection, never the receipt
    // printer's.
    PrinterSettings transportSettings() const;
};

inline constexpr const char* kBarcodeSettingsKey = "barcode_settings";

// The stored settings, or the defaults when nothing (or nothing readable) is stored; an
// unreadable value is written to the console. A failing store throws StorageException.
QCoro::Task<BarcodeSettings> loadBarcodeSettings(const PersistentStorage& storage);
QCoro::Task<void> saveBarcodeSettings(const PersistentStorage& storage, BarcodeSettings settings);

}  // namespace kavsar::labels
