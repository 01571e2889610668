#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kavsar {

class AppDialog;
class Tr;

// The translation keys of the question asked before something is deleted.
struct DeletionQuestion {
    QString titleKey;
    QString messageKey;
    QString confirmKey;
    QString cancelKey;
};

// Asks `question` in `tr`'s language, its confirm button marked as destructive, and runs
// `remove` once the user confirms, only while `page` still stands: the question outlives a page
// closed under it, as it belongs to the page's window.
void askBeforeDeleting(QWidget& page, const Tr& tr, const DeletionQuestion& question, std::function<void()> remove);

// The same question with its title and message given translated and the red "O‘chirish" and
// "Bekor qilish" in the interface language. `onConfirm` runs only on "O‘chirish", after the
// dialog has closed.
AppDialog* confirmDeletion(QWidget* context, const Tr& tr, const QString& title, const QString& message,
                           std::function<void()> onConfirm);

}  // namespace kavsar
