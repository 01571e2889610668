#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace kavsar {
class Tr;
}

namespace kavsar::settings {

class EditDaysService;

// The business's edit days: the number read from the server, and a button that opens a
// dialog to change it.
class EditDaysCard : public QWidget {
    Q_OBJECT

public:
    EditDaysCard(EditDaysService& service, Tr& tr, QWidget* parent = nullptr);

    bool reading() const { return m_reading; }
    std::optional<qint64> editDay() const { return m_editDay; }

    QCoro::Task<void> showEditDialog();

Q_SIGNALS:
    void editDayShown();

private:
    QCoro::Task<void> read();
    // Sends the typed days; what went wrong when the server did not take them.
    QCoro::Task<std::optional<QString>> updateEditDay(qint64 days);
    void render();

    EditDaysService& m_service;
    Tr& m_tr;
    bool m_reading = true;
    std::optional<qint64> m_editDay;
    QLabel* m_subtitle;
};

}  // namespace kavsar::settings
