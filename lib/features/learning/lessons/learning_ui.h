#pragma once

// The small pieces every learning page draws with: its notice bars, cards and buttons.

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>

#include <chrono>
#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar::learning {

// A bar at the bottom of `context`'s window, only while `context` is on screen.
void showBar(QWidget* context, const QString& text, const QColor& color,
             std::chrono::milliseconds duration = std::chrono::seconds(3));

// A white rounded card.
QFrame* cardFrame(QWidget* parent, const QString& objectName);
// A label showing the translation of `key`.
QLabel* textLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName);
// A label showing the translation of `key` in the middle of the space it is given.
QLabel* centredText(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName);
// A list page's body, a loading ring named `loadingName` its first page; the page adds its empty
// view second and the list third, for showListBody to pick among.
QStackedWidget* listBodyStack(QWidget* page, const QString& loadingName);
// Shows `failureView` when there is one, else the ring while loading, else the empty view when
// there is nothing to list, else the list.
void showListBody(QStackedWidget& body, bool loading, bool empty, QWidget* failureView = nullptr);
// A form's error line under a field, hidden while it has no text.
QLabel* fieldError(QWidget* parent, const QString& objectName);
// Shows `text` in such a line, or hides the line when `text` is empty.
void setFieldError(QLabel& line, const QString& text);
// Adds `field` to `column` under the translation of `label`, and its error line under it; the
// label and the line share the field's parent and are named after it ("<name>Label",
// "<name>Error"). Returns the line.
QLabel* addFieldWithError(QVBoxLayout& column, const Tr& tr, const QString& label, QWidget& field);
// The column of cards a list page scrolls through in `scroll`, its cards `spacing` apart and held
// at its top by a closing stretch.
QVBoxLayout* cardColumn(QScrollArea& scroll, int spacing);
// Deletes the cards of such a column before it is filled again, its closing stretch kept.
void removeCards(QVBoxLayout& column);

// A card's three-dot menu of "Tahrirlash" and "O'chirish" ("<stem>Menu", "<stem>Edit",
// "<stem>Delete").
QToolButton* editDeleteMenu(const Tr& tr, QWidget* card, const QString& stem, std::function<void()> edit,
                            std::function<void()> remove);
// Asks "O'chirish" with `message`, answered "Ha" or "Yo'q"; `confirmed` runs on "Ha".
void confirmDeletion(QWidget* context, const Tr& tr, const QString& message, std::function<void()> confirmed);

}  // namespace kavsar::learning
