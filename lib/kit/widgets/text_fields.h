#pragma once

#include "kit/widgets/input_filters.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar {

class FieldFrame;
class Tr;

// The quantity of a production run: a blue label, then a digits-only field with a
// manufacturing icon, a hint and a unit. Each edit runs the change action with the new text.
class CustomQuantityInput : public QWidget {
    Q_OBJECT

public:
    CustomQuantityInput(const Tr& tr, std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }

private:
    void retranslate();

    const Tr& m_tr;
    QLabel* m_label;
    QLineEdit* m_field;
    QLabel* m_unit;
    std::function<void(const QString&)> m_onChanged;
};

// A white rounded field for phone numbers with a prefix element in front (a country-code
// menu) and a blue border while focused. Each edit runs the change action with the new text.
class PhoneTextFieldWrapper : public QWidget {
    Q_OBJECT

public:
    PhoneTextFieldWrapper(const QString& label, QList<InputFilter> inputFilters,
                          std::function<void(const QString&)> onChanged, QWidget* prefix, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }

private:
    QLineEdit* m_field;
    std::function<void(const QString&)> m_onChanged;
};

// A white rounded text field with a prefix icon and a required-text check.
class MaterialTextFieldWrapper : public QWidget {
    Q_OBJECT

public:
    // `prefixIcon` names an icon of the compiled-in set.
    MaterialTextFieldWrapper(const QString& label, const QString& prefixIcon, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }

    // "Please enter " and the label for empty text (shown under the field, border red);
    // none, and the error cleared, for any other text, a blank included.
    std::optional<QString> validate();

private:
    QString m_label;
    FieldFrame* m_frame;
    QLineEdit* m_field;
    QLabel* m_error;
};

// The keyboard a field asks for; on the desktop it selects the input hints and whether Enter
// starts a new line.
enum class KeyboardType { text, multiline, number, phone, emailAddress, url };

// A soft white card around a labelled field with a hint; one line when `maxLines` is 1,
// otherwise a text area of `minLines` to `maxLines` lines. With `showCounter` and a length
// limit among the filters, "n / limit" stands under the field, marked when n exceeds it
// (a text set by the program may).
class IosTextField : public QWidget {
    Q_OBJECT

public:
    IosTextField(const QString& label, const QString& hint, int minLines, int maxLines,
                 std::optional<KeyboardType> keyboardType, QList<InputFilter> inputFilters, bool showCounter,
                 QWidget* parent = nullptr);

    // The length limit of the first filter that limits the length.
    static std::optional<int> _extractLimit(const QList<InputFilter>& inputFilters);

    QString text() const;
    // Sets the text as the program's, past the filters.
    void setText(const QString& text);
    KeyboardType keyboardType() const { return m_keyboardType; }
    // The one-line field, or null for a text area.
    QLineEdit* lineField() const { return m_line; }
    QPlainTextEdit* areaField() const { return m_area; }

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    void updateCounter();
    void areaEdited();

    QList<InputFilter> m_filters;
    std::optional<int> m_limit;
    KeyboardType m_keyboardType;
    QLineEdit* m_line = nullptr;
    InputFilterValidator* m_lineFilters = nullptr;
    QPlainTextEdit* m_area = nullptr;
    QString m_areaText;
    bool m_settingText = false;
    QLabel* m_counter = nullptr;
};

}  // namespace kavsar
