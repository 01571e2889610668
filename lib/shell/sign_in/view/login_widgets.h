#pragma once

#include <QLabel>
#include <QString>
#include "kit/widgets/app_dialog.h"

class QTimer;

namespace kavsar {
class Tr;
}

namespace kavsar {

// A line of plain text that reads as a link (underlined; its colour comes from the style sheet)
// and wraps instead of being cut; a left click on it is `clicked`. Not a rich-text link: that
// label would make a text document of its own on the way to the first frame.
class LinkText : public QLabel {
    Q_OBJECT

public:
    explicit LinkText(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The welcome line, typed out one character every 20 ms while it is shown. Every complete
// brand word of the part shown so far stands out, bold in the primary blue; the pieces between
// show small and faint.
class RichTypewriterText : public QLabel {
    Q_OBJECT

public:
    static constexpr const char* kBrandWord = "Velqora";

    RichTypewriterText(const QString& part1, const QString& part2, QWidget* parent = nullptr);

    const QString& fullText() const { return m_fullText; }
    // A new language's text, shown whole at once: the greeting has already been typed.
    void setParts(const QString& part1, const QString& part2);
    qsizetype shownCharacters() const { return m_shown; }
    // The markup of the first `count` characters of `text`; plain text escaped.
    static QString markupOf(const QString& text, qsizetype count);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void step();

    QString m_fullText;
    qsizetype m_shown = 0;
    QTimer* m_timer;
};

// The terms of use: the introduction, six points (point 6 before point 5), the privacy part
// and the consent note, in a box that scrolls, and one button that closes it.
class TermsDialog : public AppDialog {
    Q_OBJECT

public:
    // The translation keys of the points, in the order they are shown.
    static const QStringList& pointKeys();

    TermsDialog(const Tr& tr, QWidget* parent = nullptr);

    // Shows it above `context`; it goes when closed.
    static TermsDialog* showTermsDialog(const Tr& tr, QWidget* context);
};

}  // namespace kavsar
