#include "core/printer/printer_settings.h"

#include "core/records/json/fields_except.h"
#include "core/storage/stored_json_record.h"
#include "toolkit/json/json.h"

#include <QLocale>
#include <QLoggingCategory>

#include <cmath>
#include <type_traits>
#include <utility>

Q_LOGGING_CATEGORY(lcPrinterSettings, "kavsar.printer.settings")

namespace kavsar {

using toolkit::json::put;

static void logUnreadablePrinterSettings(const char* error) {
    qCWarning(lcPrinterSettings).noquote()
        << QStringLiteral("Printer settings parsing error: ") << QString::fromUtf8(error);
}

ConnectionType connectionTypeFromIndex(qint64 index, const char* key) {
    if (index < 0 || index > 2)
        throw toolkit::json::JsonTypeError(key, "index 0..2", std::to_string(index));
    return static_cast<ConnectionType>(index);
}

namespace {

// The stored form writes every real with a fraction part; a whole number there (80) is not
// that form and fails the read like any other wrong kind.
double printerReal(const toolkit::json::Reader& in, std::string_view key, double fallback) {
    const boost::json::value* value = in.find(key);
    if (!value)
        return fallback;
    if (!value->is_double())
        throw toolkit::json::JsonTypeError(std::string(key), "decimal", toolkit::json::kindName(*value));
    return value->get_double();
}

std::optional<int> printerPortOf(const toolkit::json::Reader& in, std::optional<int> fallback) {
    const boost::json::value* value = in.find("printerPort");
    if (!value)
        return fallback;
    if (!value->is_int64() && !value->is_uint64())
        throw toolkit::json::JsonTypeError("printerPort", "integer", toolkit::json::kindName(*value));
    return static_cast<int>(toolkit::json::readInteger(*value, "printerPort"));
}

}  // namespace

PrinterConnection readPrinterConnection(const boost::json::value& object, const PrinterConnection& defaults,
                                        bool defaultAddressWhenMissing) {
    const toolkit::json::Reader in(object, "printer connection");
    PrinterConnection out = defaults;
    if (in.has("connectionType"))
        out.connectionType = connectionTypeFromIndex(in.integer("connectionType"), "connectionType");
    out.printerIp =
        in.has("printerIp") || !defaultAddressWhenMissing ? in.optional<QString>("printerIp") : defaults.printerIp;
    out.printerPort = in.has("printerPort") ? in.optional<int>("printerPort") : defaults.printerPort;
    out.usbPrinterName = in.optional<QString>("usbPrinterName");
    return out;
}

void putPrinterConnection(boost::json::object& out, const PrinterConnection& connection) {
    put(out, "connectionType", static_cast<int>(connection.connectionType));
    put(out, "printerIp", connection.printerIp);
    put(out, "printerPort", connection.printerPort);
    put(out, "usbPrinterName", connection.usbPrinterName);
}

PrinterSettings PrinterSettings::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader in(value, "PrinterSettings");
    PrinterSettings out;
    forFields(out, [&]<typename Field>(std::string_view key, Field& field) {
        if constexpr (std::is_same_v<Field, double>)
            field = printerReal(in, key, field);
        else
            toolkit::json::readField(in, key, field);
    });
    if (const boost::json::value* type = in.find("connectionType")) {
        if (!type->is_int64() && !type->is_uint64())
            throw toolkit::json::JsonTypeError("connectionType", "integer", toolkit::json::kindName(*type));
        out.connectionType =
            connectionTypeFromIndex(toolkit::json::readInteger(*type, "connectionType"), "connectionType");
    }
    // Unlike the default record, a reader without the key has no address.
    out.printerIp = in.optional<QString>("printerIp");
    out.printerPort = printerPortOf(in, out.printerPort);
    out.usbPrinterName = in.optional<QString>("usbPrinterName");
    return out;
}

boost::json::object PrinterSettings::toJson() const {
    boost::json::object out;
    toolkit::json::putFields(out, *this);
    putPrinterConnection(out, *this);
    return out;
}

QCoro::Task<PrinterSettings> loadPrinterSettings(const PersistentStorage& storage) {
    return loadStoredRecord<PrinterSettings>(storage, QString::fromLatin1(kPrinterSettingsKey),
                                             logUnreadablePrinterSettings);
}

QCoro::Task<void> savePrinterSettings(const PersistentStorage& storage, PrinterSettings settings) {
    return saveStoredRecord(storage, QString::fromLatin1(kPrinterSettingsKey), std::move(settings));
}

QString formatAmount(double amount, const PrinterSettings& settings) {
    const int decimals = settings.formatWithDecimals ? 2 : 0;
    const double scale = decimals == 2 ? 100.0 : 1.0;
    const double rounded = std::round(amount * scale) / scale;
    QLocale english(QLocale::English, QLocale::UnitedStates);
    english.setNumberOptions(QLocale::DefaultNumberOptions);
    return english.toString(rounded, 'f', decimals) + QLatin1Char(' ') + settings.currencySuffix;
}

}  // namespace kavsar
