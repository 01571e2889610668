#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

namespace kavsar {
class Tr;
}

namespace kavsar {

// The referral programme's invitation: its text, a button that plays the tutorial video and
// one that opens the referral statistics ("/referral") on top of the current page.
class ReferralPromoCard : public QWidget {
    Q_OBJECT

public:
    static constexpr char kSummaryLocation[] = "/referral";

    ReferralPromoCard(const Tr& tr, const QString& videoLink, const QColor& palette, const QIcon& icon,
                      QWidget* parent = nullptr);

private:
    QString m_videoLink;
};

}  // namespace kavsar
