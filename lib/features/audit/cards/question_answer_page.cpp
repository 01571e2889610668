#include "features/audit/cards/question_answer_page.h"

#include "core/translation/tr.h"
#include "features/audit/models/audit_question.h"
#include "features/audit/widgets/bouncing_image.h"
#include "features/audit/widgets/typing_text.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::audit {

namespace {

const QColor kYesGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kNoRed = QColor::fromRgba(0xFFF44336);

class ShareRing : public QWidget {
public:
    ShareRing(const QColor& colour, double share, QWidget* parent) : QWidget(parent), m_colour(colour), m_share(share) {
        setFixedSize(90, 90);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(rect()).adjusted(8, 8, -8, -8);
        QColor light = m_colour;
        light.setAlpha(50);
        painter.setPen(QPen(light, 8));
        painter.drawEllipse(ring);
        painter.setPen(QPen(m_colour, 8, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 90 * 16, -static_cast<int>(std::clamp(m_share / 100, 0.0, 1.0) * 360 * 16));
        painter.setPen(QColor(0x21, 0x21, 0x21));
        painter.drawText(ring, Qt::AlignCenter, QString::number(std::floor(m_share + 0.5)) + QLatin1Char('%'));
    }

private:
    QColor m_colour;
    double m_share;
};

// The picture of a recommendation, whole, on a blue page; its close button in the corner.
void showPictureViewer(QWidget* context, ImageSource& pictures, const QString& attachmentId) {
    auto* viewer = new AppDialog(QString(), context);
    viewer->setObjectName(QStringLiteral("auditImageViewer"));
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    auto* picture = new QLabel(viewer);
    picture->setObjectName(QStringLiteral("auditImageViewerPicture"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumSize(320, 240);
    if (const std::optional<QImage> image = pictures.cached(attachmentId))
        picture->setPixmap(QPixmap::fromImage(*image).scaled(900, 640, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    viewer->content()->addWidget(picture, 1);
    viewer->resize(960, 720);
    viewer->show();
}

// A tap on the picture opens the viewer.
class PictureTap : public QObject {
public:
    PictureTap(QWidget* picture, ImageSource& pictures, QString attachmentId)
        : QObject(picture), m_pictures(pictures), m_id(std::move(attachmentId)) {
        picture->installEventFilter(this);
        picture->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            showPictureViewer(static_cast<QWidget*>(watched)->window(), m_pictures, m_id);
        return QObject::eventFilter(watched, event);
    }

private:
    ImageSource& m_pictures;
    QString m_id;
};

QToolButton* backArrow(QWidget* parent, const Tr& tr, std::function<void()> goBack) {
    auto* back = iconToolButton(parent, QStringLiteral("auditBackButton"), QStringLiteral("arrow_back"),
                                QColor(0x21, 0x21, 0x21), 22, tr, QStringLiteral("back"));
    QObject::connect(back, &QToolButton::clicked, parent, [goBack] {
        if (goBack)
            goBack();
    });
    return back;
}

QWidget* titleBar(QWidget* parent, const Tr& tr, const char* key, const std::function<void()>& goBack) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("auditTitleBar"));
    auto* row = new QHBoxLayout(bar);
    row->addWidget(backArrow(bar, tr, goBack));
    QLabel* title = translatedLabel(tr, QString::fromLatin1(key), bar, QStringLiteral("auditTitle"));
    row->addWidget(title, 1);
    return bar;
}

QWidget* recommendationCard(const QString& answer, const std::optional<boost::json::object>& option,
                            const CardAuditServices& services, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("auditRecommendationCard"));
    auto* column = new QVBoxLayout(card);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(card);
    if (answer == QLatin1String("YES"))
        AppStyle::setIcon(*icon, QStringLiteral("check_circle"), kYesGreen, 24);
    else if (answer == QLatin1String("NO"))
        AppStyle::setIcon(*icon, QStringLiteral("cancel"), kNoRed, 24);
    else
        AppStyle::setIcon(*icon, QStringLiteral("help"), QColor::fromRgba(0xFFFF9800), 24);
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* blocks = new QVBoxLayout;
    const QString recommendation = option ? jsonText(*option, "recommendation") : QString();
    if (recommendation.isEmpty()) {
        QLabel* none = translatedLabel(services.tr, QStringLiteral("Tavsiya topilmadi"), card,
                                       QStringLiteral("auditRecommendationText"), LabelWrap::Words);
        blocks->addWidget(none);
    } else {
        for (const RecommendationBlock& block : recommendationBlocks(recommendation)) {
            QLabel* label = plainLabel(block.text, card, QStringLiteral("auditRecommendationText"), LabelWrap::Words);
            if (!block.kind.isEmpty()) {
                label->setObjectName(QStringLiteral("auditRecommendationBox"));
                label->setProperty("kind", block.kind);
            }
            blocks->addWidget(label);
        }
    }
    head->addLayout(blocks, 1);
    column->addLayout(head);
    const QString attachment = option ? jsonText(*option, "attachmentId") : QString();
    if (!attachment.isEmpty() && services.pictures) {
        auto* picture = new CachedImage(*services.pictures, attachment, 8, 180, 360, card);
        picture->setObjectName(QStringLiteral("auditRecommendationPicture"));
        new PictureTap(picture, *services.pictures, attachment);
        column->addWidget(picture);
    }
    return card;
}

}  // namespace

QString verdictKey(int yes, int no, int average) {
    if (yes > no && yes > average)
        return QStringLiteral("result_high_potential");
    if (no > yes && no > average)
        return QStringLiteral("result_low_performance");
    return QStringLiteral("result_needs_clarity");
}

QList<RecommendationBlock> recommendationBlocks(const QString& text) {
    static const QRegularExpression tags(QStringLiteral("<(m|f|y|o)>(.*?)</\\1>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QList<RecommendationBlock> blocks;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = tags.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() > from)
            blocks.append({text.mid(from, match.capturedStart() - from), {}});
        blocks.append({match.captured(2), match.captured(1)});
        from = match.capturedEnd();
    }
    if (from < text.size() || blocks.isEmpty())
        blocks.append({text.mid(from), {}});
    return blocks;
}

BusinessStatusSummaryCard::BusinessStatusSummaryCard(int yes, int no, int average, int all, const Tr& tr,
                                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("businessStatusSummaryCard"));
    const auto share = [all](int count) { return all == 0 ? 0.0 : count * 100.0 / all; };
    m_shares = {share(no), share(yes), share(average)};
    auto* column = new QVBoxLayout(this);
    QLabel* title = translatedLabel(tr, QStringLiteral("business_status"), this, QStringLiteral("businessStatusTitle"));
    column->addWidget(title);
    auto* rings = new QHBoxLayout;
    const QList<std::pair<QColor, const char*>> kinds{
        {kNoRed, "unsatisfactory"}, {kYesGreen, "satisfactory"}, {QColor::fromRgba(0xFFFF9800), "uncertainty"}};
    for (int i = 0; i < kinds.size(); ++i) {
        auto* box = new QVBoxLayout;
        box->addWidget(new ShareRing(kinds.at(i).first, m_shares.at(i), this), 0, Qt::AlignHCenter);
        QLabel* label = plainLabel(QString(), this);
        label->setAlignment(Qt::AlignCenter);
        bindText(*label, tr, QString::fromLatin1(kinds.at(i).second));
        box->addWidget(label);
        rings->addLayout(box);
    }
    column->addLayout(rings);
}

ResultPage::ResultPage(QMap<int, QString> answers, QList<boost::json::object> questions, QString categoryId,
                       CardAuditServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)) {
    setObjectName(QStringLiteral("auditResultPage"));
    int yes = 0;
    int no = 0;
    int average = 0;
    for (const QString& given : answers) {
        yes += given == QLatin1String("YES") ? 1 : 0;
        no += given == QLatin1String("NO") ? 1 : 0;
        average += given == QLatin1String("AVERAGE") ? 1 : 0;
    }
    const int all = static_cast<int>(answers.size());
    auto* column = flushColumn(this);
    column->addWidget(titleBar(this, m_services.tr, "results_title", m_services.goBack));

    QScrollArea* scroll = framelessScroll(this);
    auto* body = new QWidget(scroll);
    auto* rows = new QVBoxLayout(body);
    rows->addWidget(new BouncingImage(QStringLiteral("assets/images/asist.json"), body), 0, Qt::AlignHCenter);
    auto* verdict =
        new TypingText(m_services.tr.text(verdictKey(yes, no, average)), std::chrono::milliseconds(10), {}, {}, body);
    verdict->setObjectName(QStringLiteral("auditVerdict"));
    verdict->setProperty("verdictKey", verdictKey(yes, no, average));
    verdict->setAlignment(Qt::AlignCenter);
    rows->addWidget(verdict);
    rows->addWidget(new BusinessStatusSummaryCard(yes, no, average, all, m_services.tr, body));
    for (int i = 0; i < all && i < questions.size(); ++i) {
        const QString given = answers.value(i);
        rows->addWidget(recommendationCard(given, exactOption(questions.at(i), given), m_services, body));
    }
    rows->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    auto* demo = new QPushButton(this);
    demo->setObjectName(QStringLiteral("auditDemoButton"));
    AppStyle::setIcon(*demo, QStringLiteral("play_arrow"), Qt::white, 20);
    bindText(*demo, m_services.tr, QStringLiteral("demo_label"));
    auto* signUp = new QPushButton(this);
    signUp->setObjectName(QStringLiteral("auditSignUpButton"));
    signUp->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*signUp, QStringLiteral("app_registration"), Qt::white, 20);
    bindText(*signUp, m_services.tr, QStringLiteral("sign_up"));
    connect(signUp, &QPushButton::clicked, this, [this, categoryId] {
        if (m_services.showAuthDialog)
            m_services.showAuthDialog(this, categoryId);
    });
    buttons->addWidget(demo, 1);
    buttons->addWidget(signUp, 1);
    column->addLayout(buttons);
}

QuestionAnswerPage::QuestionAnswerPage(QList<boost::json::object> questions, QString categoryId,
                                       CardAuditServices services, QWidget* parent)
    : QWidget(parent),
      m_questions(std::move(questions)),
      m_categoryId(std::move(categoryId)),
      m_services(std::move(services)),
      m_cards(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("questionAnswerPage"));
    auto* column = flushColumn(this);
    column->addWidget(titleBar(this, m_services.tr, "free_analytics", m_services.goBack));
    m_cards->setObjectName(QStringLiteral("auditCards"));
    column->addWidget(m_cards, 1);
    // Opened without questions there is nothing to answer; saying so is kinder than a blank page.
    if (m_questions.isEmpty()) {
        QLabel* none = plainLabel(QString(), m_cards, QStringLiteral("auditNoQuestions"), LabelWrap::Words);
        none->setAlignment(Qt::AlignCenter);
        bindText(*none, m_services.tr, QStringLiteral("Savollar mavjud emas"));
        m_cards->addWidget(none);
    }
    for (int index = 0; index < m_questions.size(); ++index) {
        auto* card = new QFrame(m_cards);
        card->setObjectName(QStringLiteral("auditQuestionCard"));
        auto* rows = new QVBoxLayout(card);
        auto* dot = new QLabel(card);
        dot->setObjectName(QStringLiteral("auditAnswerDot"));
        dot->setFixedSize(14, 14);
        dot->setVisible(false);
        rows->addWidget(dot, 0, Qt::AlignRight);
        m_dots.append(dot);
        rows->addWidget(new BouncingImage(QStringLiteral("assets/images/asist.json"), card), 0, Qt::AlignHCenter);
        const QString text = questionText(m_questions.at(index));
        auto* typed = new TypingText(text.isEmpty() ? QStringLiteral("Savol topilmadi.") : text,
                                     std::chrono::milliseconds(20), {}, {}, card);
        typed->setObjectName(QStringLiteral("auditQuestionText"));
        typed->setAlignment(Qt::AlignCenter);
        QFont screen = typed->font();
        screen.setFamilies({QStringLiteral("VT323"), QStringLiteral("DejaVu Sans Mono")});
        screen.setPointSize(16);
        typed->setFont(screen);
        rows->addWidget(typed, 1);
        rows->addWidget(horizontalRule(card));
        auto* buttons = new QHBoxLayout;
        const QList<std::tuple<const char*, const char*, const char*>> choices{
            {"YES", "yes", "check"}, {"NO", "no", "close"}, {"AVERAGE", "dont_know", "help_outline"}};
        for (const auto& [value, key, icon] : choices) {
            auto* button = new QPushButton(card);
            button->setObjectName(QStringLiteral("auditAnswer") + QString::fromLatin1(value));
            AppStyle::setIcon(*button, QString::fromLatin1(icon), QColor(0x21, 0x21, 0x21), 18);
            bindText(*button, m_services.tr, QString::fromLatin1(key));
            const QString answerValue = QString::fromLatin1(value);
            connect(button, &QPushButton::clicked, this, [this, index, answerValue] { answer(index, answerValue); });
            buttons->addWidget(button, 1);
        }
        rows->addLayout(buttons);
        m_cards->addWidget(card);
    }
}

int QuestionAnswerPage::currentCard() const {
    return m_cards ? m_cards->currentIndex() : -1;
}

void QuestionAnswerPage::answer(int index, const QString& value) {
    // A tap on a card that is no longer the one shown (a quick double tap) counts once.
    if (!m_cards || index != m_cards->currentIndex())
        return;
    m_answers.insert(index, value);
    QLabel* dot = m_dots.at(index);
    dot->setProperty("answer", value);
    repolish(*dot);
    dot->setVisible(true);
    if (index < m_questions.size() - 1) {
        m_cards->setCurrentIndex(index + 1);
        return;
    }
    // The result takes the cards' place: going back from it leaves the audit.
    auto* result = new ResultPage(m_answers, m_questions, m_categoryId, m_services, this);
    m_cards = nullptr;
    m_dots.clear();
    auto* column = static_cast<QVBoxLayout*>(layout());
    retireLayoutItems(*column);
    column->addWidget(result);
}

}  // namespace kavsar::audit
