#include "features/settings/general/number_format_selector_card.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::settings {

namespace {

constexpr std::chrono::milliseconds kFormatSavedTime{4000};
constexpr int kOptionCount = 4;

}  // namespace

QString keepNumbersWhole(QString text) {
    // A space between digits groups thousands: the line may not break there.
    static const QRegularExpression grouping(QStringLiteral("(?<=\\d) (?=\\d)"));
    return text.replace(grouping, QString(QChar(0x00A0)));
}

QString NumberFormatSelectorCard::previewOf(int option) {
    const AppNumberFormatter formatter(configOf(static_cast<NumberFormatOption>(option)));
    QStringList numbers;
    for (const double value : {1000000.0, 95000.0, 1500.0, 500.0})
        numbers << formatter.format(value);
    return numbers.join(QStringLiteral("   •   "));
}

NumberFormatSelectorCard::NumberFormatSelectorCard(NumberFormatStore& store, Tr& tr, QWidget* parent)
    : QWidget(parent), m_store(store), m_tr(tr), m_choices(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("numberFormatSelectorCard"));
    auto* column = flushColumn(this, 6);
    auto* heading = new QLabel(this);
    makeBold(*heading);
    bindText(*heading, tr, QStringLiteral("Raqam formatini tanlang"));
    column->addWidget(heading);
    auto* line = new QLabel(this);
    line->setWordWrap(true);
    line->setProperty("muted", true);
    line->setObjectName(QStringLiteral("numberFormatHint"));
    followLanguage(*line, tr, [line, &tr] {
        line->setText(keepNumbersWhole(tr.text(
            QStringLiteral("Tanlangan format butun ilovada qo‘llanadi. Namuna: 1 000 000 → 95 000 → 1 500 → 500"))));
    });
    column->addWidget(line);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int option = 0; option < kOptionCount; ++option) {
        const auto value = static_cast<NumberFormatOption>(option);
        auto* entry = new QRadioButton(this);
        entry->setObjectName(QStringLiteral("numberFormatOption_%1").arg(option));
        bindText(*entry, tr, labelOf(value));
        m_choices->addButton(entry, option);
        column->addWidget(entry);
        QLabel* preview = plainLabel(previewOf(option), this, QStringLiteral("numberFormatPreview_%1").arg(option));
        preview->setFont(fixed);
        preview->setContentsMargins(24, 0, 0, 4);
        preview->setProperty("muted", true);
        column->addWidget(preview);
    }
    m_current = plainLabel(QString(), this, QStringLiteral("numberFormatCurrent"));
    QFont semiBold = m_current->font();
    semiBold.setWeight(QFont::DemiBold);
    m_current->setFont(semiBold);
    column->addWidget(m_current);

    connect(m_choices, &QButtonGroup::idClicked, this, [this](int option) {
        const auto chosen = static_cast<NumberFormatOption>(option);
        render();
        if (chosen != m_store.option())
            choose(chosen);
    });
    connect(&store, &NumberFormatStore::changed, this, &NumberFormatSelectorCard::render);
    followLanguage(*this, tr, [this] { render(); });
}

QCoro::Task<void> NumberFormatSelectorCard::choose(NumberFormatOption option) {
    QPointer<NumberFormatSelectorCard> self(this);
    auto storing = m_store.setOption(option);
    kavsar::NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("Raqam formati saqlandi")),
                            kavsar::NoticeBar::kGreen, kavsar::NoticeBar::Edge::Top, kFormatSavedTime,
                            QStringLiteral("numberFormatNotice"));
    try {
        co_await std::move(storing);
    } catch (const std::exception&) {
        // The format applies until the program ends; the user learns it will not come back.
        if (self)
            kavsar::NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("Raqam formatini saqlab bo'lmadi")),
                                    kavsar::NoticeBar::kOrange, kavsar::NoticeBar::Edge::Top, kFormatSavedTime,
                                    QStringLiteral("numberFormatNotice"));
    }
    if (self)
        render();
}

void NumberFormatSelectorCard::render() {
    if (QAbstractButton* entry = m_choices->button(static_cast<int>(m_store.option())))
        entry->setChecked(true);
    m_current->setText(m_tr.text(QStringLiteral("Joriy: ")) + m_tr.text(labelOf(m_store.option())));
}

}  // namespace kavsar::settings
