#pragma once

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kavsar::expenses {

// The day as the expense screens send it: midnight in local time as ISO-8601 text without a
// zone ("2024-05-01T00:00:00.000").
QString dayToIsoText(const QDate& day);
// The day a stored date text names ("2024-05-01" or "2024-05-01T00:00:00.000"); an invalid
// date for any other text.
QDate dayOfText(const QString& text);

// A read-only date field: it shows the stored day as "dd.MM.yyyy", and a click opens a
// calendar from 1 January 2000 to 1 January 2100 that starts on the stored day (or today).
// Picking a day reports it as ISO text; dismissing the calendar reports nothing. With a
// clear button, an "x" beside the field reports that the date was cleared.
class OutlayDatePicker : public QWidget {
    Q_OBJECT

public:
    // The clear button's tool tip is in the interface language of `tr` and follows a change.
    OutlayDatePicker(const Tr& tr, const QString& placeholder, bool clearButton, QWidget* parent = nullptr);

    void setDate(const QString& stored);
    QLineEdit* field() const { return m_field; }

    // What a click on the field does.
    void openPicker();

Q_SIGNALS:
    void datePicked(const QString& isoText);
    void cleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> pick();

    QLineEdit* m_field;
    QString m_stored;
    bool m_picking = false;
};

}  // namespace kavsar::expenses
