#include "features/recruiting/widgets/recruiting_ui.h"

#include "core/translation/tr.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QTextBoundaryFinder>

#include <cmath>

namespace kavsar::recruiting {

void recruitingNotice(QWidget* context, const Tr& tr, const QString& message, bool error,
                      std::chrono::milliseconds duration) {
    if (!context)
        return;
    NoticeBar::show(context, QString(), tr.text(message), error ? NoticeBar::kRed : NoticeBar::kGreen,
                    NoticeBar::Edge::Top, duration, QStringLiteral("recruitingNotice"),
                    error ? QStringLiteral("error") : QStringLiteral("check_circle"));
}

QColor parseStatusColor(const QString& text) {
    QString hex = text.trimmed();
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("FF"));
    bool ok = false;
    const qulonglong number = hex.toULongLong(&ok, 16);
    if (!ok || hex.isEmpty() || hex.startsWith(QLatin1Char('+')) || hex.startsWith(QLatin1Char('-')))
        return QColor::fromRgba(0xFF3498DB);
    return QColor::fromRgba(QRgb(number & 0xFFFFFFFFull));
}

QString matchBand(double percent) {
    if (percent >= 80)
        return QStringLiteral("high");
    if (percent >= 50)
        return QStringLiteral("middle");
    return QStringLiteral("low");
}

QString matchPercentText(double percent) {
    return QString::number(qint64(std::round(percent))) + QLatin1Char('%');
}

QLabel* matchChip(double percent, QWidget* parent, const QString& objectName) {
    QLabel* chip = plainLabel(QStringLiteral("★ ") + matchPercentText(percent), parent, objectName);
    chip->setProperty("matchChip", matchBand(percent));
    return chip;
}

QLabel* recruitingText(const Tr& tr, const QString& key, const char* role, QWidget* parent, const QString& objectName) {
    QLabel* label = plainLabel(QString(), parent, objectName, LabelWrap::Words);
    bindText(*label, tr, key);
    label->setProperty("recruitingText", role);
    return label;
}

QString candidateInitial(const std::optional<QString>& name) {
    const QString trimmed = name.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    return trimmed.left(end > 0 ? end : 1).toUpper();
}

QUrl telephoneUrl(const QString& number) {
    QUrl address;
    address.setScheme(QStringLiteral("tel"));
    address.setPath(number.trimmed(), QUrl::DecodedMode);
    return address;
}

}  // namespace kavsar::recruiting
