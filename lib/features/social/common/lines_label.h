#pragma once

// Plain text in at most a given number of lines, the last one cut with an ellipsis when the
// text goes on: card titles and subtitles, report rows. Its text() is the whole text.

#include <QString>
#include <QWidget>

namespace kavsar::social {

class LinesLabel : public QWidget {
public:
    LinesLabel(const QString& text, int maxLines, QWidget* parent);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    // The lines as drawn at the current width.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList linesAt(int width) const;

    QString m_text;
    int m_maxLines;
};

}  // namespace kavsar::social
