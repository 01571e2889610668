#pragma once

// The price input of a product without variants: the amount in the user's number format, a
// "Dollar" check box, the profit against the cost, entries written as a percentage of the
// cost ("25%"), and under the input why its text cannot be saved.

#include "core/formats/number_format.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kavsar {
class Tr;
}

namespace kavsar::product_editor {

class SmartPriceField : public QWidget {
    Q_OBJECT

public:
    // `labelKey` and `placeholderKey` are translation keys. `onChanged` receives the amount a
    // text stands for: 0 for blank text, none for text that holds no number.
    SmartPriceField(const QString& labelKey, const QString& placeholderKey, bool isCostField, NumFormatConfig format,
                    const Tr& tr, std::function<void(std::optional<double>)> onChanged,
                    std::function<void(bool)> onCurrencyChanged, QWidget* parent = nullptr);

    // The amount in the field's own currency; while the input has the focus the text stays
    // as typed.
    void setValue(double value, bool isDollar, double basePrice);

    QLineEdit* input() const { return m_input; }
    QCheckBox* dollarBox() const { return m_dollar; }
    QLabel* profitLine() const { return m_profit; }

    // What the input shows for `value`: empty for 0, dollars with two decimals, som whole.
    static QString displayText(double value, bool isDollar, const NumFormatConfig& format);
    // The amount plain text stands for in the format; none for text that holds no number
    // (blank text among it) or an amount beyond a double.
    static std::optional<double> readAmount(const QString& text, const NumFormatConfig& format);
    // The amount a text stands for: plain, or with "%" the cost plus that share; none for an
    // amount beyond a double.
    static std::optional<double> parseLocal(const QString& text, bool isCostField, double basePrice,
                                            const NumFormatConfig& format);

private:
    void syncTextWithValue();
    bool textHolds(double value) const;
    void onEdited(const QString& text);
    void showProfit();
    void judgeText(const QString& text);
    void showRefusal();
    // The input holds text, but no number.
    bool unreadable() const;

    bool m_isCostField;
    NumFormatConfig m_format;
    const Tr& m_tr;
    std::function<void(std::optional<double>)> m_onChanged;
    std::function<void(bool)> m_onCurrencyChanged;
    double m_value = 0;
    bool m_isDollar = false;
    double m_basePrice = 0;
    bool m_shown = false;
    // The translation key of why the text cannot be saved; empty while it can.
    QString m_refusal;
    QCheckBox* m_dollar;
    QLineEdit* m_input;
    QLabel* m_profit;
    QLabel* m_error;
};

}  // namespace kavsar::product_editor
