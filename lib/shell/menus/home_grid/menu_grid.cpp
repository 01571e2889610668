#include "shell/menus/home_grid/menu_grid.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/icon_glyph.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace kavsar {

namespace {

constexpr qreal kEntranceLift = 24.0;
constexpr int kCardRadius = 18;

struct SummaryRow {
    QStringList words;
    // The Uzbek sentence, which is its own translation key.
    const char* text;
};

const QList<SummaryRow>& summaryRows() {
    static const QList<SummaryRow> rows{
        {{QStringLiteral("ombor")}, "Mahsulot qoldig‘i, kirim-chiqim va ombor harakatlarini boshqaring."},
        {{QStringLiteral("mahsulot")}, "Mahsulotlarni qo‘shing, tahrirlang va narxlarini boshqaring."},
        {{QStringLiteral("sotuv"), QStringLiteral("savdo")}, "Sotuvlar, mijozlar va savdo jarayonlarini boshqaring."},
        {{QStringLiteral("xarid"), QStringLiteral("harid")},
         "Xaridlar, ta’minotchilar va xarid xarajatlarini boshqaring."},
        {{QStringLiteral("mijoz"), QStringLiteral("customer")},
         "Mijozlar ro‘yxati, qarzdorlik va guruhlarni boshqaring."},
        {{QStringLiteral("taminotchi"), QString::fromUtf8("ta’minotchi"), QStringLiteral("supplier")},
         "Ta’minotchilar va ular bilan hisob-kitoblarni boshqaring."},
        {{QStringLiteral("hisobot"), QStringLiteral("report")},
         "Savdo, xarajat va moliyaviy ko‘rsatkichlarni tahlil qiling."},
        {{QStringLiteral("ishlab chiqarish"), QStringLiteral("production")},
         "Ishlab chiqarish jarayonlari va tayyor mahsulotlarni boshqaring."},
        // The employees' scores are named after the employees in every language, and would
        // otherwise take the staff card's sentence.
        {{QStringLiteral("xodim ballari"), QStringLiteral("employee scores"), QString::fromUtf8("баллы сотрудников")},
         "Xodimlar ballari va baholarini kuzating."},
        {{QStringLiteral("xodim"), QStringLiteral("employee")}, "Xodimlar, ish haqi va ish jarayonlarini boshqaring."},
        {{QStringLiteral("davomat"), QStringLiteral("attendance"), QStringLiteral("qr")},
         "Davomat, QR kirish va kelish-ketishlarni nazorat qiling."},
        {{QStringLiteral("vazifa"), QStringLiteral("topshiriq"), QStringLiteral("task")},
         "Vazifalar, statuslar va topshiriqlarni boshqaring."},
        {{QStringLiteral("rekrut"), QStringLiteral("vakans"), QStringLiteral("ariza"), QStringLiteral("recruit")},
         "Vakansiya, ariza va ishga qabul jarayonlarini boshqaring."},
        {{QStringLiteral("maosh"), QStringLiteral("salar")}, "Ish haqi va maosh jarayonlarini boshqaring."},
        {{QStringLiteral("dars"), QStringLiteral("lms"), QStringLiteral("lesson")},
         "Xodimlar darslari va o‘quv jarayonlarini boshqaring."},
        {{QStringLiteral("kassa"), QStringLiteral("cash")}, "Kassa harakatlari va moliyaviy tarixni ko‘ring."},
        {{QStringLiteral("kechik"), QStringLiteral("lateness")}, "Kechikishlar va jarima ballarini nazorat qiling."},
        {{QStringLiteral("missiya"), QStringLiteral("qadriyat"), QStringLiteral("standart")},
         "Kompaniya qadriyatlari va ish standartlarini boshqaring."},
        {{QStringLiteral("tashkiliy"), QStringLiteral("org"), QStringLiteral("lavozim")},
         "Tashkiliy tuzilma va lavozimlarni boshqaring."},
        {{QStringLiteral("chat"), QStringLiteral("guruh")}, "Jamoa muloqoti va guruh suhbatlarini boshqaring."},
        {{QStringLiteral("xarajat"), QStringLiteral("expense")},
         "Xarajatlar va xarajat kategoriyalarini nazorat qiling."},
        {{QStringLiteral("sozlama"), QStringLiteral("setting")}, "Tizim va biznes sozlamalarini moslang."},
    };
    return rows;
}

QLabel* whiteLabel(const QString& text, const QString& objectName, int pixelSize, bool bold, qreal alpha,
                   QWidget* parent) {
    QLabel* label = plainLabel(text, parent, objectName, LabelWrap::Words);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    QColor color = AppColors::white;
    color.setAlphaF(alpha);
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Two lines at most, the rest cut with an ellipsis.
void limitToTwoLines(QLabel* label) {
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
}

}  // namespace

QPixmap menuPicture(const QString& imagePath) {
    QString path = imagePath.trimmed();
    if (path.startsWith(QStringLiteral("assets/images/")))
        path = QStringLiteral(":/images/") + path.mid(14);
    return QPixmap(path);
}

QPixmap menuEntryGlyph(const MenuCategory& entry, int pictureSize, const QColor& iconColor, int iconSize) {
    const QPixmap picture = entry.imagePath.isEmpty() ? QPixmap() : menuPicture(entry.imagePath);
    if (!picture.isNull())
        return picture.scaled(pictureSize, pictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QString name = entry.icon.isEmpty() ? QStringLiteral("apps") : entry.icon;
    return AppStyle::icon(name, iconColor, iconSize).pixmap(iconSize, iconSize);
}

MenuPalette menuPalette(qsizetype position) {
    static const std::array<MenuPalette, 6> palettes{{
        {QColor::fromRgba(0xFF3A7BFF), QColor::fromRgba(0xFF2754C9), QColor::fromRgba(0xFF1B3B8C)},
        {QColor::fromRgba(0xFF20C997), QColor::fromRgba(0xFF129972), QColor::fromRgba(0xFF0E6F53)},
        {QColor::fromRgba(0xFF6574FF), QColor::fromRgba(0xFF3E49D1), QColor::fromRgba(0xFF2B3297)},
        {QColor::fromRgba(0xFF8C67FF), QColor::fromRgba(0xFF5E3CCB), QColor::fromRgba(0xFF4A2EA1)},
        {QColor::fromRgba(0xFFFF9E3D), QColor::fromRgba(0xFFD56A00), QColor::fromRgba(0xFFA34D00)},
        {QColor::fromRgba(0xFFFF6FA0), QColor::fromRgba(0xFFE04477), QColor::fromRgba(0xFFB1335A)},
    }};
    return palettes[static_cast<size_t>(position % 6)];
}

QString categorySummary(const Tr& tr, const MenuCategory& entry) {
    if (!entry.subMenu.isEmpty()) {
        QStringList titles;
        for (qsizetype i = 0; i < std::min<qsizetype>(3, entry.subMenu.size()); ++i)
            titles.append(entry.subMenu[i].title);
        QString text = titles.join(QStringLiteral(", "));
        if (entry.subMenu.size() > 3)
            text += QStringLiteral(" +") + QString::number(entry.subMenu.size() - 3);
        return text;
    }
    const QString title = entry.title.toLower();
    for (const SummaryRow& row : summaryRows()) {
        for (const QString& word : row.words) {
            if (title.contains(word))
                return tr.text(QString::fromUtf8(row.text));
        }
    }
    return tr.text(QStringLiteral("menu_grid.section_actions")).replace(QStringLiteral("{title}"), entry.title);
}

int menuGridColumns(qreal width) {
    if (width >= 1080)
        return 3;
    if (width >= 660)
        return 2;
    return 1;
}

int menuGridCardHeight(int columns) {
    return columns == 1 ? 148 : 170;
}

QString menuGridText(const Tr& tr, const QString& key, qsizetype count) {
    QString text = tr.text(key);
    text.replace(QStringLiteral("{count}"), QString::number(count));
    return text;
}

void openCategory(QWidget* context, const MenuCategory& entry, const MenuOpener& opener, const Tr& tr) {
    if (!entry.subMenu.isEmpty()) {
        if (opener.openSubMenu)
            opener.openSubMenu(context, entry);
        return;
    }
    if (entry.hasOnTap()) {
        if (opener.runAction)
            opener.runAction(context, entry);
        return;
    }
    if (!entry.route.isEmpty()) {
        if (opener.navigate)
            opener.navigate(entry.route);
        return;
    }
    if (opener.showMessage)
        opener.showMessage(context, tr.text(QStringLiteral("menu_grid.unavailable")));
}

MenuGridCard::MenuGridCard(const Tr& tr, MenuCategory entry, MenuPalette palette, QWidget* parent)
    : QFrame(parent), m_entry(std::move(entry)), m_palette(palette) {
    setObjectName(QStringLiteral("menuGridCard"));
    setCursor(Qt::PointingHandCursor);
    QColor faded = AppColors::white;
    faded.setAlphaF(0.08);
    const QString fadedIcon = m_entry.icon.isEmpty() ? QStringLiteral("grid_view") : m_entry.icon;
    m_faded = AppStyle::icon(fadedIcon, faded, 112).pixmap(112, 112);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 22, 18);
    layout->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    QLabel* tile =
        pictureTile(this, QStringLiteral("categoryIcon"), 46, menuEntryGlyph(m_entry, 40, AppColors::white, 27));
    top->addWidget(tile, 0, Qt::AlignTop);
    QLabel* title = whiteLabel(m_entry.title, QStringLiteral("title"), 17, true, 1.0, this);
    limitToTwoLines(title);
    top->addWidget(title, 1);
    layout->addLayout(top);

    QLabel* summary = whiteLabel(categorySummary(tr, m_entry), QStringLiteral("summary"), 13, false, 0.9, this);
    limitToTwoLines(summary);
    layout->addWidget(summary);
    layout->addStretch(1);

    auto* bottom = new QHBoxLayout;
    const bool group = !m_entry.subMenu.isEmpty();
    const QString footerText = group ? menuGridText(tr, QStringLiteral("menu_grid.modules"), m_entry.subMenu.size())
                                     : tr.text(QStringLiteral("menu_grid.open"));
    QLabel* footer = whiteLabel(footerText, QStringLiteral("footer"), 13, true, 1.0, this);
    footer->setWordWrap(false);
    bottom->addWidget(footer, 1);
    auto* arrow = new QLabel(this);
    arrow->setObjectName(group ? QStringLiteral("groupIcon") : QStringLiteral("openIcon"));
    const QString arrowIcon = group ? QStringLiteral("grid_view") : QStringLiteral("arrow_forward");
    arrow->setPixmap(AppStyle::icon(arrowIcon, AppColors::white, 20).pixmap(20, 20));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    bottom->addWidget(arrow);
    layout->addLayout(bottom);
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MenuGridCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0, 0, -4, -5);
    QColor shadow = m_palette.shadow;
    shadow.setAlphaF(0.28);
    QPainterPath shadowPath;
    shadowPath.addRoundedRect(card.translated(3, 4), kCardRadius, kCardRadius);
    painter.fillPath(shadowPath, shadow);

    QPainterPath path;
    path.addRoundedRect(card, kCardRadius, kCardRadius);
    QLinearGradient gradient(card.topLeft(), card.bottomRight());
    gradient.setColorAt(0, m_palette.from);
    gradient.setColorAt(1, m_palette.to);
    painter.fillPath(path, gradient);
    painter.setClipPath(path);
    painter.drawPixmap(QPointF(card.right() - 84, card.top() - 28), m_faded);
}

void MenuGridCard::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

MenuGrid::MenuGrid(const Tr& tr, std::function<void(QWidget*, const MenuCategory&)> open, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_open(std::move(open)) {
    setObjectName(QStringLiteral("menuGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void MenuGrid::setEntries(QList<MenuCategory> entries) {
    qDeleteAll(m_cards);
    m_cards.clear();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto* card = new MenuGridCard(m_tr, entries[i], menuPalette(i), this);
        connect(card, &MenuGridCard::tapped, this, [this, card] {
            if (m_open)
                m_open(card, card->entry());
        });
        card->show();
        m_cards.append(card);
    }
    updateGeometry();
    arrange();
}

void MenuGrid::setAnimationValue(qreal value) {
    m_animation = std::clamp(value, 0.0, 1.0);
    arrange();
}

int MenuGrid::heightForWidth(int width) const {
    if (m_cards.isEmpty())
        return 0;
    const int columns = menuGridColumns(width);
    const int rows = static_cast<int>((m_cards.size() + columns - 1) / columns);
    return rows * menuGridCardHeight(columns) + (rows - 1) * kMenuGridSpacing;
}

QSize MenuGrid::sizeHint() const {
    const int w = std::max(width(), 320);
    return {w, heightForWidth(w)};
}

void MenuGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void MenuGrid::arrange() {
    const int columns = menuGridColumns(width());
    const int cardHeight = menuGridCardHeight(columns);
    const qreal cardWidth = (width() - (columns - 1) * kMenuGridSpacing) / qreal(columns);
    const int lift = static_cast<int>(std::lround((1.0 - m_animation) * kEntranceLift));
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const int row = static_cast<int>(i / columns);
        const int column = static_cast<int>(i % columns);
        const int x = static_cast<int>(std::lround(column * (cardWidth + kMenuGridSpacing)));
        m_cards[i]->setGeometry(x, row * (cardHeight + kMenuGridSpacing) + lift,
                                static_cast<int>(std::lround(cardWidth)), cardHeight);
        if (m_animation >= 1.0) {
            m_cards[i]->setGraphicsEffect(nullptr);
        } else {
            auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_cards[i]->graphicsEffect());
            if (!effect) {
                effect = new QGraphicsOpacityEffect(m_cards[i]);
                m_cards[i]->setGraphicsEffect(effect);
            }
            effect->setOpacity(m_animation);
        }
    }
}

ResponsiveMenuGrid::ResponsiveMenuGrid(const Tr& tr, MenuOpener opener, QWidget* parent)
    : MenuGrid(
          tr, [this, &tr](QWidget* context, const MenuCategory& entry) { openCategory(context, entry, m_opener, tr); },
          parent),
      m_opener(std::move(opener)) {
    setVisible(false);
}

void ResponsiveMenuGrid::setMenu(QList<MenuCategory> entries) {
    setVisible(!entries.isEmpty());
    setEntries(std::move(entries));
}

}  // namespace kavsar
