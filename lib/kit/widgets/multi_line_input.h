#pragma once

#include <QPlainTextEdit>

namespace kavsar {

// A text box that grows with its text from `minLines` to `maxLines` lines and scrolls beyond.
// Enter starts a new line; Ctrl+Enter is the desktop's submit and is reported as submitted().
class MultiLineInput : public QPlainTextEdit {
    Q_OBJECT

public:
    MultiLineInput(int minLines, int maxLines, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }

    // The lines the box is tall enough for now.
    int shownLines() const { return m_shownLines; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitLines();
    int heightFor(int lines) const;

    int m_minLines;
    int m_maxLines;
    int m_shownLines;
};

}  // namespace kavsar
