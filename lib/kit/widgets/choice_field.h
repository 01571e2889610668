#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QComboBox>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar {

// The look of ChoiceField, apart from the value type: a label over a drop-down list that
// shows its placeholder while nothing is chosen.
class ChoiceFieldBase : public QWidget {
    Q_OBJECT

public:
    QComboBox* comboBox() const { return m_combo; }
    // New texts for the label (when the field has one) and the placeholder, as after a
    // language change.
    void setTexts(const QString& label, const QString& placeholder);

protected:
    ChoiceFieldBase(const QString& label, const QString& placeholder, QWidget* parent);

    // The user chose the entry at `index`.
    virtual void chosen(int index) = 0;

private:
    QLabel* m_title = nullptr;
    QComboBox* m_combo;
};

// A drop-down of values of type T that follows a state: show() puts the values and the
// current choice in place without telling anyone, and only a choice the user makes runs the
// change action. The current value is found among the entries by its key (an id), so a
// record read elsewhere with other details still shows as chosen.
template <typename T>
class ChoiceField : public ChoiceFieldBase {
public:
    using TextOf = std::function<QString(const T&)>;
    using KeyOf = std::function<QString(const T&)>;

    ChoiceField(const QString& label, const QString& placeholder, TextOf textOf, KeyOf keyOf,
                std::function<void(const T&)> onChosen, QWidget* parent = nullptr)
        : ChoiceFieldBase(label, placeholder, parent),
          m_textOf(std::move(textOf)),
          m_keyOf(std::move(keyOf)),
          m_onChosen(std::move(onChosen)) {}

    void show(const QList<T>& values, const std::optional<T>& current) {
        const QSignalBlocker quiet(comboBox());
        if (values != m_values) {
            m_values = values;
            comboBox()->clear();
            for (const T& value : m_values)
                comboBox()->addItem(m_textOf(value));
        }
        int index = -1;
        for (int i = 0; current && i < m_values.size(); ++i) {
            if (m_keyOf(m_values[i]) == m_keyOf(*current)) {
                index = i;
                break;
            }
        }
        comboBox()->setCurrentIndex(index);
    }

protected:
    void chosen(int index) override {
        if (m_onChosen && index >= 0 && index < m_values.size())
            m_onChosen(m_values[index]);
    }

private:
    TextOf m_textOf;
    KeyOf m_keyOf;
    std::function<void(const T&)> m_onChosen;
    QList<T> m_values;
};

}  // namespace kavsar
