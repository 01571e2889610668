#pragma once

// What the tests of the expense screens do alike: the business's payment methods as the
// server lists them, picking an entry of a choice field, pasting into a field, and reading a
// cell of a table.

#include <QByteArray>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

namespace kavsar::testing {

inline const QByteArray kPaymethods =
    R"({"success":true,"object":[{"id":"pm-1","type":"Naqd"},{"id":"pm-2","type":"Plastik"}]})";

// Picks an entry of the field's list as the user would; the field only hears of it then.
inline void choose(QWidget* field, int index) {
    QComboBox* combo = field->findChild<QComboBox*>();
    QVERIFY(combo);
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

// Pastes `text` at the caret with the keyboard, as one edit of the field.
inline void paste(QLineEdit* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// A cell that is no label shows no text.
inline QString cellText(QWidget* cell) {
    auto* label = qobject_cast<QLabel*>(cell);
    return label ? label->text() : QString();
}

}  // namespace kavsar::testing
