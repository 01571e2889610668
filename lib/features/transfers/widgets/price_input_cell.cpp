#include "features/transfers/widgets/price_input_cell.h"
#include "kit/widgets/repolish.h"

#include "kit/widgets/translated_text.h"
#include "shell/cash_desk/service/typed_amount.h"

#include <QLocale>
#include <QStyle>

#include <cmath>

namespace kavsar::transfers {

PriceInputCell::PriceInputCell(const Tr& tr, double price, const NumFormatConfig& format,
                               std::function<void(double)> changed, QWidget* parent)
    : QLineEdit(startText(price), parent), m_format(format), m_changed(std::move(changed)) {
    setObjectName(QStringLiteral("priceInputCell"));
    bindPlaceholder(*this, tr, QStringLiteral("Narx"));
    bindToolTip(*this, tr, QStringLiteral("Narx"));
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(this, &QLineEdit::textEdited, this, &PriceInputCell::take);
}

QString PriceInputCell::startText(double price) {
    if (price == 0 || !std::isfinite(price))
        return QString();
    return QString::number(price, 'f', QLocale::FloatingPointShortest);
}

void PriceInputCell::take(const QString& text) {
    const std::optional<double> read = kavsar::readTypedNumber(m_format, text);
    // A price has no sign: a negative number is not one.
    const bool usable = read && *read >= 0;
    setProperty("invalid", !usable && !text.trimmed().isEmpty());
    repolish(*this);
    if (usable)
        m_changed(*read);
}

}  // namespace kavsar::transfers
