#include "shell/menus/page_search_dialog/page_search_dialog.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/window_fit.h"
#include "shell/menus/service/menu_service.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr int kRowHeight = 64;
constexpr int kIconTile = 44;
constexpr int kPathRole = Qt::UserRole + 1;
constexpr WindowFit kSearchDialogFit{.maxWidth = 680, .wide = {32, 32, 0.78}, .narrow = {10, 16, 0.9}};

QPixmap searchIcon(const MenuCategory& entry) {
    QPixmap tile(kIconTile, kIconTile);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFFE8F1FF));
    painter.drawRoundedRect(QRectF(0, 0, kIconTile, kIconTile), 12, 12);
    const QPixmap glyph = menuEntryGlyph(entry, 30, AppColors::blue, 24);
    if (!glyph.isNull()) {
        const QSizeF size = glyph.deviceIndependentSize();
        painter.drawPixmap(QPointF((kIconTile - size.width()) / 2, (kIconTile - size.height()) / 2), glyph);
    }
    return tile;
}

// A result row: the icon tile, the bold title (two lines at most) and the path label under
// it, a forward arrow at the right.
class ResultDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(option.rect, QColor::fromRgba(0xFFF3F7FF));
        const QRect row = option.rect;
        const QPixmap icon = index.data(Qt::DecorationRole).value<QPixmap>();
        painter->drawPixmap(row.left() + 16, row.top() + (row.height() - kIconTile) / 2, icon);
        const int textLeft = row.left() + 72;
        const QRect textArea(textLeft, row.top() + 8, row.right() - textLeft - 40, row.height() - 16);
        const QString path = index.data(kPathRole).toString();
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(QColor::fromRgba(0xFF111827));
        const QFontMetrics metrics(bold);
        const QString title =
            metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textArea.width() * 2);
        QRect titleArea = textArea;
        if (!path.isEmpty())
            titleArea.setBottom(textArea.bottom() - metrics.height());
        painter->drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, title);
        if (!path.isEmpty()) {
            painter->setFont(option.font);
            painter->setPen(QColor::fromRgba(0xFF6B7280));
            const QString elided = QFontMetrics(option.font).elidedText(path, Qt::ElideRight, textArea.width());
            painter->drawText(QRect(textLeft, textArea.bottom() - metrics.height(), textArea.width(), metrics.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, elided);
        }
        painter->drawText(QRect(row.right() - 36, row.top(), 24, row.height()), Qt::AlignCenter, QStringLiteral("›"));
        painter->setPen(QColor::fromRgba(0xFFE5E7EB));
        if (index.row() + 1 < index.model()->rowCount())
            painter->drawLine(row.left() + 72, row.bottom(), row.right(), row.bottom());
        painter->restore();
    }
};

}  // namespace

GlobalPageSearchDialog::GlobalPageSearchDialog(const Tr& tr, QList<PageSearchEntry> entries, QWidget* parent)
    : AppDialog(QString(), parent), m_tr(tr), m_entries(std::move(entries)) {
    setObjectName(QStringLiteral("globalPageSearchDialog"));
    setModal(true);
    setTitleIcon(QStringLiteral("search"), AppColors::blue);
    QVBoxLayout* layout = content();

    auto* fieldRow = new QHBoxLayout;
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->addAction(AppStyle::icon(QStringLiteral("search"), QColor::fromRgba(0xFF6B7280), 18),
                       QLineEdit::LeadingPosition);
    fieldRow->addWidget(m_field, 1);
    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("clearButton"));
    m_clear->setAutoRaise(true);
    m_clear->setText(QStringLiteral("✕"));
    m_clear->setVisible(false);
    connect(m_clear, &QToolButton::clicked, m_field, &QLineEdit::clear);
    fieldRow->addWidget(m_clear);
    layout->addLayout(fieldRow);

    QFrame* divider = horizontalRule(this);
    divider->setObjectName(QStringLiteral("searchDivider"));
    layout->addWidget(divider);

    m_body = new QStackedWidget(this);
    m_list = new QListWidget(m_body);
    m_list->setObjectName(QStringLiteral("searchResults"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setItemDelegate(new ResultDelegate(m_list));
    m_list->setUniformItemSizes(true);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(m_list->row(item)); });
    m_body->addWidget(m_list);
    m_empty = plainLabel(QString(), m_body, QStringLiteral("emptySearch"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_body->addWidget(m_empty);
    layout->addWidget(m_body, 1);

    connect(m_field, &QLineEdit::textChanged, this, &GlobalPageSearchDialog::search);
    followLanguage(*this, m_tr, [this] {
        setTitle(text("Global search", "Глобальный поиск", "Global qidiruv"));
        m_field->setPlaceholderText(text("For example: purchases, customers, printer...",
                                         "Например: покупки, клиенты, принтер...",
                                         "Masalan: xaridlar, mijozlar, printer..."));
        search(m_field->text());
    });
    fitToWindow();
}

QString GlobalPageSearchDialog::text(const char* english, const char* russian, const char* uzbek) const {
    return pageSearchText(m_tr.language(), QString::fromUtf8(english), QString::fromUtf8(russian),
                          QString::fromUtf8(uzbek));
}

void GlobalPageSearchDialog::search(const QString& query) {
    m_clear->setVisible(!query.isEmpty());
    m_results = pageSearchResults(m_entries, query);
    m_list->clear();
    for (const PageSearchEntry& result : std::as_const(m_results)) {
        auto* item = new QListWidgetItem(result.entry.title, m_list);
        // Tiles are drawn once per picture or icon, not on every keystroke.
        const QString iconKey = result.entry.imagePath + u'|' + result.entry.icon;
        auto tile = m_icons.find(iconKey);
        if (tile == m_icons.end())
            tile = m_icons.insert(iconKey, searchIcon(result.entry));
        item->setData(Qt::DecorationRole, *tile);
        if (result.pathLabel != result.entry.title)
            item->setData(kPathRole, result.pathLabel);
    }
    if (m_results.isEmpty()) {
        const QString q = query;
        m_empty->setText(
            pageSearchText(m_tr.language(), QString::fromUtf8("No page found for “") + q + QString::fromUtf8("”"),
                           QString::fromUtf8("По запросу «") + q + QString::fromUtf8("» ничего не найдено"),
                           QString::fromUtf8("“") + q + QString::fromUtf8("” bo‘yicha sahifa topilmadi")));
        m_body->setCurrentWidget(m_empty);
    } else {
        m_body->setCurrentWidget(m_list);
    }
}

void GlobalPageSearchDialog::choose(int row) {
    if (row < 0 || row >= m_results.size())
        return;
    m_chosen = m_results[row].entry;
    accept();
    Q_EMIT chosen();
}

void GlobalPageSearchDialog::showEvent(QShowEvent* event) {
    AppDialog::showEvent(event);
    fitToWindow();
    m_field->setFocus();
}

void GlobalPageSearchDialog::fitToWindow() {
    resize(fittedSize(*this, kSearchDialogFit));
}

GlobalPageSearchButton::GlobalPageSearchButton(ApiClient& client, const Tr& tr, MenuOpener opener, QWidget* parent)
    : QToolButton(parent), m_client(client), m_tr(tr), m_opener(std::move(opener)) {
    setObjectName(QStringLiteral("globalPageSearchButton"));
    setAutoRaise(true);
    setIcon(AppStyle::icon(QStringLiteral("search"), AppColors::white, 23));
    setIconSize(QSize(23, 23));
    followLanguage(*this, m_tr, [this] {
        setToolTip(pageSearchText(m_tr.language(), QStringLiteral("Search pages"), QString::fromUtf8("Поиск страниц"),
                                  QStringLiteral("Sahifalarni qidirish")));
    });
    connect(this, &QToolButton::clicked, this, [this] { showSearch(); });
}

QCoro::Task<void> GlobalPageSearchButton::showSearch() {
    QPointer<GlobalPageSearchButton> self(this);
    QCoro::Task<std::optional<QList<MenuCategory>>> reading = MenuServices::getTranslatedMenu(m_client, m_tr, this);
    const std::optional<QList<MenuCategory>> menu = co_await reading;
    if (!self || !menu)
        co_return;
    if (m_dialog)
        m_dialog->close();
    m_dialog = new GlobalPageSearchDialog(m_tr, buildPageSearchEntries(*menu), window());
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    GlobalPageSearchDialog* dialog = m_dialog;
    connect(dialog, &GlobalPageSearchDialog::chosen, this, [this, dialog] {
        const MenuCategory entry = *dialog->chosenEntry();
        // After the dialog has gone, and only while the button (its page) is still there.
        QTimer::singleShot(0, this, [this, entry] { open(entry); });
    });
    m_dialog->open();
}

void GlobalPageSearchButton::open(const MenuCategory& entry) {
    if (!entry.route.trimmed().isEmpty()) {
        if (m_opener.navigate)
            m_opener.navigate(entry.route);
        return;
    }
    if (entry.hasOnTap() && m_opener.runAction)
        m_opener.runAction(this, entry);
}

}  // namespace kavsar
