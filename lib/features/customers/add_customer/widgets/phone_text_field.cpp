#include "features/customers/add_customer/widgets/phone_text_field.h"

#include "kit/widgets/flush_layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::customers {

namespace {

QString digitsOf(const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

int maskSlots(const QString& mask) {
    return int(mask.count(u'#'));
}

}  // namespace

const QList<CountryModel>& phoneCountries() {
    static const QList<CountryModel> countries{
        {QStringLiteral("Uzbekistan"), QStringLiteral("+998"), QStringLiteral(" (##) ###-##-##"), QStringLiteral("🇺🇿")},
        {QStringLiteral("Russia"), QStringLiteral("+7"), QStringLiteral(" (###) ###-##-##"), QStringLiteral("🇷🇺")},
        {QStringLiteral("Kazakhstan"), QStringLiteral("+7"), QStringLiteral(" (###) ###-##-##"), QStringLiteral("🇰🇿")},
        {QStringLiteral("Kyrgyzstan"), QStringLiteral("+996"), QStringLiteral(" (###) ###-###"), QStringLiteral("🇰🇬")},
        {QStringLiteral("Tajikistan"), QStringLiteral("+992"), QStringLiteral(" ## ### ####"), QStringLiteral("🇹🇯")},
    };
    return countries;
}

std::optional<int> countryOfNumber(const QString& phoneNumber) {
    if (phoneNumber.startsWith(QStringLiteral("+77")))
        return 2;
    const QList<CountryModel>& countries = phoneCountries();
    for (int i = 0; i < countries.size(); ++i) {
        if (phoneNumber.startsWith(countries.at(i).dialCode))
            return i;
    }
    return std::nullopt;
}

QString formatPhone(const CountryModel& country, const QString& digits) {
    QString text = country.dialCode;
    qsizetype next = 0;
    QString pending;
    for (QChar c : country.mask) {
        if (c != u'#') {
            pending += c;
            continue;
        }
        if (next >= digits.size())
            break;
        text += pending;
        pending.clear();
        text += digits.at(next++);
    }
    return text;
}

PhoneTextField::PhoneTextField(QString label, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)) {
    auto* column = flushColumn(this);
    column->addWidget(new QLabel(label, this));
    auto* row = new QHBoxLayout;
    m_countryButton = new QToolButton(this);
    m_countryButton->setObjectName(QStringLiteral("phoneCountryButton"));
    m_countryButton->setToolTip(label);
    m_countryButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_countryButton);
    menu->setMaximumWidth(250);
    const QList<CountryModel>& countries = phoneCountries();
    for (int i = 0; i < countries.size(); ++i) {
        const CountryModel& country = countries.at(i);
        QAction* action = menu->addAction(country.flag + u' ' + country.name + QStringLiteral(" (") +
                                          country.dialCode + u')');
        action->setObjectName(QStringLiteral("phoneCountry_") + country.name);
        connect(action, &QAction::triggered, this, [this, i] { selectCountry(i); });
    }
    m_countryButton->setMenu(menu);
    row->addWidget(m_countryButton);
    m_box = new QLineEdit(this);
    m_box->setObjectName(QStringLiteral("phoneField"));
    m_box->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    connect(m_box, &QLineEdit::textEdited, this, &PhoneTextField::onEdited);
    row->addWidget(m_box, 1);
    column->addLayout(row);
    selectCountry(0);
}

void PhoneTextField::selectCountry(int index) {
    m_country = index;
    const CountryModel& country = selectedCountry();
    m_countryButton->setText(QStringLiteral("☎ ") + country.flag + QStringLiteral(" ▾"));
    m_box->setPlaceholderText(country.dialCode + country.mask);
    m_digits.clear();
    m_box->clear();
}

void PhoneTextField::onEdited(const QString& text) {
    const CountryModel& country = selectedCountry();
    const QString typed = text.startsWith(country.dialCode) ? text.mid(country.dialCode.size()) : text;
    QString digits = digitsOf(typed).left(maskSlots(country.mask));
    // Deleting a character of the mask takes the digit before it.
    if (digits == m_digits && text.size() < formatPhone(country, m_digits).size())
        digits.chop(1);
    m_digits = digits;
    showDigits();
    if (m_onChanged)
        m_onChanged(country.dialCode + m_digits);
}

void PhoneTextField::showDigits() {
    const QString shown = m_digits.isEmpty() ? QString() : formatPhone(selectedCountry(), m_digits);
    if (m_box->text() != shown)
        m_box->setText(shown);
}

void PhoneTextField::showStoredNumber(const QString& phoneNumber) {
    if (phoneNumber.isEmpty() || !m_box->text().isEmpty())
        return;
    const std::optional<int> country = countryOfNumber(phoneNumber);
    if (!country)
        return;
    selectCountry(*country);
    QString rest = phoneNumber;
    rest.remove(rest.indexOf(selectedCountry().dialCode), selectedCountry().dialCode.size());
    m_digits = digitsOf(rest).left(maskSlots(selectedCountry().mask));
    showDigits();
}

}  // namespace kavsar::customers
