#include "shell/management/view/menu_category_card.h"

#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "shell/menus/home_grid/menu_opener.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr int kRise = 50;
const QString kMissingPage = QStringLiteral("Sahifa mavjud emas");

// The rows and tiles take their colours from the menu's list: painted, not written in a sheet.
void paintRounded(QWidget& widget, const QColor& fill, int radius) {
    if (!fill.isValid())
        return;
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(widget.rect()), radius, radius);
}

// A row that reports a click, on a rounded fill of its own colour when it is given one.
class TapRow : public QFrame {
public:
    TapRow(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

    void setFill(const QColor& fill) {
        m_fill = fill;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        paintRounded(*this, m_fill, 12);
        QFrame::paintEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            // After the click: the tap may close what holds this row.
            QTimer::singleShot(0, this, [tap = m_onTap] { tap(); });
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
    QColor m_fill;
};

// An icon on a rounded tile of one colour.
class TileLabel : public QLabel {
public:
    TileLabel(const QColor& fill, QWidget* parent) : QLabel(parent), m_fill(fill) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        paintRounded(*this, m_fill, 12);
        QLabel::paintEvent(event);
    }

private:
    QColor m_fill;
};

constexpr int kCardPicture = 50;
constexpr int kCardIcon = 40;

// A picture the program does not have shows the "apps" icon a row without a picture shows,
// in the same box, so the row is not left with an empty gap and its title lines up.
QLabel* picture(const QString& imagePath, int size, const QColor& fallbackColor, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("rowPicture"));
    label->setProperty("imagePath", imagePath);
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap = menuPicture(imagePath);
    if (!pixmap.isNull()) {
        label->setPixmap(pixmap.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    } else {
        const int icon = size == kCardPicture ? kCardIcon : size;
        label->setPixmap(AppStyle::icon(QStringLiteral("apps"), fallbackColor, icon).pixmap(icon, icon));
    }
    return label;
}

// The icon `size` large in the middle of a `box` as wide as the pictures of the other rows.
QLabel* glyph(QLabel* label, const QString& name, const QColor& color, int size, int box = 0) {
    label->setObjectName(QStringLiteral("rowIcon"));
    label->setProperty("icon", name);
    label->setFixedSize(std::max(box, size), std::max(box, size));
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(AppStyle::icon(name, color, size).pixmap(size, size));
    return label;
}

// The white icon of a row without a picture sits on a tile of the row's own hue, deep enough
// to show it as the pictures show theirs; on the pale row colours alone it would vanish.
QLabel* iconTile(const QColor& rowColor, QWidget* parent) {
    const QColor tile = QColor::fromHsl(rowColor.hslHue() < 0 ? 220 : rowColor.hslHue(), 150, 85);
    QLabel* label = glyph(new TileLabel(tile, parent), QStringLiteral("apps"), Qt::white, kCardIcon, kCardPicture);
    label->setProperty("tile", tile);
    return label;
}

QLabel* title(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent, QStringLiteral("rowTitle"));
    return label;
}

}  // namespace

MenuCategoryCard::MenuCategoryCard(QList<MenuCategory> entries, QList<QColor> colors, MenuActionRunner runAction,
                                   QWidget* parent)
    : QWidget(parent), m_entries(std::move(entries)), m_colors(std::move(colors)), m_runAction(std::move(runAction)) {
    setObjectName(QStringLiteral("menuCategoryCard"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = paddedColumn(this, 12, 8);
    for (int i = 0; i < m_entries.size(); ++i) {
        const MenuCategory entry = m_entries.at(i);
        const QPointer<MenuCategoryCard> self(this);
        auto* holder = new QWidget(this);
        auto* holderLayout = flushColumn(holder);
        auto* row = new TapRow(
            [self, entry] {
                if (self) {
                    self->onTap(entry);
                }
            },
            holder);
        row->setObjectName(QStringLiteral("menuCardRow"));
        row->setProperty("index", i);
        const QColor background = m_colors.isEmpty() ? QColor(Qt::white) : m_colors.at(i % m_colors.size());
        row->setProperty("background", background);
        row->setFill(background);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->addWidget(entry.imagePath.isEmpty() ? iconTile(background, row)
                                                       : picture(entry.imagePath, kCardPicture, Qt::white, row));
        rowLayout->addWidget(title(entry.title, row), 1);
        auto* arrow = new QLabel(QStringLiteral("›"), row);
        arrow->setObjectName(QStringLiteral("menuCardArrow"));
        rowLayout->addWidget(arrow);
        holderLayout->addWidget(row);
        holder->setGraphicsEffect(new QGraphicsOpacityEffect(holder));
        layout->addWidget(holder);
        m_rows.append(holder);
    }
    setProgress(0);
}

void MenuCategoryCard::setProgress(qreal value) {
    const qreal opacity = std::clamp<qreal>(value, 0, 1);
    for (QWidget* holder : m_rows) {
        static_cast<QGraphicsOpacityEffect*>(holder->graphicsEffect())->setOpacity(opacity);
        holder->layout()->setContentsMargins(0, qRound((1 - opacity) * kRise), 0, 0);
    }
}

void MenuCategoryCard::onTap(const MenuCategory& entry) {
    if (!entry.subMenu.isEmpty()) {
        showSubMenu(entry.subMenu);
        return;
    }
    runOrSayMissing(entry);
}

void MenuCategoryCard::runOrSayMissing(const MenuCategory& entry) {
    if (!entry.hasOnTap()) {
        AppNotice::show(this, kMissingPage, kNoticeTime);
        return;
    }
    m_runAction(this, entry);
}

void MenuCategoryCard::showSubMenu(const QList<MenuCategory>& entries) {
    auto* panel = new SubMenuPanel(entries, window());
    panel->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<MenuCategoryCard> self(this);
    connect(panel, &SubMenuPanel::entryTapped, this, [self, panel, entries](int index) {
        panel->close();
        const MenuCategory entry = entries.at(index);
        if (!self) {
            return;
        }
        // Each level replaces the one before; closing it does not return to its parent.
        if (!entry.subMenu.isEmpty()) {
            self->showSubMenu(entry.subMenu);
            return;
        }
        self->runOrSayMissing(entry);
    });
    panel->show();
}

SubMenuPanel::SubMenuPanel(const QList<MenuCategory>& entries, QWidget* window)
    : QDialog(window, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("subMenuPanel"));
    auto* outer = flushColumn(this);
    QScrollArea* scroll = framelessScroll(this);
    auto* list = new QWidget(scroll);
    auto* layout = new QVBoxLayout(list);
    layout->setSpacing(6);
    for (int i = 0; i < entries.size(); ++i) {
        const MenuCategory& entry = entries.at(i);
        const QPointer<SubMenuPanel> self(this);
        auto* row = new TapRow(
            [self, i] {
                if (self) {
                    Q_EMIT self->entryTapped(i);
                }
            },
            list);
        row->setObjectName(QStringLiteral("subMenuRow"));
        row->setProperty("index", i);
        // The menu record carries no colours of its own: every row takes the defaults.
        const QColor background(0xE3, 0xF2, 0xFD);
        row->setProperty("background", background);
        auto* rowLayout = new QHBoxLayout(row);
        if (!entry.icon.isEmpty()) {
            rowLayout->addWidget(glyph(new QLabel(row), entry.icon, Qt::black, 36));
        } else {
            rowLayout->addWidget(
                picture(entry.imagePath.isEmpty() ? QStringLiteral("assets/images/default.png") : entry.imagePath, 36,
                        Qt::black, row));
        }
        rowLayout->addWidget(title(entry.title, row), 1);
        rowLayout->addWidget(new QLabel(entry.subMenu.isEmpty() ? QStringLiteral("→") : QStringLiteral("›"), row));
        layout->addWidget(row);
    }
    layout->addStretch(1);
    scroll->setWidget(list);
    outer->addWidget(scroll);

    if (window) {
        const QRect area = window->geometry();
        const int width = qRound(area.width() * 0.65);
        const int height = std::min(qRound(area.height() * 0.70), list->sizeHint().height() + 8);
        setGeometry(area.right() - width + 1, area.top() + (area.height() - height) / 2, width, height);
    }
}

}  // namespace kavsar
