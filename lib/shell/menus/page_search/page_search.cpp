#include "shell/menus/page_search/page_search.h"

#include <QHash>

#include <algorithm>

namespace kavsar {

namespace {

constexpr qsizetype kEmptyQueryLimit = 30;
constexpr qsizetype kResultLimit = 50;

// Words in Uzbek, Russian and English that lead to a page besides its own title.
const QHash<QString, QString>& synonyms() {
    static const QHash<QString, QString> table = {
        {QStringLiteral("/c"), QStringLiteral("mijoz klient customer xaridor")},
        {QStringLiteral("/fetchPurchasesPage"), QStringLiteral("xarid harid purchase zakupka покупки")},
        {QStringLiteral("/trades"), QStringLiteral("savdo sotuv sales продажи")},
        {QStringLiteral("/trade-window"), QStringLiteral("kassa savdo oynasi checkout pos")},
        {QStringLiteral("/products"), QStringLiteral("mahsulot maxsulot tovar product товар")},
        {QStringLiteral("/suppliers"), QStringLiteral("taminotchi yetkazib beruvchi supplier поставщик")},
        {QStringLiteral("/reports"), QStringLiteral("hisobot xisobot report отчет")},
        {QStringLiteral("/settings"), QStringLiteral("sozlama setting настройка")},
        {QStringLiteral("/aigrid"), QStringLiteral("ai yordam suniy intellekt chat")},
        {QStringLiteral("/barcode"), QStringLiteral("shtrix kod barcode")},
        {QStringLiteral("/narx"), QStringLiteral("narx price tag etiketka")},
        {QStringLiteral("/outlays"), QStringLiteral("xarajat chiqim expense расход")},
        {QStringLiteral("/production"), QStringLiteral("ishlab chiqarish manufacture производство")},
        {QStringLiteral("/warehouse"), QStringLiteral("ombor sklad warehouse склад")},
    };
    return table;
}

bool isApostrophe(QChar c) {
    switch (c.unicode()) {
    case 0x2019:
    case 0x2018:
    case 0x0060:
    case 0x02BB:
    case 0x02BC:
    case 0x0027:
        return true;
    default:
        return false;
    }
}

bool isSeparator(QChar c) {
    return c == u'-' || c == u'_' || c == u'/' || c == u'.' || c == u':';
}

void visit(const QList<MenuCategory>& entries, const QStringList& path, QList<PageSearchEntry>& out) {
    for (const MenuCategory& entry : entries) {
        if (!entry.subMenu.isEmpty()) {
            visit(entry.subMenu, path + QStringList{entry.title}, out);
            continue;
        }
        if (entry.route.isEmpty() && !entry.hasOnTap())
            continue;
        const QString routePath = entry.route.section(u'?', 0, 0);
        const QStringList parts = {entry.title, path.join(u' '), entry.route, synonyms().value(routePath)};
        out.append(PageSearchEntry{
            entry,
            path.isEmpty() ? entry.title : (path + QStringList{entry.title}).join(QStringLiteral(" • ")),
            normalizePageSearch(parts.join(u' ')),
            normalizePageSearch(entry.title),
        });
    }
}

}  // namespace

QString normalizePageSearch(const QString& text) {
    const QString lower = text.toLower();
    QString out;
    out.reserve(lower.size());
    bool inSeparatorRun = false;
    for (const QChar c : lower) {
        if (isApostrophe(c))
            continue;
        if (isSeparator(c)) {
            if (!inSeparatorRun)
                out.append(u' ');
            inSeparatorRun = true;
            continue;
        }
        inSeparatorRun = false;
        out.append(c);
    }
    return out.simplified();
}

QList<PageSearchEntry> buildPageSearchEntries(const QList<MenuCategory>& menu) {
    QList<PageSearchEntry> entries;
    visit(menu, {}, entries);
    std::ranges::stable_sort(entries, {}, [](const PageSearchEntry& e) { return e.entry.title.toLower(); });
    return entries;
}

QList<PageSearchEntry> pageSearchResults(const QList<PageSearchEntry>& entries, const QString& query) {
    const QString q = normalizePageSearch(query);
    if (q.isEmpty())
        return entries.first(std::min(entries.size(), kEmptyQueryLimit));

    const QStringList words = q.split(u' ', Qt::SkipEmptyParts);
    struct Ranked {
        int rank;
        const PageSearchEntry* entry;
    };
    QList<Ranked> ranked;
    for (const PageSearchEntry& entry : entries) {
        const bool matches =
            std::ranges::all_of(words, [&](const QString& word) { return entry.searchText.contains(word); });
        if (!matches)
            continue;
        const qsizetype at = entry.normalizedTitle.indexOf(q);
        ranked.append({at == 0 ? 0 : at > 0 ? 1 : 2, &entry});
    }
    std::ranges::stable_sort(ranked, [](const Ranked& a, const Ranked& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.entry->normalizedTitle < b.entry->normalizedTitle;
    });

    QList<PageSearchEntry> results;
    results.reserve(std::min(ranked.size(), kResultLimit));
    for (const Ranked& r : ranked) {
        if (results.size() == kResultLimit)
            break;
        results.append(*r.entry);
    }
    return results;
}

QString pageSearchText(const QString& languageCode, const QString& english, const QString& russian,
                       const QString& uzbek) {
    if (languageCode == u"ru")
        return russian;
    if (languageCode == u"en")
        return english;
    return uzbek;
}

}  // namespace kavsar
