#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

class QButtonGroup;

namespace kavsar {
enum class NumberFormatOption;
class NumberFormatStore;
class Tr;
}  // namespace kavsar

namespace kavsar::settings {

// The text with the spaces that group a number's digits made no-break spaces, so a wrapped line
// never splits a number.
QString keepNumbersWhole(QString text);

// The choice of number format for the whole application: one entry per option with a
// preview of four numbers in it, and the option in force. It follows the store.
class NumberFormatSelectorCard : public QWidget {
    Q_OBJECT

public:
    NumberFormatSelectorCard(NumberFormatStore& store, Tr& tr, QWidget* parent = nullptr);

    // The four numbers written in one option's format, as its entry shows them.
    static QString previewOf(int option);

private:
    QCoro::Task<void> choose(NumberFormatOption option);
    void render();

    NumberFormatStore& m_store;
    Tr& m_tr;
    QButtonGroup* m_choices;
    QLabel* m_current;
};

}  // namespace kavsar::settings
