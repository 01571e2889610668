#pragma once

#include "kit/widgets/field_frame.h"

#include <QComboBox>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar {

// The look and the list of CustomDropdown, apart from the value type.
class CustomDropdownBase : public QWidget {
    Q_OBJECT

public:
    QComboBox* comboBox() const { return m_combo; }

protected:
    // `prefixIcon` names an icon of the compiled-in set, drawn in the primary blue.
    CustomDropdownBase(const QString& label, const QString& prefixIcon, QWidget* parent);

    // The user chose the entry at `index` (also when it was already the current one).
    virtual void entryChosen(int index) = 0;

private:
    QComboBox* m_combo;
};

// A labelled drop-down list of values of type T, each shown by its text (and icon). Choosing
// an entry runs the change action with its value. A current value that is not among the
// entries leaves the list without a choice.
template <typename T>
class CustomDropdown : public CustomDropdownBase {
public:
    struct Entry {
        T value;
        QString text;
        QIcon icon = {};
    };

    CustomDropdown(const QString& label, std::optional<T> value, QList<Entry> entries,
                   std::function<void(const T&)> onChanged, const QString& prefixIcon = {}, QWidget* parent = nullptr)
        : CustomDropdownBase(label, prefixIcon, parent),
          m_entries(std::move(entries)),
          m_onChanged(std::move(onChanged)) {
        int current = -1;
        for (int i = 0; i < m_entries.size(); ++i) {
            comboBox()->addItem(m_entries[i].icon, m_entries[i].text);
            if (value && current < 0 && m_entries[i].value == *value)
                current = i;
        }
        comboBox()->setCurrentIndex(current);
    }

protected:
    void entryChosen(int index) override {
        if (m_onChanged && index >= 0 && index < m_entries.size())
            m_onChanged(m_entries[index].value);
    }

private:
    QList<Entry> m_entries;
    std::function<void(const T&)> m_onChanged;
};

}  // namespace kavsar
