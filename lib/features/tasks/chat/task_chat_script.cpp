#include "features/tasks/chat/task_chat_script.h"

#include "features/tasks/models/task_importance.h"
#include "toolkit/numbers/number_reader.h"

#include <QRegularExpression>

#include <cmath>

namespace kavsar::tasks {

namespace {

const QString kChooseDate = QStringLiteral("Sana tanlash");
const QString kToday = QStringLiteral("Bugun");
const QString kSkip = QStringLiteral("O‘tkazib yuborish");
const QString kChooseFiles = QStringLiteral("Fayl tanlash");
const QString kYes = QStringLiteral("Ha");
const QString kNo = QStringLiteral("Yo‘q");
const QString kYesSend = QStringLiteral("Ha, yubor");
const QString kUnknownName = QStringLiteral("Noma’lum");

// The apostrophes people type in Uzbek Latin ("o‘", "o'", "oʻ", ...) folded away, so a word
// matches however the keyboard wrote it.
QString withoutApostrophes(QString text) {
    static const QRegularExpression apostrophes(QStringLiteral("['’‘ʻʼ`´]"));
    return text.remove(apostrophes);
}

QString asName(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? kUnknownName : trimmed;
}

// The id an answer names: the one listed under that name, else the first entry with an id whose
// name (as `nameOf` shows it) or id is the answer in any case. `key` is the answer normalised.
template <typename Entry, typename NameOf>
std::optional<QString> idAnswered(const QString& key, const QHash<QString, QString>& idByName,
                                  const QList<Entry>& entries, NameOf nameOf) {
    if (const auto found = idByName.constFind(key); found != idByName.constEnd())
        return *found;
    for (const Entry& entry : entries) {
        const QString id = entry.id.trimmed();
        if (id.isEmpty())
            continue;
        if (nameOf(entry).toLower() == key || id.toLower() == key)
            return id;
    }
    return std::nullopt;
}

}  // namespace

TaskChatScript::TaskChatScript(QString employeeId, QString employeeName, std::optional<QString> branchId,
                               std::function<QDateTime()> now)
    : m_employeeId(std::move(employeeId)),
      m_employeeName(std::move(employeeName)),
      m_now(std::move(now)),
      m_branchId(std::move(branchId)),
      m_startDate(m_now()) {}

QString TaskChatScript::norm(const QString& text) {
    return text.simplified().toLower();
}

bool TaskChatScript::isNo(const QString& text) {
    return withoutApostrophes(norm(text)) == QStringLiteral("yoq");
}

bool TaskChatScript::isSkip(const QString& answer) const {
    return withoutApostrophes(norm(answer)).contains(QStringLiteral("otkaz"));
}

QString TaskChatScript::fill(const QString& pattern, const QStringList& args) {
    QString out;
    out.reserve(pattern.size());
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        qsizetype end = at + 1;
        while (pattern[at] == QLatin1Char('%') && end < pattern.size() && pattern[end].isDigit())
            ++end;
        const qsizetype number = end > at + 1 ? pattern.mid(at + 1, end - at - 1).toLongLong() : 0;
        if (number >= 1 && number <= args.size()) {
            out += args[number - 1];
            at = end - 1;
        } else {
            out += pattern[at];
        }
    }
    return out;
}

QString TaskChatScript::choiceKey(const QString& choice) {
    static const QHash<QString, QString> keys{
        {kYes, QStringLiteral("task_chat_bot.yes")},
        {kNo, QStringLiteral("task_chat_bot.no")},
        {kYesSend, QStringLiteral("task_chat_bot.yes_send")},
        {kToday, QStringLiteral("task_chat_bot.today")},
        {kChooseDate, QStringLiteral("task_chat_bot.choose_date")},
        {kSkip, QStringLiteral("task_chat_bot.skip")},
        {kChooseFiles, QStringLiteral("task_chat_bot.choose_files")},
    };
    const QString importance = importanceKey(choice);
    return importance.isEmpty() ? keys.value(choice) : importance;
}

void TaskChatScript::pushBot(const char* key, const QString& source, QStringList args, QStringList quick) {
    m_messages.append({QStringLiteral("bot"), fill(source, args), QString::fromLatin1(key), std::move(args), {}});
    m_choices = std::move(quick);
}

void TaskChatScript::pushMe(const QString& text, const QString& key) {
    m_messages.append({QStringLiteral("me"), text, key, {}, {}});
    m_choices.clear();
}

void TaskChatScript::start() {
    pushBot("task_chat_bot.greet",
            QStringLiteral("Assalomu alaykum! Men vazifani chat orqali yozib olaman. %1 ga vazifa beramizmi?"),
            {m_employeeName}, {kYes, kNo});
    m_step = TaskStep::confirmHasTask;
}

QStringList TaskChatScript::branchNames() const {
    QStringList names;
    for (const BranchModel& branch : m_branches)
        names.append(asName(branch.name));
    return names;
}

void TaskChatScript::offerBranches() {
    if (m_branches.isEmpty()) {
        pushBot("task_chat_bot.no_branches",
                QStringLiteral("Filiallar topilmadi. Ilova keshi yoki internetni tekshiring."));
        return;
    }
    m_branchIdByName.clear();
    for (const BranchModel& branch : std::as_const(m_branches)) {
        if (!branch.id.trimmed().isEmpty())
            m_branchIdByName.insert(norm(asName(branch.name)), branch.id.trimmed());
    }
    askBranch();
}

void TaskChatScript::askBranch() {
    pushBot("task_chat_bot.ask_branch", QStringLiteral("3) Filialni tanlang."), {}, branchNames());
    m_step = TaskStep::branch;
}

std::optional<QString> TaskChatScript::findBranch(const QString& answer) const {
    return idAnswered(norm(answer), m_branchIdByName, m_branches,
                      [](const BranchModel& branch) { return asName(branch.name); });
}

std::optional<QString> TaskChatScript::findType(const QString& answer) const {
    return idAnswered(norm(answer), m_typeIdByName, m_taskTypes,
                      [](const TaskType& type) { return type.name.trimmed(); });
}

TaskChatScript::Action TaskChatScript::handleInput(const QString& answer) {
    const QString text = answer.trimmed();
    if (text.isEmpty())
        return Action::none;
    if (m_step == TaskStep::startDate && norm(text) == norm(kChooseDate))
        return Action::pickStartDate;
    if (m_step == TaskStep::deadLine && norm(text) == norm(kChooseDate))
        return Action::pickDeadLine;
    if (m_step == TaskStep::files && norm(text) == norm(kChooseFiles))
        return Action::openFiles;
    // A tapped choice is repeated in the interface language; a typed word stays as typed.
    pushMe(text, m_choices.contains(text) ? choiceKey(text) : QString());
    switch (m_step) {
    case TaskStep::greet:
    case TaskStep::submitting:
    case TaskStep::done:
        return Action::none;
    case TaskStep::confirmHasTask:
        if (!isNo(text) && (norm(text) == QStringLiteral("ha") || text.toLower().startsWith(QLatin1Char('y')))) {
            pushBot("task_chat_bot.ask_title",
                    QStringLiteral("Ajoyib! 1) Vazifa nomini kiriting (masalan: “Yangi mijozlarni qo‘shish "
                                   "kampaniyasi”)."));
            m_step = TaskStep::title;
        } else {
            pushBot("task_chat_bot.not_now",
                    QStringLiteral("Xo‘p, hozircha bekor qilindi. Keyinroq qaytishingiz mumkin."));
            m_step = TaskStep::done;
        }
        return Action::none;
    case TaskStep::title:
        m_title = text;
        pushBot("task_chat_bot.ask_description",
                QStringLiteral("2) Vazifa tavsifini yozing (qisqacha maqsad va izoh)."));
        m_step = TaskStep::description;
        return Action::none;
    case TaskStep::description:
        m_description = text;
        offerBranches();
        return Action::none;
    case TaskStep::branch: {
        const std::optional<QString> id = findBranch(text);
        if (!id) {
            pushBot("task_chat_bot.branch_unknown", QStringLiteral("Filial topilmadi. Ro‘yxatdan birini tanlang."), {},
                    branchNames());
            return Action::none;
        }
        m_branchId = id;
        QString name = kUnknownName;
        for (const BranchModel& branch : std::as_const(m_branches)) {
            if (branch.id.trimmed() == *id) {
                name = asName(branch.name);
                break;
            }
        }
        pushBot("task_chat_bot.branch_chosen", QStringLiteral("Filial: %1 tanlandi."), {name});
        return Action::loadTaskTypes;
    }
    case TaskStep::taskType: {
        const std::optional<QString> id = findType(text);
        if (!id) {
            QStringList names;
            for (const TaskType& type : std::as_const(m_taskTypes))
                names.append(asName(type.name));
            pushBot("task_chat_bot.type_unknown", QStringLiteral("Vazifa tipi topilmadi. Iltimos ro‘yxatdan tanlang."),
                    {}, names);
            return Action::none;
        }
        m_taskTypeId = id;
        pushBot("task_chat_bot.ask_importance", QStringLiteral("5) Muhimlik darajasini tanlang."), {},
                importanceCodes());
        m_step = TaskStep::importance;
        return Action::none;
    }
    case TaskStep::importance: {
        const QString upper = text.toUpper();
        if (!importanceCodes().contains(upper)) {
            pushBot("task_chat_bot.importance_unknown",
                    QStringLiteral("Noto‘g‘ri qiymat. LOW/MEDIUM/HIGH dan birini tanlang."), {}, importanceCodes());
            return Action::none;
        }
        m_importance = upper;
        pushBot("task_chat_bot.ask_start", QStringLiteral("6) Boshlanish sanasini tanlang."), {},
                {kToday, kChooseDate});
        m_step = TaskStep::startDate;
        return Action::none;
    }
    case TaskStep::startDate:
        if (norm(text) != norm(kToday)) {
            pushBot("task_chat_bot.press_date_buttons", QStringLiteral("Sana tanlash uchun tugmalardan birini bosing."),
                    {}, {kToday, kChooseDate});
            return Action::none;
        }
        m_startDate = m_now();
        pushBot("task_chat_bot.ask_deadline", QStringLiteral("7) Deadline tanlang (ixtiyoriy)."), {},
                {kChooseDate, kSkip});
        m_step = TaskStep::deadLine;
        return Action::none;
    case TaskStep::deadLine:
        if (!isSkip(text)) {
            pushBot("task_chat_bot.press_date_button", QStringLiteral("Sana tanlash uchun tugmani bosing."), {},
                    {kChooseDate, kSkip});
            return Action::none;
        }
        m_deadLine.reset();
        pushBot("task_chat_bot.ask_price",
                QStringLiteral("8) Hodimga belgilangan to‘lov (bonus) summasini kiriting (masalan 150000)."));
        m_step = TaskStep::price;
        return Action::none;
    case TaskStep::price: {
        QString digits = text;
        digits.remove(QRegularExpression(QStringLiteral("\\s")));
        digits.replace(QLatin1Char(','), QLatin1Char('.'));
        // The one number reader refuses "nan" and "inf", which would otherwise reach the request.
        const std::optional<double> price = toolkit::numbers::read(digits, {u'.', QChar(), false});
        if (!price || *price < 0) {
            pushBot("task_chat_bot.price_unreadable", QStringLiteral("Raqam kiriting. Misol: 150000 yoki 0"));
            return Action::none;
        }
        m_price = *price;
        pushBot("task_chat_bot.ask_files", QStringLiteral("9) Fayl(lar)ni biriktirasizmi?"), {}, {kChooseFiles, kSkip});
        m_step = TaskStep::files;
        return Action::none;
    }
    case TaskStep::files:
        if (!isSkip(text)) {
            pushBot("task_chat_bot.press_button", QStringLiteral("Tugmalardan birini tanlang."), {},
                    {kChooseFiles, kSkip});
            return Action::none;
        }
        goSummary();
        return Action::none;
    case TaskStep::summary:
        if (!isNo(text) && (norm(text) == QStringLiteral("ha") || text.toLower().startsWith(QLatin1Char('y')) ||
                            norm(text).contains(QStringLiteral("yubor")))) {
            m_step = TaskStep::submitting;
            return Action::submit;
        }
        pushBot("task_chat_bot.cancelled", QStringLiteral("Bekor qilindi."));
        m_step = TaskStep::done;
        return Action::none;
    }
    return Action::none;
}

void TaskChatScript::taskTypesLoaded(QList<TaskType> types) {
    if (m_step != TaskStep::branch)
        return;
    m_taskTypes = std::move(types);
    if (m_taskTypes.isEmpty()) {
        pushBot("task_chat_bot.no_task_types",
                QStringLiteral("Bu filial uchun vazifa tiplari topilmadi. Boshqa filialni tanlang."), {},
                branchNames());
        return;
    }
    m_typeIdByName.clear();
    QStringList names;
    for (const TaskType& type : std::as_const(m_taskTypes)) {
        const QString name = type.name.trimmed();
        const QString id = type.id.trimmed();
        if (name.isEmpty() || id.isEmpty())
            continue;
        m_typeIdByName.insert(norm(name), id);
        names.append(name);
    }
    pushBot("task_chat_bot.ask_type", QStringLiteral("4) Vazifa tipini tanlang."), {}, names);
    m_step = TaskStep::taskType;
}

void TaskChatScript::dateChosen(bool start, std::optional<QDate> day) {
    if (!day)
        return;
    if (start && m_step == TaskStep::startDate) {
        m_startDate = day->startOfDay();
        pushBot("task_chat_bot.ask_deadline", QStringLiteral("7) Deadline tanlang (ixtiyoriy)."), {},
                {kChooseDate, kSkip});
        m_step = TaskStep::deadLine;
    } else if (!start && m_step == TaskStep::deadLine) {
        m_deadLine = day->startOfDay();
        pushBot("task_chat_bot.ask_price",
                QStringLiteral("8) Hodimga belgilangan to‘lov (bonus) summasini kiriting (masalan 150000)."));
        m_step = TaskStep::price;
    }
}

void TaskChatScript::filesSheetClosed(bool chosen, const QStringList& references) {
    if (m_step != TaskStep::files)
        return;
    if (chosen) {
        m_fileDataList.append(references);
        pushBot("task_chat_bot.files_uploaded", QStringLiteral("%1 ta fayl yuklandi."),
                {QString::number(references.size())});
    }
    goSummary();
}

void TaskChatScript::audioSending() {
    pushMe(QStringLiteral("🎤 Audio xabar yuborilmoqda..."), QStringLiteral("task_chat_bot.audio_sending"));
}

void TaskChatScript::audioUploaded(std::optional<QString> reference, bool failed) {
    if (failed) {
        pushBot("task_chat_bot.audio_failed", QStringLiteral("❌ Audio yuklashda xatolik yuz berdi."));
        return;
    }
    if (!reference)
        return;
    m_fileDataList.append(*reference);
    if (m_step == TaskStep::description) {
        m_description = QStringLiteral("🎤 Audio xabar biriktirilgan");
        pushBot("task_chat_bot.audio_as_description", QStringLiteral("Audio xabar tavsif sifatida qabul qilindi."));
        if (m_branches.isEmpty())
            pushBot("task_chat_bot.no_branches_short", QStringLiteral("Filiallar topilmadi."));
        else
            askBranch();
        return;
    }
    pushBot("task_chat_bot.audio_attached", QStringLiteral("✅ Audio xabar fayl sifatida biriktirildi."));
    if (m_step == TaskStep::files)
        goSummary();
}

void TaskChatScript::goSummary() {
    const auto orDash = [](const std::optional<QString>& value) {
        return value && !value->isEmpty() ? *value : QStringLiteral("-");
    };
    const QString format = QStringLiteral("dd.MM.yyyy");
    pushBot(
        "task_chat_bot.summary",
        QStringLiteral("Tekshirib chiqing:\n• Hodim: %1\n• Sarlavha: %2\n• Tavsif: %3\n• Filial: %4\n"
                       "• Tip: %5\n• Muhimlik: %6\n• Boshlanish: %7\n• Deadline: %8\n"
                       "• Narx (bonus): %9\n• Fayllar: %10 ta\n"),
        {m_employeeName, orDash(m_title), orDash(m_description), orDash(m_branchId), orDash(m_taskTypeId), m_importance,
         m_startDate.toString(format), m_deadLine ? m_deadLine->toString(format) : QStringLiteral("—"),
         QString::number(std::llround(m_price)), QString::number(m_fileDataList.size())});
    // The importance by its name; the branch and the type stay the ids the summary lists.
    QStringList argKeys(6);
    argKeys[5] = importanceKey(m_importance);
    m_messages.last().argKeys = argKeys;
    pushBot("task_chat_bot.ask_send", QStringLiteral("Yuboraymi?"), {}, {kYesSend, kNo});
    m_step = TaskStep::summary;
}

void TaskChatScript::submitted(const char* key, const QString& source, QStringList args) {
    pushBot(key, source, std::move(args));
    m_step = TaskStep::done;
}

TaskDraft TaskChatScript::draft() const {
    TaskDraft draft;
    const QString title = m_title.value_or(QString()).trimmed();
    draft.name = title.isEmpty() ? QStringLiteral("Vazifa") : title;
    draft.branchId = m_branchId.value_or(QString());
    draft.taskTypeId = m_taskTypeId.value_or(QString());
    draft.startDate = m_startDate;
    draft.deadLine = m_deadLine;
    draft.importance = m_importance;
    draft.taskPrice = m_price;
    if (m_description)
        draft.description = m_description->trimmed();
    draft.priceBlocks = {TaskPriceItem{{m_employeeId}, m_price, false}};
    draft.fileDataList = m_fileDataList;
    return draft;
}

}  // namespace kavsar::tasks
