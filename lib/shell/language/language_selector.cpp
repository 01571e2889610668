#include "shell/language/language_selector.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_messages.h"
#include "kit/widgets/flush_layouts.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar {

namespace {

constexpr int kLanguageRowHeight = 50;

// The selector's own colours, on each button: a page that holds it may colour its buttons
// otherwise through a sheet of its own, which outranks the application's (the dark drawers set
// white text, which on these white buttons hid the names). `rightPadding` keeps room for an arrow.
QString languageButtonSheet(int rightPadding) {
    return QStringLiteral("QPushButton{text-align:left;padding:0 %1px 0 12px;color:%2;background:%3;}"
                          "QPushButton:hover{background:%4;}")
        .arg(rightPadding)
        .arg(AppColors::text.name(), AppColors::white.name(), AppColors::hover.name());
}

// The current language's button keeps room at its right for the arrow, so a selector only as
// wide as it asks for does not draw the arrow over the name.
constexpr int kArrowRoom = 44;
constexpr int kNoArrowRoom = 12;

}  // namespace

LanguageSelector::LanguageSelector(Tr& tr, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_selectedLocale(tr.language()) {
    setObjectName(QStringLiteral("languageSelector"));
    auto* column = flushColumn(this, 4);
    m_current = new QPushButton(this);
    m_current->setObjectName(QStringLiteral("languageCurrent"));
    m_current->setIconSize(QSize(24, 24));
    m_current->setMinimumHeight(44);
    m_current->setLayoutDirection(Qt::LeftToRight);
    m_current->setStyleSheet(languageButtonSheet(kArrowRoom));
    auto* arrowRow = new QHBoxLayout(m_current);
    arrowRow->setContentsMargins(0, 0, 12, 0);
    arrowRow->addStretch();
    m_arrow = new QLabel(m_current);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrowRow->addWidget(m_arrow);
    column->addWidget(m_current);
    m_list = new QWidget(this);
    m_list->setObjectName(QStringLiteral("languageList"));
    m_list->setMaximumHeight(0);
    m_listLayout = flushColumn(m_list, 0);
    column->addWidget(m_list);
    m_unfold = new QPropertyAnimation(m_list, "maximumHeight", this);
    m_unfold->setDuration(300);

    connect(m_current, &QPushButton::clicked, this, [this] { setExpanded(!m_expanded); });
    // Another selector (or anything else) switched the language.
    connect(&m_tr, &Tr::languageChanged, this, [this](const QString& language) {
        m_selectedLocale = language;
        render();
    });
    render();
}

QString LanguageSelector::labelOf(const QString& language) {
    if (language == u"uz")
        return QStringLiteral("O'zbekcha");
    if (language == u"ru")
        return QStringLiteral("Русский");
    if (language == u"en")
        return QStringLiteral("English");
    return language;
}

QString LanguageSelector::flagOf(const QString& language) {
    if (language == u"uz" || language == u"ru" || language == u"en")
        return QStringLiteral(":/assets/images/%1.png").arg(language);
    return QStringLiteral(":/assets/flags/en.png");
}

namespace {

// Read as the PNG it is, by Qt's own reader: an image reader that may guess the format asks
// every image plug-in first whether it can read the file, which loads them all, a cost the
// first frame of the program paid.
QIcon flagIcon(const QString& language) {
    QImageReader reader(LanguageSelector::flagOf(language), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

}  // namespace

QStringList LanguageSelector::offered() const {
    QStringList languages;
    for (const QString& language : {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")}) {
        if (language != m_selectedLocale)
            languages << language;
    }
    return languages;
}

void LanguageSelector::setExpanded(bool expanded) {
    m_expanded = expanded;
    m_unfold->stop();
    m_unfold->setStartValue(m_list->maximumHeight());
    m_unfold->setEndValue(expanded ? kLanguageRowHeight * int(offered().size()) : 0);
    m_unfold->start();
    render();
}

void LanguageSelector::changeLanguage(const QString& language) {
    if (language == m_selectedLocale)
        return;
    m_selectedLocale = language;
    m_expanded = false;
    m_unfold->stop();
    m_list->setMaximumHeight(0);
    render();
    m_tr.setLanguage(language);
    showNoticeBar(m_tr.text(QStringLiteral("language_updated")) + QStringLiteral(": ") + labelOf(language));
}

void LanguageSelector::showNoticeBar(const QString& text) {
    QWidget* window = this->window();
    QLabel* bar = plainLabel(text, window, QStringLiteral("languageNotice"));
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->adjustSize();
    bar->move(8, std::max(8, window->height() - bar->height() - 8));
    bar->raise();
    bar->show();
    ShownMessages::report(text);
    QTimer::singleShot(3000, bar, &QObject::deleteLater);
}

void LanguageSelector::render() {
    m_current->setText(labelOf(m_selectedLocale));
    m_current->setIcon(flagIcon(m_selectedLocale));
    m_arrow->setPixmap(AppStyle::icon(m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                                      QColor(0x6B, 0x72, 0x80), 20)
                           .pixmap(20, 20));
    QLayoutItem* item;
    // Later: the pressed choice is among them.
    while ((item = m_listLayout->takeAt(0))) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    for (const QString& language : offered()) {
        auto* choice = new QPushButton(flagIcon(language), labelOf(language), m_list);
        choice->setObjectName(QStringLiteral("languageChoice_") + language);
        choice->setIconSize(QSize(24, 24));
        choice->setFixedHeight(kLanguageRowHeight - 4);
        choice->setStyleSheet(languageButtonSheet(kNoArrowRoom));
        connect(choice, &QPushButton::clicked, this, [this, language] { changeLanguage(language); });
        m_listLayout->addWidget(choice);
    }
}

}  // namespace kavsar
