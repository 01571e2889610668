#include "features/online_market/widgets/market_common.h"

#include "core/repositories/failure_text.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>

#include <cmath>

namespace kavsar::online_market {

QString failureText(const std::exception& error) {
    return shownReason(error);
}

QString failureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return failureText(caught);
    } catch (...) {
        return QStringLiteral("Nomaʼlum xatolik");
    }
}

std::optional<double> readTypedNumber(const QString& text) {
    QString cleaned = text.trimmed();
    cleaned.remove(u' ');
    cleaned.replace(u',', u'.');
    return toolkit::numbers::read(cleaned);
}

std::optional<qint64> readWholeNumber(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString shortestDecimal(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    return QString::fromStdString(toolkit::json::formatDecimal(value));
}

QString formatAmount(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("—");
    const double rounded = std::round(value);
    QString digits = QString::number(std::abs(rounded), 'f', 0);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return rounded < 0 ? u'-' + digits : digits;
}

std::optional<MultipartField> filePart(const QFileInfo& file) {
    QFile source(file.absoluteFilePath());
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray type = QMimeDatabase().mimeTypeForFile(file).name().toLatin1();
    return MultipartField{"file", file.fileName(), type.isEmpty() ? QByteArray("application/octet-stream") : type,
                          source.readAll()};
}

}  // namespace kavsar::online_market
