#include "shell/sign_in/audience/audience_dialogs.h"

#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"

#include "core/config/deployment_config.h"

#include "kit/style/dialog_result.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/translated_text.h"
#include "shell/update/url_opener.h"
#include "toolkit/json/json.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar {

namespace {

constexpr int kWindowInset = 16;

// A link's icon on a rounded tile shading from its start colour at the upper left to its end
// colour at the lower right: the link's own colours, painted.
class LinkCapsule : public QLabel {
public:
    LinkCapsule(const DemoLinkItem& link, QWidget* parent)
        : QLabel(parent), m_start(link.startColor), m_end(link.endColor) {
        setObjectName(QStringLiteral("demoLinkCapsule"));
        setTextFormat(Qt::PlainText);
        setText(link.icon);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLinearGradient shade(0, 0, 1, 1);
        shade.setCoordinateMode(QGradient::ObjectMode);
        shade.setColorAt(0, m_start);
        shade.setColorAt(1, m_end);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_start;
    QColor m_end;
};

// The room a dialog gets in `context`'s window: the window less the inset on every side.
QSize availableSize(QWidget* context) {
    const QWidget* window = context ? context->window() : nullptr;
    const QSize size = window ? window->size() : QSize(1024, 768);
    return {std::max(0, size.width() - 2 * kWindowInset), std::max(0, size.height() - 2 * kWindowInset)};
}

// One card of the demo-links dialog; a press opens its link.
class DemoLinkCard : public QFrame {
public:
    DemoLinkCard(const DemoLinkItem& link, const Tr& tr, UrlOpener& opener, QWidget* parent)
        : QFrame(parent), m_url(link.url), m_opener(opener) {
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        auto* capsule = new LinkCapsule(link, this);
        capsule->setAlignment(Qt::AlignCenter);
        capsule->setFixedSize(52, 52);
        row->addWidget(capsule);
        auto* texts = new QVBoxLayout;
        auto* titleLabel = plainLabel(QString(), this, QStringLiteral("demoLinkTitle"), LabelWrap::Words);
        bindText(*titleLabel, tr, link.title);
        texts->addWidget(titleLabel);
        auto* descriptionLabel = plainLabel(QString(), this, LabelWrap::Words);
        bindText(*descriptionLabel, tr, link.description);
        texts->addWidget(descriptionLabel);
        row->addLayout(texts, 1);
        row->addWidget(plainLabel(QStringLiteral("↗"), this, LabelWrap::Words));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            openWebLink(m_opener, m_url);  // a link that cannot be opened shows nothing
        QFrame::mouseReleaseEvent(event);
    }

private:
    QString m_url;
    UrlOpener& m_opener;
};

}  // namespace

DemoLinkTargets DemoLinkTargets::fromDeployment() {
    const DeploymentConfig& config = DeploymentConfig::current();
    return {
        .telegramBotCode = config.demoTelegramBotCode,
        .telegramChannelCode = config.demoTelegramChannelCode,
        .instagramPage = config.instagramPageLink,
        .instagramDirect = config.instagramDirectLink,
        .facebookPage = config.facebookPageLink,
        .facebookMessenger = config.facebookMessengerLink,
    };
}

QList<DemoLinkItem> demoLinks(const QUrl& apiBase, const DemoLinkTargets& targets) {
    QString base = apiBase.toString();
    if (!base.endsWith(u'/'))
        base += u'/';
    const QColor telegramStart = QColor::fromRgba(0xFF2AC9FF);
    const QColor telegramEnd = QColor::fromRgba(0xFF0088CC);
    const QColor instagramStart = QColor::fromRgba(0xFFFF416C);
    const QColor instagramEnd = QColor::fromRgba(0xFF833AB4);
    const QColor facebookStart = QColor::fromRgba(0xFF3B82F6);
    const QColor facebookEnd = QColor::fromRgba(0xFF1877F2);
    const QList<DemoLinkItem> all{
        {QStringLiteral("demo_links.telegram_bot.title"), QStringLiteral("demo_links.telegram_bot.desc"),
         QStringLiteral("🤖"), base + QStringLiteral("r/") + targets.telegramBotCode, telegramStart, telegramEnd},
        {QStringLiteral("demo_links.telegram_channel.title"), QStringLiteral("demo_links.telegram_channel.desc"),
         QStringLiteral("📢"), base + QStringLiteral("r/") + targets.telegramChannelCode, telegramStart, telegramEnd},
        {QStringLiteral("demo_links.instagram_page.title"), QStringLiteral("demo_links.instagram_page.desc"),
         QStringLiteral("📷"), targets.instagramPage, instagramStart, instagramEnd},
        {QStringLiteral("demo_links.instagram_dm.title"), QStringLiteral("demo_links.instagram_dm.desc"),
         QStringLiteral("💬"), targets.instagramDirect, instagramStart, instagramEnd},
        {QStringLiteral("demo_links.facebook_page.title"), QStringLiteral("demo_links.facebook_page.desc"),
         QStringLiteral("f"), targets.facebookPage, facebookStart, facebookEnd},
        {QStringLiteral("demo_links.facebook_messenger.title"), QStringLiteral("demo_links.facebook_messenger.desc"),
         QStringLiteral("🗨"), targets.facebookMessenger, facebookStart, facebookEnd},
    };
    // A link without a setting is not offered.
    QList<DemoLinkItem> offered;
    for (const DemoLinkItem& item : all) {
        if (!item.url.isEmpty() && item.url != base + QStringLiteral("r/"))
            offered.append(item);
    }
    return offered;
}

QList<VideoInfo> readAudiences(const QByteArray& translationFile) {
    try {
        const boost::json::value document = toolkit::json::parse(translationFile);
        if (!document.is_object())
            return {};
        const boost::json::value* section = document.get_object().if_contains("videos");
        if (!section || !section->is_object())
            return {};
        QList<VideoInfo> audiences;
        for (const auto& entry : section->get_object()) {
            if (!entry.value().is_object())
                continue;
            const toolkit::json::Reader reader(entry.value().get_object());
            VideoInfo info;
            info.key = toolkit::json::toQString(entry.key());
            info.title = reader.text("title", info.key);
            info.url = reader.text("url");
            if (const boost::json::value* notes = reader.find("notes"); notes && notes->is_array()) {
                for (const boost::json::value& note : notes->get_array())
                    info.notes.append(note.is_null() ? QString() : toolkit::json::anyAsText(note));
            }
            audiences.append(std::move(info));
        }
        return audiences;
    } catch (const std::exception&) {
        return {};
    }
}

QCoro::Task<void> showDemoLinksDialog(QWidget* context, QList<DemoLinkItem> links, const Tr& tr, UrlOpener& opener) {
    auto* dialog =
        new AppDialog(tr.text(QStringLiteral("Demo linklar (tez sinov)")), context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("demoLinksDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setTitleIcon(QStringLiteral("rocket_launch"), AppColors::primary);
    const QSize room = availableSize(context);
    dialog->resize(std::min(560, room.width()), std::min(640, room.height()));
    QVBoxLayout* layout = dialog->content();

    auto* divider = new QFrame(dialog);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    QScrollArea* scroll = framelessScroll(dialog);
    auto* list = new QWidget(scroll);
    auto* cards = paddedColumn(list, 14, 12);
    for (qsizetype i = 0; i < links.size(); ++i) {
        const DemoLinkItem& link = links[i];
        auto* card = new DemoLinkCard(link, tr, opener, list);
        card->setObjectName(QStringLiteral("demoLink%1").arg(i));
        cards->addWidget(card);
    }
    cards->addStretch();
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    auto* close = new QPushButton(tr.text(QStringLiteral("Yopish")), dialog);
    close->setObjectName(QStringLiteral("demoLinksClose"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addWidget(close);

    dialog->show();
    DialogResult closed{dialog};
    co_await closed;
}

DemoLinksButton::DemoLinksButton(QList<DemoLinkItem> links, const Tr& tr, UrlOpener& opener, const QString& label,
                                 QWidget* parent)
    : QPushButton(QStringLiteral("🚀 ") + label, parent), m_links(std::move(links)), m_tr(tr), m_opener(opener) {
    setObjectName(QStringLiteral("demoLinksButton"));
    connect(this, &QPushButton::clicked, this, [this] { showDemoLinksDialog(this, m_links, m_tr, m_opener); });
}

}  // namespace kavsar
