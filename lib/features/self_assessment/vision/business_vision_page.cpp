#include "features/self_assessment/vision/business_vision_page.h"

#include "core/translation/tr.h"
#include "features/self_assessment/common/assessment_http.h"
#include "features/self_assessment/common/assessment_outcome.h"
#include "features/self_assessment/common/assessment_ui.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kavsar::self_assessment {

namespace {

Q_LOGGING_CATEGORY(lcVision, "kavsar.self_assessment.vision")

struct VisionCardSpec {
    const char* heading;
    const char* icon;
    QString BusinessVisionResult::*field;
};

const std::array<VisionCardSpec, BusinessVisionPage::kVisionTexts>& visionCards() {
    static const std::array<VisionCardSpec, BusinessVisionPage::kVisionTexts> cards{{
        {"hr_manager.vision_business_model", "business", &BusinessVisionResult::businessModel},
        {"hr_manager.vision_customers", "people", &BusinessVisionResult::customersVision},
        {"hr_manager.vision_market", "pie_chart", &BusinessVisionResult::marketVision},
        {"hr_manager.vision_staff", "groups", &BusinessVisionResult::staffVision},
        {"hr_manager.vision_tech_fin", "trending_up", &BusinessVisionResult::technologyAndFinanceVision},
        {"hr_manager.vision_worthy_formula", "lightbulb", &BusinessVisionResult::worthyFormulaAdvice},
    }};
    return cards;
}

// A text box that grows with what it holds.
class GrowingTextEdit : public QTextEdit {
public:
    explicit GrowingTextEdit(QWidget* parent) : QTextEdit(parent) {
        setAcceptRichText(false);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(document(), &QTextDocument::contentsChanged, this, [this] { updateGeometry(); });
    }
    QSize sizeHint() const override {
        const int height = static_cast<int>(document()->size().height()) + 12;
        return {QTextEdit::sizeHint().width(), std::max(height, fontMetrics().lineSpacing() * 3)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTextEdit::resizeEvent(event);
        document()->setTextWidth(viewport()->width());
        updateGeometry();
    }
};

}  // namespace

BusinessVisionPage::BusinessVisionPage(const Tr& tr, ApiClient& client, QString businessId, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_businessId(std::move(businessId)), m_service(client) {
    setObjectName(QStringLiteral("businessVisionPage"));
    auto* column = flushColumn(this);
    m_title = keyLabel(tr, QStringLiteral("hr_manager.vision_title"), this, QStringLiteral("visionTitle"));
    m_title->setContentsMargins(16, 8, 16, 0);

    column->addWidget(m_title);
    m_body = new QStackedWidget(this);
    m_body->addWidget(progressRing(m_body, QStringLiteral("visionProgress")));
    m_chat = new QuestionChat(tr, QStringLiteral("hr_manager.vision_no_questions"),
                              QStringLiteral("hr_manager.vision_chat_hint"), m_body);
    connect(m_chat, &QuestionChat::sendRequested, this, [this] { sendAnswer(); });
    m_body->addWidget(m_chat);
    m_body->addWidget(resultView());
    column->addWidget(m_body, 1);
    render();
    start();
}

void BusinessVisionPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showOwnTitleUnlessStacked(*this, *m_title);
}

QWidget* BusinessVisionPage::resultView() {
    const auto [scroll, inner, column] = scrolledColumn(m_body, QStringLiteral("visionResult"));

    auto* heading = new QHBoxLayout;
    QLabel* eye = iconGlyph(inner, QStringLiteral("visibility"), QColor(0x337AFF), 28);
    heading->addWidget(eye);
    QLabel* title =
        keyLabel(m_tr, QStringLiteral("hr_manager.vision_result_title"), inner, QStringLiteral("visionResultTitle"));

    heading->addWidget(title, 1);
    column->addLayout(heading);
    column->addWidget(keyLabel(m_tr, QStringLiteral("hr_manager.vision_result_subtitle"), inner,
                               QStringLiteral("visionResultSubtitle")));
    m_editButton = roleButton(QString(), inner, QStringLiteral("visionEditButton"), ButtonRole::primary);
    connect(m_editButton, &QPushButton::clicked, this, [this] { editOrSave(); });
    followLanguage(*m_editButton, m_tr, [this] {
        m_editButton->setText(m_tr.text(m_editing ? QStringLiteral("hr_manager.vision_save_button")
                                                  : QStringLiteral("hr_manager.vision_edit_button")));
    });
    column->addWidget(m_editButton, 0, Qt::AlignRight);

    for (int i = 0; i < kVisionTexts; ++i) {
        const VisionCardSpec& spec = visionCards()[static_cast<size_t>(i)];
        const QString name = QStringLiteral("visionCard%1").arg(i);
        QFrame* card = cardFrame(inner, name);
        auto* cardColumn = insetColumn(card, 16, 12);
        auto* row = new QHBoxLayout;
        QLabel* icon = iconGlyph(card, QString::fromLatin1(spec.icon), QColor(0x337AFF), 22);
        row->addWidget(icon);
        QLabel* head = keyLabel(m_tr, QString::fromLatin1(spec.heading), card, name + QStringLiteral("Heading"));
        makeBold(*head);
        row->addWidget(head, 1);
        cardColumn->addLayout(row);
        auto* body = new QStackedWidget(card);
        QLabel* text = plainLabel(QString(), body, name + QStringLiteral("Text"), LabelWrap::Words);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        body->addWidget(text);
        auto* editor = new GrowingTextEdit(body);
        editor->setObjectName(name + QStringLiteral("Editor"));
        body->addWidget(editor);
        cardColumn->addWidget(body);
        m_texts[static_cast<size_t>(i)] = text;
        m_editors[static_cast<size_t>(i)] = editor;
        m_cardBodies[static_cast<size_t>(i)] = body;
        column->addWidget(card);
    }

    QLabel* numbersTitle =
        keyLabel(m_tr, QStringLiteral("hr_manager.vision_numbers_title"), inner, QStringLiteral("visionNumbersTitle"));

    column->addWidget(numbersTitle);
    column->addWidget(keyLabel(m_tr, QStringLiteral("hr_manager.vision_numbers_subtitle"), inner,
                               QStringLiteral("visionNumbersSubtitle")));
    m_numbers = new QWidget(inner);
    m_numbersColumn = flushColumn(m_numbers);
    column->addWidget(m_numbers);
    column->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

void BusinessVisionPage::render() {
    m_chat->setInputEnabled(!m_busy && !m_vision && !m_loading);
    if (m_loading) {
        m_body->setCurrentIndex(0);
        return;
    }
    m_failureView = replaceLoadFailure(m_failureView, *m_body, m_tr, m_failure, [this] {
        m_failure = nullptr;
        start();
    });
    if (m_failureView) {
        m_body->setCurrentWidget(m_failureView);
        return;
    }
    if (!m_vision) {
        m_body->setCurrentIndex(1);
        return;
    }
    m_editButton->setEnabled(!m_busy);
    m_editButton->setText(m_tr.text(m_editing ? QStringLiteral("hr_manager.vision_save_button")
                                              : QStringLiteral("hr_manager.vision_edit_button")));
    m_editButton->setIcon(AppStyle::icon(m_editing ? QStringLiteral("save") : QStringLiteral("edit"), Qt::white, 18));
    for (int i = 0; i < kVisionTexts; ++i) {
        const auto index = static_cast<size_t>(i);
        m_texts[index]->setText(m_vision.value().*(visionCards()[index].field));
        m_cardBodies[index]->setCurrentIndex(m_editing ? 1 : 0);
    }
    retireLayoutItems(*m_numbersColumn);
    if (m_vision->numbers.empty()) {
        QLabel* empty = keyLabel(m_tr, QStringLiteral("hr_manager.vision_numbers_empty"), m_numbers,
                                 QStringLiteral("visionNumbersEmpty"));

        m_numbersColumn->addWidget(empty);
    } else {
        for (const auto& entry : m_vision->numbers) {
            const QString key = toolkit::json::toQString(entry.key());
            QLabel* chip = plainLabel(key + QStringLiteral(": ") + toolkit::json::anyAsText(entry.value()), m_numbers,
                                      QStringLiteral("visionNumberChip"), LabelWrap::Words);

            m_numbersColumn->addWidget(chip, 0, Qt::AlignLeft);
        }
    }
    m_body->setCurrentIndex(2);
}

void BusinessVisionPage::copyIntoEditors() {
    if (!m_vision)
        return;
    for (size_t i = 0; i < visionCards().size(); ++i)
        m_editors[i]->setPlainText(m_vision.value().*(visionCards()[i].field));
}

QString BusinessVisionPage::opening(const VisionSection& section) const {
    return section.title + QStringLiteral("\n\n") + section.questions.first().text;
}

QCoro::Task<void> BusinessVisionPage::start() {
    QPointer<BusinessVisionPage> self(this);
    m_loading = true;
    render();
    try {
        auto reading = m_service.fetchExistingVision(m_businessId);
        std::optional<BusinessVisionResult> saved = co_await reading;
        if (!self)
            co_return;
        if (saved) {
            m_vision = std::move(saved);
            m_loading = false;
            copyIntoEditors();
            render();
            co_return;
        }
        auto asking = m_service.fetchQuestions(m_tr.language());
        QList<VisionSection> sections = co_await asking;
        if (!self)
            co_return;
        m_sections = std::move(sections);
        m_loading = false;
        if (!m_sections.isEmpty() && !m_sections.first().questions.isEmpty())
            m_chat->addLine(true, QString(), opening(m_sections.first()));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcVision).noquote() << "vision not loaded:" << failureText(error);
        m_sections.clear();
        m_loading = false;
        m_failure = std::current_exception();
    }
    render();
}

QCoro::Task<void> BusinessVisionPage::sendAnswer() {
    const QString text = m_chat->inputText().trimmed();
    if (text.isEmpty() || m_busy || m_loading || m_vision || m_sections.isEmpty())
        co_return;
    const VisionSection& section = m_sections.at(m_sectionIndex);
    // A section without questions takes no answer; the owner goes on with the next one.
    if (m_questionIndex >= section.questions.size())
        co_return;
    const VisionQuestion& question = section.questions.at(m_questionIndex);
    m_chat->addLine(false, QString(), text);
    m_answers << VisionAnswer{section.code, question.id, text};
    m_chat->clearInput();
    if (m_questionIndex + 1 < section.questions.size()) {
        ++m_questionIndex;
        m_chat->addLine(true, QString(), section.questions.at(m_questionIndex).text);
        co_return;
    }
    // The next section that asks something; sections without questions are passed by.
    for (int next = m_sectionIndex + 1; next < m_sections.size(); ++next) {
        if (m_sections.at(next).questions.isEmpty())
            continue;
        m_sectionIndex = next;
        m_questionIndex = 0;
        m_chat->addLine(true, QString(), opening(m_sections.at(next)));
        co_return;
    }
    auto running = runVision();
    co_await running;
}

QCoro::Task<void> BusinessVisionPage::runVision() {
    QPointer<BusinessVisionPage> self(this);
    m_busy = true;
    m_chat->addLine(true, QStringLiteral("hr_manager.vision_ai_thinking"));
    render();
    auto running = announceOutcome(
        this, m_tr, m_service.runVision(m_answers, m_businessId, m_tr.language()),
        [this](BusinessVisionResult vision) {
            m_vision = std::move(vision);
            copyIntoEditors();
        },
        QStringLiteral("hr_manager.vision_ready"), &lcVision, "vision not generated:");
    co_await running;
    if (!self)
        co_return;
    m_busy = false;
    render();
}

QCoro::Task<void> BusinessVisionPage::editOrSave() {
    if (!m_vision || m_busy)
        co_return;
    if (!m_editing) {
        m_editing = true;
        copyIntoEditors();
        render();
        co_return;
    }
    QPointer<BusinessVisionPage> self(this);
    m_busy = true;
    for (size_t i = 0; i < visionCards().size(); ++i)
        m_vision.value().*(visionCards()[i].field) = m_editors[i]->toPlainText().trimmed();
    render();
    auto updating = announceOutcome(
        this, m_tr, m_service.updateVision(*m_vision),
        [this](BusinessVisionResult stored) {
            m_vision = std::move(stored);
            m_editing = false;
            copyIntoEditors();
        },
        QStringLiteral("hr_manager.vision_saved"), &lcVision, "vision not saved:");
    co_await updating;
    if (!self)
        co_return;
    m_busy = false;
    render();
}

}  // namespace kavsar::self_assessment
