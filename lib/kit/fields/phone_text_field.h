#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace kavsar {

// A country of the phone field: its dialling code ("+998") and the mask of the rest of the
// number, where "#" is one digit and every other character is shown as it is.
struct CountryModel {
    QString name;
    QString code;
    QString mask;
    QString flag;

    bool operator==(const CountryModel&) const = default;
};

// The countries offered, in order; the first is the default.
const QList<CountryModel>& countries();

// The text of an edit fitted to `country`'s mask: the digits typed after the dialling code
// fill the "#" places in turn (non-digits and digits past the last place are dropped), and
// the mask's other characters are put in up to the last filled place. No digit gives the
// empty text.
QString applyPhoneMask(const CountryModel& country, const QString& edited);

// A phone input line with a country picker in front: the picked country's mask shapes what
// is typed. Every edit by the user reports the whole text (code and punctuation included);
// the field neither checks completeness nor reports the country.
class PhoneTextField : public QWidget {
    Q_OBJECT

public:
    PhoneTextField(const QString& label, std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    // The owner's text; set from outside it is shown unchanged until the next edit.
    QString text() const;
    void setText(const QString& text);
    // An empty text hides the error line.
    void setErrorText(const QString& errorText);

    const CountryModel& selectedCountry() const { return m_selectedCountry; }
    // Picking a country, the selected one too, empties the field without a report.
    void selectCountry(int index);

    QLineEdit* input() const { return m_input; }

private:
    void updatePicker();
    void handleEdited(const QString& text);

    std::function<void(const QString&)> m_onChanged;
    CountryModel m_selectedCountry;
    QToolButton* m_picker = nullptr;
    QLineEdit* m_input = nullptr;
    QLabel* m_error = nullptr;
};

}  // namespace kavsar
