#pragma once

// The small pieces the mission, vision and diagnostic pages draw with: their notices, cards,
// translated labels and buttons.

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>

namespace kavsar {
class Tr;
}

namespace kavsar::self_assessment {

// A red (failure) or green (success) bar for 3 s at the bottom of `context`'s window,
// shown only while `context` is on screen; `icon` stands before the text when given.
void showFailure(QWidget* context, const QString& text, const QString& icon = {});
void showSuccess(QWidget* context, const QString& text);

// A white rounded card.
QFrame* cardFrame(QWidget* parent, const QString& objectName);
// A label showing the translation of `key`, following language changes.
QLabel* keyLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName);

// A frameless scrolled view ("<objectName>") over `inner`, whose column keeps 16 units of margin
// and 12 between its items; the caller fills the column, then sets `inner` into `scroll`.
struct ScrolledColumn {
    QScrollArea* scroll;
    QWidget* inner;
    QVBoxLayout* column;
};
ScrolledColumn scrolledColumn(QWidget* parent, const QString& objectName);

// A page's own title is hidden where the page is pushed on a stack (the HR home), whose bar
// names the page and leads back; the page calls this as it is shown.
void showOwnTitleUnlessStacked(const QWidget& page, QWidget& title);

}  // namespace kavsar::self_assessment
