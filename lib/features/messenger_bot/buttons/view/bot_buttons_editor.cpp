#include "features/messenger_bot/buttons/view/bot_buttons_editor.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::messenger_bot {

namespace {

constexpr std::chrono::milliseconds kProtectedNoticeTime{2000};

// One line that ends in an ellipsis where it does not fit; the whole text is its tool tip.
class ElidedLine : public QLabel {
public:
    explicit ElidedLine(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setMinimumWidth(1);
    }
    void setFullText(const QString& text) {
        m_full = text;
        setToolTip(text);
        elide();
    }
    const QString& fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    void elide() { setText(fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(1, width()))); }

    QString m_full;
};

}  // namespace

BotButtonsEditor::BotButtonsEditor(const Tr& tr, QString businessId, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_businessId(std::move(businessId)) {
    setObjectName(QStringLiteral("botButtonsEditor"));
    auto* column = flushColumn(this);
    auto* header = new QHBoxLayout;
    QLabel* title = plainLabel(QString(), this);
    title->setProperty("botText", "bold");
    bindText(*title, tr, QStringLiteral("Bot tugmalari"));
    header->addWidget(title, 1);
    auto* add = new QPushButton(this);
    add->setObjectName(QStringLiteral("botButtonAdd"));
    add->setFlat(true);
    AppStyle::setIcon(*add, QStringLiteral("add"), QColor(0x0A84FF), 18);
    bindText(*add, tr, QStringLiteral("bot_button_new"));
    connect(add, &QPushButton::clicked, this, &BotButtonsEditor::addButton);
    header->addWidget(add);
    column->addLayout(header);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(8);
    column->addLayout(m_rows);
    followLanguage(*this, tr, [this] { render(); });
}

void BotButtonsEditor::setButtons(const QList<BotButtonDto>& buttons) {
    m_items = buttons;
    render();
    report();
}

void BotButtonsEditor::setSavedId(int index, qint64 id) {
    if (index >= 0 && index < m_items.size())
        m_items[index].id = id;
}

void BotButtonsEditor::report() {
    Q_EMIT changed(m_items);
}

void BotButtonsEditor::renumber() {
    for (int index = 0; index < m_items.size(); ++index)
        m_items[index].ordinal = index;
}

void BotButtonsEditor::setDefaultButtonShow(const QString& buttonKey, bool show) {
    for (BotButtonDto& button : m_items) {
        if (button.buttonKey == buttonKey) {
            button.show = show;
            render();
            report();
            return;
        }
    }
}

void BotButtonsEditor::setDefaultButtonWebApp(bool webApp) {
    for (BotButtonDto& button : m_items) {
        if (button.buttonKey == QStringLiteral("DEFAULT_APPOINTMENT")) {
            button.webApp = webApp;
            render();
            report();
            return;
        }
    }
}

void BotButtonsEditor::addButton() {
    BotButtonDto button;
    button.title = QStringLiteral("Yangi tugma");
    button.ordinal = m_items.size();
    // The page's own business: a first button of an empty menu must not go out without one.
    button.businessId = m_businessId;
    m_items.append(button);
    render();
    report();
}

void BotButtonsEditor::removeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return;
    if (m_items[index].isProtected()) {
        m_items[index].show = false;
        render();
        report();
        NoticeBar::show(this, QString(),
                        m_tr.text(QStringLiteral("Default tugmani o‘chirish mumkin emas — faqat yashirish mumkin.")),
                        QColor(0xF59E0B), NoticeBar::Edge::Top, kProtectedNoticeTime, QStringLiteral("botButtonNotice"),
                        QStringLiteral("info"));
        return;
    }
    const BotButtonDto removed = m_items.takeAt(index);
    if (removed.id)
        m_deletedIds.append(*removed.id);
    renumber();
    render();
    report();
}

void BotButtonsEditor::move(int from, int to) {
    if (from < 0 || from >= m_items.size() || to < 0 || to > m_items.size() || from == to)
        return;
    if (to > from)
        --to;
    m_items.move(from, std::min<int>(to, m_items.size() - 1));
    renumber();
    render();
    report();
}

void BotButtonsEditor::render() {
    retireLayoutItems(*m_rows);
    m_rowWidgets.clear();
    m_dragging = -1;
    if (m_items.isEmpty()) {
        QLabel* empty = plainLabel(QString(), this, QStringLiteral("botButtonsEmpty"));
        empty->setProperty("muted", true);
        empty->setText(m_tr.text(QStringLiteral("Hozircha tugma yo‘q. Yangi tugma qo‘shing.")));
        m_rows->addWidget(empty);
        return;
    }
    for (int index = 0; index < m_items.size(); ++index) {
        QWidget* made = row(index);
        m_rowWidgets.append(made);
        m_rows->addWidget(made);
        updateInfo(index);
    }
}

QWidget* BotButtonsEditor::row(int index) {
    const BotButtonDto& button = m_items[index];
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("botButtonRow%1").arg(index));
    card->setProperty("botButtonRow", true);
    auto* column = paddedColumn(card, 8, 6);

    auto* first = new QHBoxLayout;
    auto* handle = new QLabel(card);
    handle->setObjectName(QStringLiteral("botButtonHandle"));
    handle->setCursor(Qt::OpenHandCursor);
    handle->setProperty("row", index);
    AppStyle::setIcon(*handle, QStringLiteral("drag_indicator"), QColor(0x6B7280), 20);
    handle->installEventFilter(this);
    first->addWidget(handle);
    auto* title = new QLineEdit(button.title, card);
    title->setObjectName(QStringLiteral("botButtonTitle"));
    bindPlaceholder(*title, m_tr, QStringLiteral("Nomi"));
    connect(title, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        m_items[index].title = text;
        report();
    });
    first->addWidget(title, 1);
    auto* webApp = new QToolButton(card);
    webApp->setObjectName(QStringLiteral("botButtonWebApp"));
    webApp->setCheckable(true);
    webApp->setChecked(button.webApp);
    webApp->setToolTip(m_tr.text(QStringLiteral("WebApp")));
    AppStyle::setIcon(*webApp, QStringLiteral("open_in_new"), button.webApp ? QColor(0x0A84FF) : QColor(0x6B7280), 18);
    connect(webApp, &QToolButton::toggled, this, [this, index, webApp](bool on) {
        m_items[index].webApp = on;
        AppStyle::setIcon(*webApp, QStringLiteral("open_in_new"), on ? QColor(0x0A84FF) : QColor(0x6B7280), 18);
        report();
    });
    first->addWidget(webApp);
    auto* remove = new QToolButton(card);
    remove->setObjectName(QStringLiteral("botButtonDelete"));
    const bool builtIn = button.isProtected();
    AppStyle::setIcon(*remove, QStringLiteral("delete"), builtIn ? QColor(0x9CA3AF) : QColor(0xDC2626), 18);
    bindToolTip(*remove, m_tr,
                builtIn ? QStringLiteral("Default tugmani o‘chirish mumkin emas") : QStringLiteral("O‘chirish"));
    connect(remove, &QToolButton::clicked, this, [this, index] { removeAt(index); });
    first->addWidget(remove);
    column->addLayout(first);

    auto* band = new QFrame(card);
    band->setObjectName(QStringLiteral("botButtonBand"));
    auto* second = insetRow(band, 8, 4);
    auto* link = iconGlyph(band, QStringLiteral("link"), QColor(0x6B7280), 18);
    second->addWidget(link);
    auto* url = new QLineEdit(button.url.value_or(QString()), band);
    url->setObjectName(QStringLiteral("botButtonUrl"));
    bindPlaceholder(*url, m_tr, QStringLiteral("URL (ixtiyoriy), masalan: https://example.uz"));
    connect(url, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        const QString trimmed = text.trimmed();
        m_items[index].url = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
        updateInfo(index);
        report();
    });
    second->addWidget(url, 1);
    QLabel* showLabel = plainLabel(QString(), band);
    bindText(*showLabel, m_tr, QStringLiteral("Ko‘rsatilsin"));
    second->addWidget(showLabel);
    auto* show = new ToggleSwitch(band);
    show->setObjectName(QStringLiteral("botButtonShow"));
    show->setChecked(button.show);
    connect(show, &QAbstractButton::toggled, this, [this, index](bool on) {
        m_items[index].show = on;
        report();
    });
    second->addWidget(show);
    column->addWidget(band);

    auto* third = new QHBoxLayout;
    auto* info = new ElidedLine(card);
    info->setObjectName(QStringLiteral("botButtonInfo"));
    info->setProperty("muted", true);
    third->addWidget(info, 1);
    if (builtIn) {
        QLabel* badge = plainLabel(QString(), card);
        bindText(*badge, m_tr, QStringLiteral("Default"));
        badge->setObjectName(QStringLiteral("botButtonDefaultBadge"));
        third->addWidget(badge);
    }
    column->addLayout(third);
    return card;
}

void BotButtonsEditor::updateInfo(int index) {
    if (index < 0 || index >= m_rowWidgets.size())
        return;
    auto* info = static_cast<ElidedLine*>(m_rowWidgets[index]->findChild<QLabel*>(QStringLiteral("botButtonInfo")));
    const BotButtonDto& button = m_items[index];
    const QString url = button.url ? m_tr.text(QStringLiteral("URL: ")) + *button.url
                                   : m_tr.text(QStringLiteral("URL yo‘q — ichki xabar sifatida yuboradi"));
    const QString full =
        m_tr.text(QStringLiteral("Idx: ")) + QString::number(button.ordinal) + QStringLiteral("   ") + url;
    info->setFullText(full);
}

bool BotButtonsEditor::eventFilter(QObject* watched, QEvent* event) {
    auto* handle = qobject_cast<QLabel*>(watched);
    if (!handle || handle->objectName() != QStringLiteral("botButtonHandle"))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_dragging = handle->property("row").toInt();
        handle->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && m_dragging >= 0) {
        const int from = m_dragging;
        m_dragging = -1;
        handle->setCursor(Qt::OpenHandCursor);
        const QPoint at = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        int to = static_cast<int>(m_rowWidgets.size());
        for (int index = 0; index < m_rowWidgets.size(); ++index) {
            const QRect box = m_rowWidgets[index]->geometry();
            if (at.y() < box.center().y()) {
                to = index;
                break;
            }
        }
        // Dropped into its own place: nothing moves.
        if (to != from && to != from + 1)
            QMetaObject::invokeMethod(
                this, [this, from, to] { move(from, to); }, Qt::QueuedConnection);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kavsar::messenger_bot
