#pragma once

// The small pieces every learning page draws with: its notice bars, cards and buttons.

#include <QColor>
#include <QString>

#include <chrono>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace kavsar {
class Tr;
}

namespace kavsar::learning {

// A bar at the bottom of `context`'s window, only while `context` is on screen.
void showBar(QWidget* context, const QString& text, const QColor& color,
             std::chrono::milliseconds duration = std::chrono::seconds(3));

// A white rounded card.
QFrame* cardFrame(QWidget* parent, const QString& objectName);
// A button whose text is the translation of `key`, following language changes.
QPushButton* textButton(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName,
                        const QString& role = {}, const QString& icon = {});
// A label showing the translation of `key`.
QLabel* textLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName);

}  // namespace kavsar::learning
