#pragma once

#include <QObject>
#include <QString>

#include "core/storage/persistent_storage.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QLineEdit;

namespace kavsar {

// The four ways of writing numbers a user can choose from; the position is what is stored.
enum class NumberFormatOption { spaceDot2, dotComma2, commaDot2, space0 };

// "NumberFormatOption." and the value's name.
QString toString(NumberFormatOption option);

struct NumFormatConfig {
    QString groupSeparator;
    QString decimalSeparator;  // may be empty: no fraction is ever shown
    int fractionDigits = 2;

    bool operator==(const NumFormatConfig&) const = default;
};

NumFormatConfig configOf(NumberFormatOption option);
// How the option is shown to the user ("1 000 000.00").
QString labelOf(NumberFormatOption option);

// Writes numbers for display in one format, which its owner may replace at any time.
class AppNumberFormatter {
public:
    explicit AppNumberFormatter(NumFormatConfig config = configOf(NumberFormatOption::spaceDot2))
        : m_config(std::move(config)) {}

    const NumFormatConfig& config() const { return m_config; }
    void setConfig(NumFormatConfig config) { m_config = std::move(config); }

    // "-" for no value (and for a value that is not finite). `fractionDigits` overrides the
    // format's own count for this call.
    QString format(std::optional<double> value, std::optional<int> fractionDigits = std::nullopt) const;

private:
    NumFormatConfig m_config;
};

// The application-wide choice of number format, kept under "number_format_option" in the
// preferences store. Screens hold its one formatter, which follows the choice in place.
class NumberFormatStore : public QObject {
    Q_OBJECT

public:
    explicit NumberFormatStore(PersistentStorage preferences, QObject* parent = nullptr);

    NumberFormatOption option() const { return m_option; }
    const AppNumberFormatter& formatter() const { return m_formatter; }
    NumFormatConfig currentConfig() const { return configOf(m_option); }

    // Applies the stored choice; a missing or unknown one leaves spaceDot2 and tells nobody.
    QCoro::Task<void> load();
    // Applies at once, stores, and tells the listeners after the write. A write that fails
    // passes to the caller; the choice still applies until the program ends.
    QCoro::Task<void> setOption(NumberFormatOption option);

Q_SIGNALS:
    void changed();

private:
    void apply(NumberFormatOption option);

    PersistentStorage m_preferences;
    NumberFormatOption m_option = NumberFormatOption::spaceDot2;
    AppNumberFormatter m_formatter;
};

// Runs `apply` now and again after every change of the chosen format, for as long as `owner`
// lives: an open page writes its amounts anew in the format just chosen.
void followNumberFormat(QObject& owner, const NumberFormatStore& store, std::function<void()> apply);

// Keeps an amount field in the chosen format while the user types: only digits and one
// decimal separator survive, the whole part is grouped, the fraction cut to its limit.
class LocalizedNumberInputFormatter {
public:
    struct Edit {
        QString text;
        int caret = 0;
        bool operator==(const Edit&) const = default;
    };

    // `decimalSeparator` is never empty (callers pass "." for a format without one); a
    // negative `maxFractionDigits` sets no limit.
    LocalizedNumberInputFormatter(QString groupSeparator, QString decimalSeparator, int maxFractionDigits);
    // Built from a format, with "." for a format without a decimal separator.
    static LocalizedNumberInputFormatter forConfig(const NumFormatConfig& config, int maxFractionDigits);

    // The old value is not consulted; the caret always goes to the end.
    Edit formatEditUpdate(const QString& oldValue, const QString& newValue) const;

    // Reformats `field` on every edit the user makes, for as long as the field lives;
    // disconnect the answer to change the rule.
    QMetaObject::Connection attachTo(QLineEdit* field) const;

    const QString& groupSeparator() const { return m_groupSeparator; }
    const QString& decimalSeparator() const { return m_decimalSeparator; }

    // The number in text typed in such a field; none for blank text or text that holds no
    // number (never "nan", "inf" or a value beyond a double).
    static std::optional<double> parseLocalized(const QString& text, const QString& decimalSeparator,
                                                const QString& groupSeparator);
    // parseLocalized with this formatter's separators.
    std::optional<double> parse(const QString& text) const;

private:
    QString m_groupSeparator;
    QString m_decimalSeparator;
    int m_maxFractionDigits;
};

// The whole-part grouping both classes share: the separator before every group of three
// digits counted from the right, never in front.
QString groupDigits(const QString& digits, const QString& separator);

}  // namespace kavsar
