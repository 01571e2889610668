#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QDialog>
#include <QString>

#include <functional>

class QApplication;
class QColor;

namespace kavsar {

class Tr;

// The frame of the application's dialogs: a white card with a title row (the title and a
// close button), the content below it; Escape closes it (reject), and when it is shown it is
// sized to its content and centred on the window it belongs to. Dialogs built on a plain
// QDialog get the sizing, centring and Escape from DialogFrame, which the application
// installs once.
class AppDialog : public QDialog {
    Q_OBJECT

public:
    explicit AppDialog(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // The title row's label, for a dialog whose title takes its own look.
    QLabel* titleLabel() const { return m_title; }
    // An icon before the title, for a dialog whose title stands next to one.
    void setTitleIcon(const QString& iconName, const QColor& color);
    // Draws the title row as a bar of `color` across the top, its title in white bold and its
    // close button in white, for a dialog whose look names a coloured heading.
    void setHeadingColor(const QColor& color);
    // The column under the title row that holds the dialog's content.
    QVBoxLayout* content() const { return m_content; }
    // While not closable (a wait, a request being sent) the title row has no close button
    // and Escape, the window's close and reject() leave the dialog open; only done() or
    // accept() from the code closes it.
    void setClosable(bool closable);
    bool isClosable() const { return m_closable; }
    void reject() override;

    // The close button's tool tip as the application's translators name it: the shell installs
    // one for the chosen language, and a change of it renames the button at once.
    static QString closeToolTip();

    struct Confirmation {
        QString title;
        QString message;
        QString confirmText;
        QString cancelText;
        bool destructive = false;
    };
    // Asks before an action that cannot be taken back; `onConfirm` runs only when the user
    // confirms, after the dialog has closed. The dialog is shown without blocking and deletes
    // itself; it is named "confirmDialog", its buttons "confirmDialogAccept" and
    // "confirmDialogCancel".
    static AppDialog* confirm(QWidget* context, const Confirmation& confirmation, std::function<void()> onConfirm);
    // The one question before signing out, wherever the sign-out button sits, in the language
    // `translate` gives the texts of translation keys in.
    static AppDialog* confirmSignOut(QWidget* context, const std::function<QString(const QString& key)>& translate,
                                     std::function<void()> signOut);
    static AppDialog* confirmSignOut(QWidget* context, const Tr& tr, std::function<void()> signOut);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_heading;
    QHBoxLayout* m_titleRow;
    QLabel* m_title;
    QToolButton* m_close;
    bool m_closable = true;
    QLabel* m_titleIcon = nullptr;
    QVBoxLayout* m_content;
};

// Places every dialog of the application as AppDialog does: on its first show it is grown to
// its content's size hint (never beyond the screen) and centred on its parent's window; when
// its content grows later (an error line appears) it grows with it; a window of the dialog
// type that is not a QDialog closes on Escape like one.
class DialogFrame : public QObject {
    Q_OBJECT

public:
    // Once per application; a second call changes nothing.
    static void install(QApplication& application);
    // Sizes `window` to its content and centres it on `window`'s parent window (or screen).
    static void place(QWidget& window);
    // Grows `window` to the height its content needs at its width (never beyond the screen).
    static void growToContent(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

}  // namespace kavsar
