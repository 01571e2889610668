#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>

#include <functional>

namespace kavsar::leads {

// The frame the leads' reference lists are managed in: a heading, a spinner while a list is
// read again, an empty text or one row per entry, and "Yopish" with the list's add button.
class LidManagerDialog : public AppDialog {
    Q_OBJECT

public:
    LidManagerDialog(const char* titleKey, const char* subtitleKey, const char* emptyKey, const char* addKey,
                     const Tr& tr, QWidget* parent = nullptr);

    struct Row {
        QString name;
        QString subline;
        QString icon;
        QColor colour;
        // Extra buttons before edit and delete: (object name, icon, colour, tool tip key, action).
        struct Extra {
            QString objectName;
            QString icon;
            QColor colour;
            QString toolTip;
            std::function<void()> action;
        };
        QList<Extra> extras;
        std::function<void()> edit;
        std::function<void()> remove;
        // Drawn after the name, such as the status's chips.
        std::function<void(QWidget* row, class QHBoxLayout* after)> decorate;
    };

    // Draws the rows anew (an empty list shows the empty text).
    void setRows(const QList<Row>& rows);
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    QPushButton* addButton() const { return m_add; }
    const Tr& texts() const { return m_tr; }

private:
    const Tr& m_tr;
    QLabel* m_spinner;
    QLabel* m_empty;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    QPushButton* m_add;
    bool m_loading = false;
};

}  // namespace kavsar::leads
