#include "kit/style/app_icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QRawFont>
#include <QStringList>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcIcons, "kavsar.icons")

// Names the screens use that the font spells differently.
const QHash<QString, QString>& iconAliases() {
    static const QHash<QString, QString> aliases{
        {QStringLiteral("exit"), QStringLiteral("exit_to_app")},
    };
    return aliases;
}

struct ControlGlyph {
    char32_t glyph;
    const char* name;
};

// The desktop control set's glyphs and the Material icons drawn for them.
constexpr ControlGlyph kControlGlyphs[] = {
    {0xE783, "error"},
};

const QHash<QString, char32_t>& codepointTable() {
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> read;
        QFile file(QStringLiteral(":/fonts/material_icons.codepoints"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcIcons) << "❌ Icon names missing:" << file.fileName();
            return read;
        }
        const QString text = QString::fromLatin1(file.readAll());
        for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype space = line.indexOf(u' ');
            if (space <= 0)
                continue;
            bool ok = false;
            const uint code = line.mid(space + 1).toUInt(&ok, 16);
            if (ok && code > 0)
                read.insert(line.left(space).toString(), char32_t(code));
        }
        return read;
    }();
    return table;
}

char32_t lookUpGlyph(const QString& name) {
    const QHash<QString, char32_t>& table = codepointTable();
    const auto found = table.constFind(iconAliases().value(name, name));
    return found == table.cend() ? 0 : found.value();
}

}  // namespace

char32_t AppIcons::codepoint(const QString& name) {
    if (const char32_t exact = lookUpGlyph(name))
        return exact;
    for (const QLatin1StringView ending :
         {QLatin1StringView("_outlined"), QLatin1StringView("_rounded"), QLatin1StringView("_sharp")}) {
        if (name.endsWith(ending))
            return lookUpGlyph(name.chopped(ending.size()));
    }
    return 0;
}

QString AppIcons::drawingPath(const QString& name) {
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    if (QFile::exists(path))
        return path;
    // The outlined and rounded forms the font lacks, copied from the icon package.
    const QString material = QStringLiteral(":/icons/material/%1.svg").arg(name);
    return QFile::exists(material) ? material : QString();
}

bool AppIcons::exists(const QString& name) {
    return !name.isEmpty() && (!drawingPath(name).isEmpty() || codepoint(name) != 0);
}

const QRawFont& AppIcons::glyphFont() {
    // Loaded on first use, on the UI thread that draws the icons.
    static const QRawFont font = [] {
        QFile file(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        QRawFont loaded;
        if (file.open(QIODevice::ReadOnly))
            loaded.loadFromData(file.readAll(), 24, QFont::PreferNoHinting);
        if (!loaded.isValid())
            qCWarning(lcIcons) << "❌ Icon font missing: :/fonts/MaterialIcons-Regular.ttf";
        return loaded;
    }();
    return font;
}

QString AppIcons::controlGlyphName(char32_t glyph) {
    for (const ControlGlyph& entry : kControlGlyphs) {
        if (entry.glyph == glyph)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

QList<char32_t> AppIcons::controlGlyphs() {
    QList<char32_t> glyphs;
    for (const ControlGlyph& entry : kControlGlyphs)
        glyphs.append(entry.glyph);
    return glyphs;
}

}  // namespace kavsar
