#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

namespace kavsar::customers {

// A country of the phone field: its name, dialling code, the mask of the national number
// ("#" for each digit) and its flag.
struct CountryModel {
    QString name;
    QString dialCode;
    QString mask;
    QString flag;
};

// The field's countries; the first is the default.
const QList<CountryModel>& phoneCountries();

// The country of a stored number: "+77" is Kazakhstan, otherwise the first country whose
// code begins the number; none when no code matches.
std::optional<int> countryOfNumber(const QString& phoneNumber);

// The dialling code and the mask filled with `digits` up to the last digit given.
QString formatPhone(const CountryModel& country, const QString& digits);

// The phone of the customer form: a country choice and a box that takes only the national
// number's digits, shown in the country's mask. Every edit reports the dialling code
// followed by the digits typed.
class PhoneTextField : public QWidget {
    Q_OBJECT

public:
    PhoneTextField(QString label, std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    // Shows a stored number under its country when the box is still empty; reports nothing.
    void showStoredNumber(const QString& phoneNumber);
    void selectCountry(int index);

    QLineEdit* box() const { return m_box; }
    const CountryModel& selectedCountry() const { return phoneCountries().at(m_country); }
    const QString& digits() const { return m_digits; }

private:
    void onEdited(const QString& text);
    void showDigits();

    std::function<void(const QString&)> m_onChanged;
    QToolButton* m_countryButton;
    QLineEdit* m_box;
    int m_country = 0;
    QString m_digits;
};

}  // namespace kavsar::customers
