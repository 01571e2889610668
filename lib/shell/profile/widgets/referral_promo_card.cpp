#include "shell/profile/widgets/referral_promo_card.h"

#include "core/translation/tr.h"
#include "kit/widgets/youtube_dialog_button.h"
#include "shell/profile/widgets/nearest_router.h"
#include "toolkit/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar {

ReferralPromoCard::ReferralPromoCard(const Tr& tr, const QString& videoLink, const QColor& palette, const QIcon& icon,
                                     QWidget* parent)
    : QWidget(parent), m_videoLink(videoLink) {
    setObjectName(QStringLiteral("referralPromoCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#referralPromoCard { background: %1; border-radius: 12px; }"
                                 "#referralPromoCard QLabel { color: white; font-size: 13pt; }"
                                 "#referralPromoCard QPushButton { background: white; color: %1; border-radius: 8px;"
                                 " padding: 8px 12px; font-weight: 600; }")
                      .arg(palette.name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* top = new QHBoxLayout;
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon.pixmap(32, 32));
    top->addWidget(iconLabel, 0, Qt::AlignTop);
    auto* text = new QLabel(tr.text(QStringLiteral("referral.promo_text")), this);
    text->setObjectName(QStringLiteral("referralPromoText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    top->addWidget(text, 1);
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    auto* about = new QPushButton(tr.text(QStringLiteral("referral.about_button")), this);
    about->setObjectName(QStringLiteral("referralAboutButton"));
    connect(about, &QPushButton::clicked, this, [this] { YouTubeDialogButton::showYouTubeDialog(this, m_videoLink); });
    auto* start = new QPushButton(tr.text(QStringLiteral("referral.start_button")), this);
    start->setObjectName(QStringLiteral("referralStartButton"));
    connect(start, &QPushButton::clicked, this, [this] {
        if (toolkit::router::Router* router = nearestRouter(this))
            router->push(QString::fromLatin1(kSummaryLocation));
    });
    buttons->addWidget(about);
    buttons->addWidget(start);
    layout->addLayout(buttons);
}

}  // namespace kavsar
