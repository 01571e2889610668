#include "core/formats/number_format.h"

#include "core/storage/persistent_storage.h"
#include "toolkit/numbers/number_reader.h"

#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>

namespace kavsar {

namespace {

struct OptionRow {
    const char16_t* name;
    NumFormatConfig config;
    const char16_t* label;
};

const std::array<OptionRow, 4>& optionTable() {
    static const std::array<OptionRow, 4> table{{
        {u"spaceDot2", {QStringLiteral(" "), QStringLiteral("."), 2}, u"1 000 000.00"},
        {u"dotComma2", {QStringLiteral("."), QStringLiteral(","), 2}, u"1.000.000,00"},
        {u"commaDot2", {QStringLiteral(","), QStringLiteral("."), 2}, u"1,000,000.00"},
        {u"space0", {QStringLiteral(" "), QString(), 0}, u"1 000 000 (kasrsiz)"},
    }};
    return table;
}

const OptionRow& rowOf(NumberFormatOption option) {
    return optionTable()[static_cast<std::size_t>(option)];
}

const QString kOptionKey = QStringLiteral("number_format_option");

}  // namespace

QString toString(NumberFormatOption option) {
    return QStringLiteral("NumberFormatOption.") + QString::fromUtf16(rowOf(option).name);
}

NumFormatConfig configOf(NumberFormatOption option) {
    return rowOf(option).config;
}

QString labelOf(NumberFormatOption option) {
    return QString::fromUtf16(rowOf(option).label);
}

QString groupDigits(const QString& digits, const QString& separator) {
    if (separator.isEmpty() || digits.size() <= 3)
        return digits;
    QString grouped;
    grouped.reserve(digits.size() + (digits.size() / 3) * separator.size());
    const qsizetype head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    grouped += QStringView(digits).left(head);
    for (qsizetype i = head; i < digits.size(); i += 3) {
        grouped += separator;
        grouped += QStringView(digits).mid(i, 3);
    }
    return grouped;
}

QString AppNumberFormatter::format(std::optional<double> value, std::optional<int> fractionDigits) const {
    if (!value || !std::isfinite(*value))
        return QStringLiteral("-");
    // A format without a decimal separator shows whole numbers: rounded to them, not the
    // asked decimals cut off afterwards (12.99 dollars would read 12).
    const int digits =
        m_config.decimalSeparator.isEmpty() ? 0 : std::max(0, fractionDigits.value_or(m_config.fractionDigits));
    // Qt rounds the exact binary value, an exact half away from zero (2.5 → 3, 0.125 → 0.13).
    const QString fixed = QString::number(std::fabs(*value), 'f', digits);
    // An amount that rounds to zero is zero: "-0.00" would read as a debt.
    const bool negative =
        std::signbit(*value) && std::any_of(fixed.cbegin(), fixed.cend(), [](QChar digit) { return digit > u'0'; });
    const qsizetype point = fixed.indexOf(u'.');
    const QString whole = point < 0 ? fixed : fixed.left(point);
    QString text = groupDigits(whole, m_config.groupSeparator);
    if (point >= 0)
        text += m_config.decimalSeparator + fixed.mid(point + 1);
    return negative ? QStringLiteral("-") + text : text;
}

void followNumberFormat(QObject& owner, const NumberFormatStore& store, std::function<void()> apply) {
    apply();
    QObject::connect(&store, &NumberFormatStore::changed, &owner, [apply = std::move(apply)] { apply(); });
}

NumberFormatStore::NumberFormatStore(PersistentStorage preferences, QObject* parent)
    : QObject(parent), m_preferences(std::move(preferences)) {}

void NumberFormatStore::apply(NumberFormatOption option) {
    m_option = option;
    m_formatter.setConfig(configOf(option));
}

QCoro::Task<void> NumberFormatStore::load() {
    QPointer<NumberFormatStore> self(this);
    const std::optional<QString> stored = co_await m_preferences.read(kOptionKey);
    if (!self || !stored)
        co_return;
    bool ok = false;
    const int index = stored->trimmed().toInt(&ok);
    if (!ok || index < 0 || index >= int(optionTable().size()))
        co_return;
    apply(static_cast<NumberFormatOption>(index));
    Q_EMIT changed();
}

QCoro::Task<void> NumberFormatStore::setOption(NumberFormatOption option) {
    apply(option);
    QPointer<NumberFormatStore> self(this);
    const QString index = QString::number(static_cast<int>(option));
    co_await m_preferences.write(kOptionKey, index);
    if (self)
        Q_EMIT changed();
}

LocalizedNumberInputFormatter::LocalizedNumberInputFormatter(QString groupSeparator, QString decimalSeparator,
                                                             int maxFractionDigits)
    : m_groupSeparator(std::move(groupSeparator)),
      m_decimalSeparator(decimalSeparator.isEmpty() ? QStringLiteral(".") : std::move(decimalSeparator)),
      m_maxFractionDigits(maxFractionDigits) {}

LocalizedNumberInputFormatter LocalizedNumberInputFormatter::forConfig(const NumFormatConfig& config,
                                                                       int maxFractionDigits) {
    return {config.groupSeparator, config.decimalSeparator, maxFractionDigits};
}

LocalizedNumberInputFormatter::Edit LocalizedNumberInputFormatter::formatEditUpdate(const QString&,
                                                                                    const QString& newValue) const {
    QString kept;
    kept.reserve(newValue.size());
    for (qsizetype i = 0; i < newValue.size();) {
        if (QStringView(newValue).mid(i).startsWith(m_decimalSeparator)) {
            kept += m_decimalSeparator;
            i += m_decimalSeparator.size();
        } else {
            const QChar c = newValue[i++];
            if (c >= u'0' && c <= u'9')
                kept += c;
        }
    }
    if (kept.isEmpty())
        return {};
    const qsizetype at = kept.indexOf(m_decimalSeparator);
    QString whole = at < 0 ? kept : kept.left(at);
    QString fraction;
    if (at >= 0) {
        // Later separators are not digits: only the digits after the first one count.
        for (const QChar c : QStringView(kept).mid(at + m_decimalSeparator.size())) {
            if (c >= u'0' && c <= u'9')
                fraction += c;
        }
        if (m_maxFractionDigits >= 0 && fraction.size() > m_maxFractionDigits)
            fraction.truncate(m_maxFractionDigits);
    }
    qsizetype zeros = 0;
    while (zeros + 1 < whole.size() && whole[zeros] == u'0')
        ++zeros;
    whole.remove(0, zeros);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString text = groupDigits(whole, m_groupSeparator);
    if (!fraction.isEmpty() || (at >= 0 && m_maxFractionDigits != 0))
        text += m_decimalSeparator + fraction;
    return {text, int(text.size())};
}

QMetaObject::Connection LocalizedNumberInputFormatter::attachTo(QLineEdit* field) const {
    return QObject::connect(field, &QLineEdit::textEdited, field, [formatter = *this, field](const QString& text) {
        const Edit edit = formatter.formatEditUpdate(QString(), text);
        if (edit.text != text)
            field->setText(edit.text);
        field->setCursorPosition(edit.caret);
    });
}

std::optional<double> LocalizedNumberInputFormatter::parseLocalized(const QString& text,
                                                                    const QString& decimalSeparator,
                                                                    const QString& groupSeparator) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QString normal = text;
    if (!groupSeparator.isEmpty())
        normal.remove(groupSeparator);
    if (!decimalSeparator.isEmpty())
        normal.replace(decimalSeparator, QStringLiteral("."));
    return toolkit::numbers::read(normal);
}

std::optional<double> LocalizedNumberInputFormatter::parse(const QString& text) const {
    return parseLocalized(text, m_decimalSeparator, m_groupSeparator);
}

}  // namespace kavsar
