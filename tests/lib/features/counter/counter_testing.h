#pragma once

// What the tests of the counter's dialogs and parts share: finding their buttons, typing
// over a box's text, and the number format as test data.

#include "core/formats/number_format.h"

#include <QLineEdit>
#include <QMetaType>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(kavsar::NumberFormatOption)

namespace kavsar::testing {

inline QPushButton* button(QWidget* root, const char* name) {
    return root->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Replaces what the box holds, as a seller selecting it all and typing would.
inline void type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

}  // namespace kavsar::testing
