#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace kavsar {

// One sales channel of the profile: a blue gradient card with the status label, the
// channel's picture and its title; a click anywhere runs the tap action. Title and status
// come translated.
class SalesChannelCard : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 150;

    SalesChannelCard(const QString& title, const QString& imagePath, std::function<void()> onTap, const QString& status,
                     QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

}  // namespace kavsar
