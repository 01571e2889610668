#include "kit/fields/phone_text_field.h"

#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar {

namespace {

QString digitsOf(QStringView text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

qsizetype commonPrefixLength(const QString& a, const QString& b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

}  // namespace

const QList<CountryModel>& countries() {
    static const QList<CountryModel> list = {
        {QStringLiteral("Uzbekistan"), QStringLiteral("+998"), QStringLiteral(" (##) ###-##-##"), QStringLiteral("🇺🇿")},
        {QStringLiteral("Russia"), QStringLiteral("+7"), QStringLiteral(" (###) ###-##-##"), QStringLiteral("🇷🇺")},
        {QStringLiteral("Kazakhstan"), QStringLiteral("+7"), QStringLiteral(" (###) ###-##-##"), QStringLiteral("🇰🇿")},
        {QStringLiteral("Kyrgyzstan"), QStringLiteral("+996"), QStringLiteral(" (###) ###-###"), QStringLiteral("🇰🇬")},
        {QStringLiteral("Tajikistan"), QStringLiteral("+992"), QStringLiteral(" ## ### ####"), QStringLiteral("🇹🇯")},
    };
    return list;
}

QString applyPhoneMask(const CountryModel& country, const QString& edited) {
    const qsizetype places = country.mask.count(u'#');
    // What survives of the dialling code at the front (a deletion inside it included) is
    // the mask's, not typed digits; the code is put back whole.
    QString typed = digitsOf(QStringView(edited).mid(commonPrefixLength(edited, country.code)));
    // A pasted number written with the code but without "+".
    const QString codeDigits = digitsOf(country.code);
    if (!edited.startsWith(u'+') && typed.size() > places && typed.startsWith(codeDigits))
        typed = typed.mid(codeDigits.size());
    if (typed.isEmpty())
        return {};

    QString result = country.code;
    qsizetype next = 0;
    for (const QChar c : country.mask) {
        if (next == typed.size() || next == places)
            break;
        if (c == u'#')
            result += typed[next++];
        else
            result += c;
    }
    return result;
}

PhoneTextField::PhoneTextField(const QString& label, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)), m_selectedCountry(countries().first()) {
    setObjectName(QStringLiteral("phoneTextField"));
    auto* column = flushColumn(this);

    auto* row = new QHBoxLayout;
    m_picker = new QToolButton(this);
    m_picker->setObjectName(QStringLiteral("phoneCountryPicker"));
    m_picker->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_picker);
    menu->setObjectName(QStringLiteral("phoneCountryMenu"));
    for (int i = 0; i < countries().size(); ++i) {
        const CountryModel& country = countries()[i];
        QAction* item =
            menu->addAction(country.flag + u' ' + country.name + QStringLiteral(" (") + country.code + u')');
        connect(item, &QAction::triggered, this, [this, i] { selectCountry(i); });
    }
    m_picker->setMenu(menu);
    row->addWidget(m_picker);

    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("phoneInput"));
    m_input->setPlaceholderText(label);
    m_input->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    connect(m_input, &QLineEdit::textEdited, this, &PhoneTextField::handleEdited);
    row->addWidget(m_input, 1);
    column->addLayout(row);

    m_error = plainLabel(QString(), this, QStringLiteral("phoneError"));
    m_error->setAlignment(Qt::AlignLeft);
    m_error->hide();
    column->addWidget(m_error);
    updatePicker();
}

QString PhoneTextField::text() const {
    return m_input->text();
}

void PhoneTextField::setText(const QString& text) {
    m_input->setText(text);
}

void PhoneTextField::setErrorText(const QString& errorText) {
    m_error->setText(errorText);
    m_error->setVisible(!errorText.isEmpty());
}

void PhoneTextField::selectCountry(int index) {
    if (index < 0 || index >= countries().size())
        return;
    m_selectedCountry = countries()[index];
    updatePicker();
    m_input->clear();  // not an edit: the owner hears of it at the next one
}

void PhoneTextField::updatePicker() {
    m_picker->setText(QStringLiteral("📞 ") + m_selectedCountry.flag + QStringLiteral(" ▾"));
    m_picker->setToolTip(m_selectedCountry.name);
}

void PhoneTextField::handleEdited(const QString& text) {
    const QString masked = applyPhoneMask(m_selectedCountry, text);
    if (masked != text)
        m_input->setText(masked);
    if (m_onChanged)
        m_onChanged(masked);
}

}  // namespace kavsar
