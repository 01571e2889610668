#pragma once

#include <QLayout>
#include <QList>

namespace kavsar::assistant {

// Lays its widgets out left to right and starts a new row where the width ends: the buttons
// under a message, which wrap on a narrow bubble.
class FlowRow : public QLayout {
public:
    FlowRow(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);
    ~FlowRow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_horizontal;
    int m_vertical;
};

}  // namespace kavsar::assistant
