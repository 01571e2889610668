#include "features/recruiting/card/recruiting_application_card.h"

#include "core/translation/tr.h"
#include "features/assistant/common/address_launch.h"
#include "kit/images/image_source.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/elided_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/channels/channel_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoroTask>

namespace kavsar::recruiting {

namespace {

Q_LOGGING_CATEGORY(lcRecruitingCard, "kavsar.recruiting.card")

}  // namespace

CandidateAvatar::CandidateAvatar(const QString& initial, QWidget* parent) : QWidget(parent), m_initial(initial) {
    setObjectName(QStringLiteral("candidateAvatar"));
    setFixedSize(70, 70);
}

void CandidateAvatar::showLoading() {
    m_loading = true;
    update();
}

void CandidateAvatar::showPhoto(const QImage& photo) {
    m_loading = false;
    m_photo = photo;
    update();
}

void CandidateAvatar::showInitial() {
    m_loading = false;
    m_photo = QImage();
    update();
}

void CandidateAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(1, 1, width() - 2, height() - 2);
    QLinearGradient ring(outer.topLeft(), outer.bottomRight());
    ring.setColorAt(0, QColor::fromRgba(0xFF2196F3));
    ring.setColorAt(1, QColor::fromRgba(0xFF7B1FA2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    painter.drawEllipse(outer);
    const QRectF inner = outer.adjusted(3, 3, -3, -3);
    QPainterPath circle;
    circle.addEllipse(inner);
    painter.setClipPath(circle);
    if (!m_photo.isNull()) {
        const QImage covered =
            m_photo.scaled(inner.size().toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QPointF at(inner.center().x() - covered.width() / 2.0, inner.center().y() - covered.height() / 2.0);
        painter.drawImage(at, covered);
        return;
    }
    painter.fillRect(inner, QColor::fromRgba(0xFFE0E0E0));
    if (m_loading) {
        painter.setPen(QPen(QColor::fromRgba(0xFF337AFF), 2));
        painter.drawArc(inner.center().x() - 8, inner.center().y() - 8, 16, 16, 0, 270 * 16);
        return;
    }
    QFont font = painter.font();
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(0xFF424242));
    painter.drawText(inner, Qt::AlignCenter, m_initial);
}

RecruitingApplicationCard::RecruitingApplicationCard(RecruitingServices services,
                                                     RecruitingApplicationDto application, std::function<void()> onEye,
                                                     QWidget* parent)
    : QWidget(parent), m_services(services), m_application(std::move(application)) {
    setObjectName(QStringLiteral("recruitingApplicationCard"));
    setAttribute(Qt::WA_StyledBackground);
    const Tr& tr = m_services.tr;
    auto* row = paddedRow(this, 10);
    auto* left = new QVBoxLayout;
    auto* avatar = new CandidateAvatar(candidateInitial(m_application.fullName), this);
    left->addWidget(avatar, 0, Qt::AlignHCenter);
    if (const std::optional<QString>& photoId = m_application.photoAttachmentId; photoId && !photoId->isEmpty()) {
        ImageSource& images = m_services.images;
        const QString id = *photoId;
        if (const std::optional<QImage> kept = images.cached(id)) {
            avatar->showPhoto(*kept);
        } else if (!ImageSource::downloadPath(id)) {
            qCInfo(lcRecruitingCard).noquote() << "IMAGE ERROR >>> no download address for" << id;
        } else {
            avatar->showLoading();
            connect(&images, &ImageSource::loaded, avatar, [avatar, id](const QString& loadedId, const QImage& image) {
                if (loadedId == id)
                    avatar->showPhoto(image);
            });
            connect(&images, &ImageSource::failed, avatar, [avatar, id](const QString& failedId) {
                if (failedId != id)
                    return;
                qCInfo(lcRecruitingCard).noquote() << "IMAGE ERROR >>> download failed:" << id;
                avatar->showInitial();
            });
            images.request(id);
        }
    }
    if (m_application.matchPercent)
        left->addWidget(matchChip(*m_application.matchPercent, this, QStringLiteral("cardMatchChip")), 0,
                        Qt::AlignHCenter);
    auto* eye = tippedToolButton(this, QStringLiteral("cardAnalysisButton"), QStringLiteral("visibility"),
                                 QColor::fromRgba(0xFF337AFF), 20, tr, QStringLiteral("AI tahlil"));
    connect(eye, &QToolButton::clicked, this, [onEye = std::move(onEye)] {
        if (onEye)
            onEye();
    });
    left->addWidget(eye, 0, Qt::AlignHCenter);
    left->addStretch(1);
    row->addLayout(left);

    auto* text = new QVBoxLayout;
    // A long name ends in an ellipsis at the column's edge instead of being cut mid-letter.
    auto* name = new ElidedLabel(m_application.fullName.value_or(QString()), this);
    name->setObjectName(QStringLiteral("cardFullName"));
    if (!m_application.fullName)
        followLanguage(*name, tr, [name, &tr] { name->setFullText(tr.text(QStringLiteral("Ism ko‘rsatilmagan"))); });
    name->setMinimumWidth(10);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text->addWidget(name);
    if (m_application.vacancyName)
        text->addWidget(plainLabel(*m_application.vacancyName, this, QStringLiteral("cardVacancy")));
    if (m_application.phoneNumber) {
        auto* phone = new QPushButton(this);
        phone->setObjectName(QStringLiteral("cardPhone"));
        AppStyle::setIcon(*phone, QStringLiteral("phone"), QColor::fromRgba(0xFF2E7D32), 16);
        phone->setText(*m_application.phoneNumber);
        phone->setCursor(Qt::PointingHandCursor);
        connect(phone, &QPushButton::clicked, this, [this] { dial(); });
        text->addWidget(phone, 0, Qt::AlignLeft);
    }
    if (const std::optional<QString> invite = m_application.inviteDateTimeText()) {
        QLabel* line = plainLabel(QString(), this, QStringLiteral("cardInvite"));
        const QString when = *invite;
        followLanguage(*line, tr, [line, &tr, when] { line->setText(tr.text(QStringLiteral("Suhbat: %1")).arg(when)); });
        text->addWidget(line);
    }
    if (const std::optional<QString> created = m_application.createdAtText()) {
        QLabel* line = plainLabel(*created, this, QStringLiteral("cardCreated"));
        text->addWidget(line, 0, Qt::AlignLeft);
    }
    text->addStretch(1);
    row->addLayout(text, 1);
}

void RecruitingApplicationCard::dial() {
    if (!m_application.phoneNumber)
        return;
    if (m_services.channels)
        assistant::launchWhenPossible(*m_services.channels, telephoneUrl(*m_application.phoneNumber));
}

}  // namespace kavsar::recruiting
