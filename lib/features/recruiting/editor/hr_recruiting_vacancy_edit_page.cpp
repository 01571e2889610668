#include "features/recruiting/editor/hr_recruiting_vacancy_edit_page.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::recruiting {

namespace {

QWidget* editorSection(const Tr& tr, const QString& titleKey, const QString& icon, QWidget* trailing,
                       QVBoxLayout*& content, QWidget* parent, const QString& objectName) {
    auto* card = sheetDrawnWidget(parent, objectName);
    card->setProperty("recruitingCard", true);
    content = new QVBoxLayout(card);
    auto* header = new QHBoxLayout;
    QLabel* glyph = iconGlyph(card, icon, QColor::fromRgba(0xFF337AFF), 20);
    header->addWidget(glyph);
    auto* title = plainLabel(QString(), card);
    bindText(*title, tr, titleKey);
    title->setProperty("recruitingText", "cardTitle");
    header->addWidget(title, 1);
    if (trailing)
        header->addWidget(trailing);
    content->addLayout(header);
    return card;
}

QLabel* editorLabel(const Tr& tr, const QString& key, QWidget* parent) {
    auto* label = plainLabel(QString(), parent);
    bindText(*label, tr, key);
    return label;
}

std::optional<qint64> wholeCount(const QString& text) {
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

}  // namespace

HrRecruitingVacancyEditPage::HrRecruitingVacancyEditPage(RecruitingServices services, QString businessId,
                                                         std::optional<RecruitingVacancyDto> vacancy, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_service(services.client),
      m_businessId(std::move(businessId)),
      m_vacancy(std::move(vacancy)) {
    setObjectName(QStringLiteral("vacancyEditPage"));
    const Tr& tr = m_services.tr;
    auto* column = flushColumn(this);
    auto* bar = insetRow(nullptr, QMargins(12, 8, 12, 0));
    auto* back = tippedToolButton(this, QStringLiteral("vacancyEditBack"), QStringLiteral("arrow_back"),
                                  QColor::fromRgba(0xFF111827), 22, tr, QStringLiteral("Orqaga"));
    connect(back, &QToolButton::clicked, this, [this] { Q_EMIT finished(false); });
    bar->addWidget(back);
    QLabel* heading =
        translatedLabel(tr, m_vacancy ? QStringLiteral("Vakansiyani tahrirlash") : QStringLiteral("Yangi vakansiya"),
                        this, QStringLiteral("vacancyEditTitle"));
    bar->addWidget(heading, 1);
    column->addLayout(bar);

    auto* scroll = framelessScroll(this);
    auto* body = new QWidget(scroll);
    auto* form = insetColumn(body, QMargins(16, 12, 16, 16), 12);

    QVBoxLayout* basics = nullptr;
    form->addWidget(editorSection(tr, QStringLiteral("Asosiy ma’lumotlar"), QStringLiteral("work_outline"), nullptr,
                                  basics, body, QStringLiteral("vacancyBasics")));
    basics->addWidget(editorLabel(tr, QStringLiteral("Lavozim nomi"), body));
    m_roleName = new QLineEdit(m_vacancy ? m_vacancy->roleName : QString(), body);
    m_roleName->setObjectName(QStringLiteral("vacancyRoleName"));
    bindPlaceholder(*m_roleName, tr, QStringLiteral("Masalan: Sotuvchi"));
    basics->addWidget(m_roleName);
    m_roleNameError =
        translatedLabel(tr, QStringLiteral("Lavozim nomi majburiy"), body, QStringLiteral("vacancyRoleNameError"));
    m_roleNameError->hide();
    basics->addWidget(m_roleNameError);
    basics->addWidget(editorLabel(tr, QStringLiteral("Kerak bo‘lgan hodimlar soni"), body));
    m_count = new QLineEdit(m_vacancy && m_vacancy->requiredCount ? QString::number(*m_vacancy->requiredCount) : QString(),
                            body);
    m_count->setObjectName(QStringLiteral("vacancyCount"));
    m_count->setInputMethodHints(Qt::ImhDigitsOnly);
    bindPlaceholder(*m_count, tr, QStringLiteral("Masalan: 3"));
    basics->addWidget(m_count);
    auto* activeRow = new QHBoxLayout;
    m_active = new ToggleSwitch(body);
    m_active->setObjectName(QStringLiteral("vacancyActive"));
    m_active->setCheckable(true);
    m_active->setChecked(m_vacancy ? m_vacancy->active : true);
    activeRow->addWidget(m_active);
    activeRow->addWidget(editorLabel(tr, QStringLiteral("Faol vakansiya"), body), 1);
    basics->addLayout(activeRow);

    m_aiButton = tippedToolButton(body, QStringLiteral("vacancyAiGenerate"), QStringLiteral("auto_awesome"),
                                  QColor::fromRgba(0xFF5E35B1), 22, tr, QStringLiteral("AI generatsiya"));
    connect(m_aiButton, &QToolButton::clicked, this, [this] { aiGenerate(); });
    QVBoxLayout* questions = nullptr;
    form->addWidget(editorSection(tr, QStringLiteral("Nomzodga savollar"), QStringLiteral("help_outline"), m_aiButton,
                                  questions, body, QStringLiteral("vacancyQuestions")));
    m_questionRows = new QVBoxLayout;
    questions->addLayout(m_questionRows);
    auto* addQuestionButton = new QPushButton(body);
    addQuestionButton->setObjectName(QStringLiteral("vacancyAddQuestion"));
    AppStyle::setIcon(*addQuestionButton, QStringLiteral("add"), QColor::fromRgba(0xFF337AFF), 18);
    bindText(*addQuestionButton, tr, QStringLiteral("Savol qo‘shish"));
    connect(addQuestionButton, &QPushButton::clicked, this, [this] { addQuestion(); });
    questions->addWidget(addQuestionButton, 0, Qt::AlignLeft);
    const QStringList initial = m_vacancy ? m_vacancy->questions : QStringList();
    for (const QString& question : initial)
        addQuestion(question);
    if (m_questions.isEmpty())
        addQuestion();

    QVBoxLayout* prompt = nullptr;
    form->addWidget(editorSection(tr, QStringLiteral("AI Prompt"), QStringLiteral("auto_awesome"), nullptr, prompt, body,
                                  QStringLiteral("vacancyPromptSection")));
    prompt->addWidget(editorLabel(tr, QStringLiteral("AI uchun promt (resume tahlili uchun)"), body));
    m_aiPrompt = new QPlainTextEdit(m_vacancy ? m_vacancy->aiPrompt.value_or(QString()) : QString(), body);
    m_aiPrompt->setObjectName(QStringLiteral("vacancyAiPrompt"));
    followLanguage(*m_aiPrompt, tr, [this, &tr] {
        m_aiPrompt->setPlaceholderText(tr.text(QStringLiteral("AI generatsiya bosilsa avtomatik to‘ladi yoki qo‘lda yozing")));
    });
    prompt->addWidget(m_aiPrompt);

    m_saveButton = roleButton(QString(), body, QStringLiteral("vacancySave"), ButtonRole::primary);
    m_saveButton->setMinimumHeight(44);
    AppStyle::setIcon(*m_saveButton, QStringLiteral("save"), QColor::fromRgba(0xFFFFFFFF), 18);
    followLanguage(*m_saveButton, tr, [this, &tr] {
        m_saveButton->setText(tr.text(m_saving ? QStringLiteral("Saqlanmoqda...") : QStringLiteral("Saqlash")));
    });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    form->addWidget(m_saveButton);
    form->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

void HrRecruitingVacancyEditPage::addQuestion(const QString& text) {
    const Tr& tr = m_services.tr;
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("vacancyQuestionRow"));
    auto* line = flushRow(row);
    auto* number = new QLabel(row);
    number->setObjectName(QStringLiteral("vacancyQuestionNumber"));
    line->addWidget(number);
    auto* field = new QLineEdit(text, row);
    field->setObjectName(QStringLiteral("vacancyQuestion"));
    bindPlaceholder(*field, tr, QStringLiteral("Savol matnini yozing"));
    line->addWidget(field, 1);
    auto* remove = tippedToolButton(row, QStringLiteral("vacancyRemoveQuestion"), QStringLiteral("delete_outline"),
                                    QColor::fromRgba(0xFFD32F2F), 20, tr, QStringLiteral("Savolni o‘chirish"));
    connect(remove, &QToolButton::clicked, this, [this, field] { removeQuestion(field); });
    line->addWidget(remove);
    m_questionRows->addWidget(row);
    m_questions.append(field);
    followLanguage(*number, tr, [this] { renumberQuestions(); });
    renumberQuestions();
}

void HrRecruitingVacancyEditPage::removeQuestion(QLineEdit* field) {
    const qsizetype index = m_questions.indexOf(field);
    if (index < 0)
        return;
    m_questions.removeAt(index);
    delete field->parentWidget();
    if (m_questions.isEmpty())
        addQuestion();
    renumberQuestions();
}

void HrRecruitingVacancyEditPage::renumberQuestions() {
    for (qsizetype index = 0; index < m_questions.size(); ++index) {
        if (auto* number = m_questions.at(index)->parentWidget()->findChild<QLabel*>(QStringLiteral("vacancyQuestionNumber")))
            number->setText(m_services.tr.text(QStringLiteral("Savol %1")).arg(index + 1));
    }
}

QStringList HrRecruitingVacancyEditPage::collectQuestions() const {
    QStringList questions;
    for (const QLineEdit* field : m_questions) {
        const QString text = field->text().trimmed();
        if (!text.isEmpty())
            questions.append(text);
    }
    return questions;
}

void HrRecruitingVacancyEditPage::setSaving(bool saving) {
    m_saving = saving;
    m_saveButton->setEnabled(!saving);
    m_saveButton->setText(
        m_services.tr.text(saving ? QStringLiteral("Saqlanmoqda...") : QStringLiteral("Saqlash")));
}

void HrRecruitingVacancyEditPage::setGenerating(bool generating) {
    m_generating = generating;
    m_aiButton->setEnabled(!generating);
    AppStyle::setIcon(*m_aiButton, generating ? QStringLiteral("hourglass_top") : QStringLiteral("auto_awesome"),
                      QColor::fromRgba(0xFF5E35B1), 22);
}

QCoro::Task<void> HrRecruitingVacancyEditPage::aiGenerate() {
    if (m_generating)
        co_return;
    const QString roleName = m_roleName->text().trimmed();
    if (roleName.isEmpty()) {
        recruitingNotice(this, m_services.tr, QStringLiteral("Avval lavozim nomini yozing"), false,
                         std::chrono::seconds(2));
        co_return;
    }
    QPointer<HrRecruitingVacancyEditPage> self(this);
    setGenerating(true);
    try {
        auto generating = m_service.aiGenerateQuestions(roleName, collectQuestions());
        const AiGenerateVacancyRes result = co_await generating;
        if (!self)
            co_return;
        for (QLineEdit* field : std::as_const(m_questions))
            delete field->parentWidget();
        m_questions.clear();
        for (const QString& question : result.questions)
            addQuestion(question);
        m_aiPrompt->setPlainText(result.aiPrompt);
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        recruitingNotice(this, m_services.tr,
                         m_services.tr.text(QStringLiteral("AI generatsiyada xatolik: ")) + recruitingErrorText(error), true,
                         std::chrono::seconds(2));
    }
    setGenerating(false);
}

QCoro::Task<void> HrRecruitingVacancyEditPage::save() {
    if (m_saving)
        co_return;
    const QString roleName = m_roleName->text().trimmed();
    m_roleNameError->setVisible(roleName.isEmpty());
    if (roleName.isEmpty())
        co_return;
    QPointer<HrRecruitingVacancyEditPage> self(this);
    setSaving(true);
    RecruitingVacancyDto vacancy;
    vacancy.id = m_vacancy ? m_vacancy->id : std::nullopt;
    vacancy.businessId = m_businessId;
    vacancy.roleId = m_vacancy ? m_vacancy->roleId : std::nullopt;
    vacancy.roleName = roleName;
    const QString prompt = m_aiPrompt->toPlainText().trimmed();
    vacancy.aiPrompt = prompt.isEmpty() ? std::nullopt : std::optional<QString>(prompt);
    vacancy.requiredCount = wholeCount(m_count->text());
    vacancy.active = m_active->isChecked();
    vacancy.questions = collectQuestions();
    try {
        auto saving = m_service.saveVacancy(vacancy);
        co_await saving;
        if (!self)
            co_return;
        setSaving(false);
        Q_EMIT finished(true);
        co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        recruitingNotice(this, m_services.tr,
                         m_services.tr.text(QStringLiteral("Saqlashda xatolik: ")) + recruitingErrorText(error), true,
                         std::chrono::seconds(2));
    }
    setSaving(false);
}

}  // namespace kavsar::recruiting
