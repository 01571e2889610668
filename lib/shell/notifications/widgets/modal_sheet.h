#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QPropertyAnimation;

namespace kavsar {

// A modal bottom sheet inside a window: a dimmed cover over the whole window takes every
// click (a click beside the sheet, or Escape, closes it) and the content sits at the
// bottom across the full width. Nothing waits for it: open() returns at once and
// `dismissed` tells when it has gone.
class ModalSheet : public QWidget {
    Q_OBJECT

public:
    // Takes `content` over. `heightFraction` is the sheet's share of the window height;
    // none gives the content its own height (at most the window's). A context outside any
    // window shows nothing: the content is deleted and the result is null.
    static ModalSheet* open(QWidget* context, QWidget* content, std::optional<double> heightFraction = std::nullopt);

    QWidget* content() const { return m_content; }
    // The content is at most `width` wide, centred; the full width when it is not set.
    void setMaximumContentWidth(int width);
    // The content rises from the window's bottom edge to its place over `duration` ms.
    void slideIn(int duration);
    // Closes the sheet and deletes it with its content (later, so a caller inside one of its
    // handlers is safe).
    void dismiss();

Q_SIGNALS:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ModalSheet(QWidget* window, QWidget* content, std::optional<double> heightFraction);
    void layoutContent();

    QPointer<QWidget> m_window;
    QWidget* m_content;
    std::optional<double> m_heightFraction;
    std::optional<int> m_maximumContentWidth;
    QPointer<QPropertyAnimation> m_slide;
    bool m_dismissed = false;
};

}  // namespace kavsar
