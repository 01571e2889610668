#pragma once

// What a page shows in words, to compare before and after a language switch.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

namespace kavsar::testing {

namespace shown_texts_detail {

inline void collectShownTexts(const QWidget& widget, const QString& path, const QStringList& dataNames,
                              QMap<QString, QString>& texts) {
    for (const QString& name : dataNames) {
        if (!widget.objectName().isEmpty() && widget.objectName().startsWith(name))
            return;
    }
    const auto put = [&](const QString& what, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts.insert(path + u':' + what, text);
    };
    put(QStringLiteral("tip"), widget.toolTip());
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        put(QStringLiteral("text"), label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        put(QStringLiteral("text"), button->text());
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
        put(QStringLiteral("placeholder"), field->placeholderText());
        put(QStringLiteral("text"), field->text());
    }
    if (const auto* table = qobject_cast<const QTableWidget*>(&widget)) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (const QTableWidgetItem* header = table->horizontalHeaderItem(column))
                put(QStringLiteral("header%1").arg(column), header->text());
        }
    }
    // A child's place: its name (or class) and how many siblings of that name come before it.
    QHash<QString, int> seen;
    for (const QObject* child : widget.children()) {
        const auto* childWidget = qobject_cast<const QWidget*>(child);
        if (!childWidget || !childWidget->isVisible())
            continue;
        const QString name = childWidget->objectName().isEmpty()
                                 ? QString::fromLatin1(childWidget->metaObject()->className())
                                 : childWidget->objectName();
        const int index = seen[name]++;
        collectShownTexts(*childWidget, path + u'/' + name + u'[' + QString::number(index) + u']', dataNames, texts);
    }
}

}  // namespace shown_texts_detail

// Every text the visible widgets under `root` show (labels, buttons, tool tips, placeholders,
// table headers) by the widget's place in the tree. Widgets whose object name starts with one
// of `dataNames` show server data and are left out. Widgets waiting for deletion are gone first.
inline QMap<QString, QString> shownTexts(const QWidget& root, const QStringList& dataNames = {}) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMap<QString, QString> texts;
    shown_texts_detail::collectShownTexts(root, root.objectName(), dataNames, texts);
    return texts;
}

// The places that show the same text after a language switch as before, other than the words
// in `sameWords` (the same in both languages), the places that show a translation key, and
// the places whose text went away.
inline QStringList untranslatedTexts(const QMap<QString, QString>& before, const QMap<QString, QString>& after,
                                     const QStringList& sameWords) {
    static const QRegularExpression keyLike(QStringLiteral("^[A-Za-z_0-9]+(\\.[A-Za-z_0-9]+)+$"));
    QStringList faults;
    for (auto text = before.cbegin(); text != before.cend(); ++text) {
        if (!after.contains(text.key()))
            faults << text.key() + QStringLiteral(" is gone");
    }
    for (auto text = after.cbegin(); text != after.cend(); ++text) {
        if (keyLike.match(text.value()).hasMatch())
            faults << text.key() + QStringLiteral(" shows the key ") + text.value();
        else if (before.value(text.key()) == text.value() && !sameWords.contains(text.value()))
            faults << text.key() + QStringLiteral(" stays ") + text.value();
    }
    return faults;
}

}  // namespace kavsar::testing
