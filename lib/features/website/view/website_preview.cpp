#include "features/website/view/website_preview.h"

#include "core/translation/tr.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QEasingCurve>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::website {

namespace {

constexpr std::chrono::milliseconds kSlideAnimation{550};
constexpr int kSwipeDistance = 40;

QString rgba(const QColor& color) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

// The ground of a hero slide or section in the site's own theme colours, which the site keeps.
QString themeGround(const QString& objectName, const QColor& left, const QColor& right) {
    return QStringLiteral("QFrame#%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); }")
        .arg(objectName, rgba(left), rgba(right));
}

// A label of the site's own text (plain, never markup) in the given look.
QLabel* siteLabel(const QString& text, int pixelSize, const QColor& color, bool bold, QWidget* parent,
                  double letterSpacing = 0) {
    auto* label = plainLabel(QString(), parent, LabelWrap::Words);
    label->setText(text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    if (letterSpacing > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    label->setFont(font);
    // The sketch's inks follow the site's look, some faded over its theme: the label's own palette.
    QPalette ink = label->palette();
    ink.setColor(QPalette::WindowText, color);
    label->setPalette(ink);
    return label;
}

QColor faded(QColor color, double opacity) {
    color.setAlphaF(opacity);
    return color;
}

// A button of the sketch: it looks like the site's and does nothing.
QPushButton* sketchButton(const Tr& tr, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("websiteSketchButton"));
    button->setFocusPolicy(Qt::NoFocus);
    bindText(*button, tr, QStringLiteral("Batafsil"));
    return button;
}

}  // namespace

_WebsiteSliderPreview::_WebsiteSliderPreview(const Tr& tr, const boost::json::object& config, QColor primary,
                                             QColor secondary, QWidget* parent)
    : QWidget(parent), _slides(slidesOf(config)) {
    setObjectName(QStringLiteral("websiteSlider"));
    setFixedHeight(kHeight);
    auto* column = flushColumn(this);
    m_pager = new QScrollArea(this);
    m_pager->setObjectName(QStringLiteral("websiteSliderPager"));
    m_pager->setFrameShape(QFrame::NoFrame);
    m_pager->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pager->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strip = new QWidget(m_pager);
    auto* row = flushRow(strip, 0);
    for (const boost::json::object& slide : std::as_const(_slides)) {
        auto* page = new QFrame(strip);
        page->setObjectName(QStringLiteral("websiteSlide"));
        page->setStyleSheet(themeGround(page->objectName(), secondary, primary));
        auto* content = insetColumn(page, 28, 0);
        content->addStretch();
        content->addWidget(siteLabel(QStringLiteral("HERO SLIDER"), 11, faded(Qt::white, 0.7), false, page, 1.2));
        const QString title = slide.contains("title") && !slide.at("title").is_null()
                                  ? recordText(slide, "title")
                                  : tr.text(QStringLiteral("Zamonaviy yechimlar"));
        auto* titleLabel = siteLabel(title, 30, Qt::white, true, page);
        titleLabel->setObjectName(QStringLiteral("websiteSlideTitle"));
        content->addWidget(titleLabel);
        content->addWidget(siteLabel(recordText(slide, "subtitle"), 16, faded(Qt::white, 0.7), false, page));
        content->addWidget(sketchButton(tr, page), 0, Qt::AlignLeft);
        content->addStretch();
        row->addWidget(page);
        m_pages.append(page);
        page->installEventFilter(this);
    }
    m_pager->setWidget(strip);
    column->addWidget(m_pager);
    m_animation = new QPropertyAnimation(m_pager->horizontalScrollBar(), "value", this);
    m_animation->setDuration(static_cast<int>(kSlideAnimation.count()));
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    m_timer.setInterval(kAdvanceEvery);
    connect(&m_timer, &QTimer::timeout, this, &_WebsiteSliderPreview::advance);
    m_timer.start();
}

void _WebsiteSliderPreview::advance() {
    if (!isVisible() || _slides.size() < 2)
        return;
    moveTo((m_position + 1) % static_cast<int>(_slides.size()), true);
}

void _WebsiteSliderPreview::moveTo(int position, bool animated) {
    m_position = position;
    const int target = position * m_pager->viewport()->width();
    m_animation->stop();
    if (!animated) {
        m_pager->horizontalScrollBar()->setValue(target);
        return;
    }
    m_animation->setStartValue(m_pager->horizontalScrollBar()->value());
    m_animation->setEndValue(target);
    m_animation->start();
}

void _WebsiteSliderPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize page(m_pager->viewport()->width(), kHeight);
    for (QWidget* slide : std::as_const(m_pages))
        slide->setFixedSize(page);
    m_pager->widget()->setFixedSize(page.width() * static_cast<int>(m_pages.size()), kHeight);
    moveTo(m_position, false);
}

bool _WebsiteSliderPreview::eventFilter(QObject* watched, QEvent* event) {
    // A swipe with the mouse: far enough to the left or right moves one slide.
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressX = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().x();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const int moved = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().x() - m_pressX;
        const int last = static_cast<int>(_slides.size()) - 1;
        if (moved <= -kSwipeDistance && m_position < last)
            moveTo(m_position + 1, true);
        else if (moved >= kSwipeDistance && m_position > 0)
            moveTo(m_position - 1, true);
    }
    return QWidget::eventFilter(watched, event);
}

WebsitePreview::WebsitePreview(const Tr& tr, OpenExternal openExternal, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_openExternal(std::move(openExternal)) {
    setObjectName(QStringLiteral("websitePreview"));
    flushColumn(this);
}

void WebsitePreview::present(const std::optional<WebsiteRecord>& website,
                             const std::optional<WebsiteRecord>& artifact) {
    const std::optional<HtmlCode> code = htmlCodeOf(artifact);
    if (code && m_html && m_html->identity() == previewIdentity(*code))
        return;
    delete m_html;
    m_html = nullptr;
    delete m_native;
    m_native = nullptr;
    if (code) {
        m_html = _WebsiteHtmlPreview::make(*code, m_openExternal, this);
        if (m_html)
            layout()->addWidget(m_html);
        return;
    }
    m_native = nativeFrame(website);
    layout()->addWidget(m_native);
}

QWidget* WebsitePreview::nativeFrame(const std::optional<WebsiteRecord>& website) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("websiteNativePreview"));
    auto* outer = paddedColumn(frame, 12);
    auto* scroll = framelessScroll(frame);
    scroll->setObjectName(QStringLiteral("websiteNativeScroll"));
    auto* canvas = new QWidget(scroll);
    canvas->setObjectName(QStringLiteral("websiteNativeCanvas"));
    auto* column = flushColumn(canvas, 0);

    auto* bar = new QFrame(canvas);
    bar->setObjectName(QStringLiteral("websiteMenuBar"));
    bar->setFixedHeight(54);
    auto* barRow = insetRow(bar, 20, 0);
    auto* name = siteLabel(website ? recordText(*website, "name") : QString(), 15, QColor(0x17, 0x20, 0x33), true, bar);
    name->setObjectName(QStringLiteral("websiteMenuName"));
    name->setWordWrap(false);
    barRow->addWidget(name, 1);
    for (const char* word : {"website.home", "Xizmatlar", "Aloqa"}) {
        auto* item = siteLabel(QString(), 12, QColor(0x17, 0x20, 0x33), false, bar);
        item->setWordWrap(false);
        bindText(*item, m_tr, QString::fromUtf8(word));
        barRow->addWidget(item);
    }
    column->addWidget(bar);

    const SiteDescription description = siteDescriptionOf(website);
    for (const boost::json::object& section : description.sections)
        column->addWidget(_visualSection(section, description.theme, canvas));
    if (description.sections.isEmpty()) {
        auto* hint = siteLabel(QString(), 14, QColor(0x5B, 0x67, 0x7A), false, canvas);
        hint->setObjectName(QStringLiteral("websitePreviewHint"));
        hint->setAlignment(Qt::AlignCenter);
        hint->setContentsMargins(24, 48, 24, 48);
        bindText(*hint, m_tr, QStringLiteral("AI chatda sayt talabini yozing — preview shu yerda paydo bo‘ladi."));
        column->addWidget(hint);
    }
    column->addStretch();
    scroll->setWidget(canvas);
    outer->addWidget(scroll);
    return frame;
}

QWidget* WebsitePreview::_visualSection(const boost::json::object& section, const boost::json::object& theme,
                                        QWidget* parent) {
    const SectionLook look = sectionLookOf(section, theme);
    if (look.slider)
        return new _WebsiteSliderPreview(m_tr, look.config, look.primary, look.secondary, parent);
    auto* block = new QFrame(parent);
    block->setObjectName(QStringLiteral("websiteSection"));
    block->setProperty("sectionType", look.type);
    if (look.hero)
        block->setStyleSheet(themeGround(block->objectName(), look.secondary, look.primary));
    auto* content = new QVBoxLayout(block);
    const int vertical = look.hero ? 54 : 32;
    content->setContentsMargins(28, vertical, 28, vertical);
    content->setSpacing(8);
    auto* caption =
        siteLabel(look.caption, 11, look.hero ? faded(Qt::white, 0.7) : QColor(0x8A, 0x94, 0xA6), false, block, 1.2);
    caption->setObjectName(QStringLiteral("websiteSectionCaption"));
    content->addWidget(caption);
    auto* title = siteLabel(look.title, look.hero ? 30 : 22, look.hero ? QColor(Qt::white) : QColor(0x17, 0x20, 0x33),
                            true, block);
    title->setObjectName(QStringLiteral("websiteSectionTitle"));
    content->addWidget(title);
    if (!look.subtitle.isEmpty()) {
        auto* subtitle =
            siteLabel(look.subtitle, 16, look.hero ? faded(Qt::white, 0.7) : faded(Qt::black, 0.54), false, block);
        subtitle->setObjectName(QStringLiteral("websiteSectionSubtitle"));
        content->addWidget(subtitle);
    }
    if (look.hero)
        content->addWidget(sketchButton(m_tr, block), 0, Qt::AlignLeft);
    if (look.catalog) {
        auto* tiles = new QWidget(block);
        auto* grid = insetRow(tiles, QMargins(0, 8, 0, 0), 12);
        for (int number = 1; number <= 3; ++number) {
            auto* tile = new QLabel(tiles);
            tile->setObjectName(QStringLiteral("websiteProductTile"));
            tile->setFixedSize(130, 90);
            tile->setAlignment(Qt::AlignCenter);
            followLanguage(*tile, m_tr, [tile, number, this] {
                tile->setText(m_tr.text(QStringLiteral("Mahsulot ")) + QString::number(number));
            });
            grid->addWidget(tile);
        }
        grid->addStretch();
        content->addWidget(tiles);
    }
    return block;
}

}  // namespace kavsar::website
