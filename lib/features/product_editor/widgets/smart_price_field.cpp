#include "features/product_editor/widgets/smart_price_field.h"
#include "kit/widgets/repolish.h"

#include "core/translation/tr.h"
#include "features/product_editor/bloc/edit_product_bloc.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/select_on_focus.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/number_reader.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::product_editor {

SmartPriceField::SmartPriceField(const QString& labelKey, const QString& placeholderKey, bool isCostField,
                                 NumFormatConfig format, const Tr& tr,
                                 std::function<void(std::optional<double>)> onChanged,
                                 std::function<void(bool)> onCurrencyChanged, QWidget* parent)
    : QWidget(parent),
      m_isCostField(isCostField),
      m_format(std::move(format)),
      m_tr(tr),
      m_onChanged(std::move(onChanged)),
      m_onCurrencyChanged(std::move(onCurrencyChanged)),
      m_dollar(new QCheckBox(this)),
      m_input(new QLineEdit(this)),
      m_profit(new QLabel(this)),
      m_error(new QLabel(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(this);
    caption->setTextFormat(Qt::PlainText);
    bindText(*caption, tr, labelKey);
    top->addWidget(caption, 1);
    top->addWidget(m_dollar);
    bindText(*m_dollar, tr, QStringLiteral("productForm.dollar"));
    column->addLayout(top);
    bindPlaceholder(*m_input, tr, placeholderKey);
    m_input->setMinimumHeight(60);
    m_input->setObjectName(QStringLiteral("smartPriceInput"));
    selectWholeTextOnFocus(*m_input);
    m_dollar->setObjectName(QStringLiteral("smartPriceDollar"));
    m_profit->setObjectName(QStringLiteral("smartPriceProfit"));
    m_profit->setTextFormat(Qt::PlainText);
    m_error->setObjectName(QStringLiteral("smartPriceError"));
    m_error->setTextFormat(Qt::PlainText);
    column->addWidget(m_input);
    column->addWidget(m_profit);
    column->addWidget(m_error);
    m_profit->hide();
    m_error->hide();
    connect(m_dollar, &QCheckBox::toggled, this, [this](bool on) {
        if (m_onCurrencyChanged)
            m_onCurrencyChanged(on);
    });
    connect(m_input, &QLineEdit::textChanged, this, &SmartPriceField::judgeText);
    connect(m_input, &QLineEdit::textEdited, this, &SmartPriceField::onEdited);
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        // Text that is no number stays for the user to mend: the form holds its save back
        // for it, and an emptied field would say nothing of why.
        if (!unreadable())
            syncTextWithValue();
        m_input->clearFocus();
    });
    followLanguage(*this, tr, [this] { showRefusal(); });
    setValue(0, false, 0);
}

std::optional<double> SmartPriceField::readAmount(const QString& text, const NumFormatConfig& format) {
    QString plain = text.trimmed();
    if (!format.groupSeparator.isEmpty())
        plain.remove(format.groupSeparator);
    if (!format.decimalSeparator.isEmpty())
        plain.replace(format.decimalSeparator, QStringLiteral("."));
    return toolkit::numbers::read(plain, {.decimalSeparator = u'.', .groupSeparator = {}, .exponent = false});
}

QString SmartPriceField::displayText(double value, bool isDollar, const NumFormatConfig& format) {
    if (value == 0)
        return {};
    return AppNumberFormatter(format).format(value, isDollar ? 2 : 0);
}

std::optional<double> SmartPriceField::parseLocal(const QString& text, bool isCostField, double basePrice,
                                                  const NumFormatConfig& format) {
    if (text.contains(u'%')) {
        if (isCostField || basePrice <= 0)
            return std::nullopt;
        QString share = text;
        share.remove(u'%');
        const std::optional<double> q = readAmount(share, format);
        if (!q)
            return std::nullopt;
        const double amount = basePrice * (1 + *q / 100);
        if (!std::isfinite(amount))
            return std::nullopt;
        return amount;
    }
    return readAmount(text, format);
}

void SmartPriceField::setValue(double value, bool isDollar, double basePrice) {
    const bool changed = !m_shown || value != m_value || isDollar != m_isDollar;
    m_value = value;
    m_isDollar = isDollar;
    m_basePrice = basePrice;
    {
        const QSignalBlocker quiet(m_dollar);
        m_dollar->setChecked(isDollar);
    }
    const QString unit = isDollar ? QStringLiteral("USD") : ShownUnits::som(m_tr);
    m_input->setProperty("suffix", unit);
    m_input->setToolTip(unit);
    if (changed && !m_input->hasFocus() && !unreadable() && !textHolds(value))
        syncTextWithValue();
    m_shown = true;
    showProfit();
}

bool SmartPriceField::textHolds(double value) const {
    // What the user typed stays while it still stands for the amount: a dollar amount typed
    // at a fractional rate comes back from som a hair off (1.15 as 1.1499997).
    const QString text = m_input->text();
    if (text.contains(u'%'))
        return false;
    const std::optional<double> typed = parseLocal(text, m_isCostField, m_basePrice, m_format);
    const double shown = typed.value_or(0.0);
    if (!typed && !text.trimmed().isEmpty())
        return false;
    return std::round(shown * 10000.0) == std::round(value * 10000.0);
}

void SmartPriceField::syncTextWithValue() {
    const QString text = displayText(m_value, m_isDollar, m_format);
    if (m_input->text() == text)
        return;
    m_input->setText(text);
    m_input->setCursorPosition(int(text.size()));
}

void SmartPriceField::onEdited(const QString& text) {
    if (!m_onChanged)
        return;
    // An emptied field is a price of 0, which the form asks for as missing; any other text is
    // sent as what it holds, so a text that holds no number can never be saved as 0.
    if (text.trimmed().isEmpty()) {
        m_onChanged(0.0);
        return;
    }
    m_onChanged(parseLocal(text, m_isCostField, m_basePrice, m_format));
}

bool SmartPriceField::unreadable() const {
    const QString text = m_input->text();
    return !text.trimmed().isEmpty() && !parseLocal(text, m_isCostField, m_basePrice, m_format);
}

// Judged when the text changes, with the cost of that moment: it says what was sent for it.
void SmartPriceField::judgeText(const QString& text) {
    const std::optional<double> amount = parseLocal(text, m_isCostField, m_basePrice, m_format);
    if (text.trimmed().isEmpty())
        m_refusal.clear();
    else if (!amount)
        m_refusal = refusalKey(PriceRefusal::notANumber);
    else if (*amount < 0)
        m_refusal = refusalKey(PriceRefusal::belowZero);
    else
        m_refusal.clear();
    showRefusal();
}

void SmartPriceField::showRefusal() {
    m_error->setVisible(!m_refusal.isEmpty());
    m_error->setText(m_refusal.isEmpty() ? QString() : m_tr.text(m_refusal));
}

void SmartPriceField::showProfit() {
    if (m_isCostField || m_basePrice <= 0 || m_value <= 0) {
        m_profit->hide();
        return;
    }
    const double p = (m_value - m_basePrice) / m_basePrice * 100;
    m_profit->setText(QString::number(p, 'f', 1) + m_tr.text(QStringLiteral("% foyda ")) +
                      (p > 0 ? QStringLiteral("📈") : QStringLiteral("📉")));
    m_profit->setProperty("loss", p < 0);
    repolish(*m_profit);
    m_profit->show();
}

}  // namespace kavsar::product_editor
