#include "features/reports/analytics/service/sales_ai_answers.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/http/http_types.h"
#include "core/repositories/failure_text.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <QRegularExpression>
#include <QStringList>

#include <boost/json.hpp>

namespace kavsar::reports {

namespace {

constexpr qsizetype kMostChartRows = 12;

// Digits are ASCII, as the server writes them, while "\s" takes in every blank, the no-break
// space too: a number grouped by no-break spaces is then one number text that does not read,
// never the first group of its digits alone.
const QRegularExpression& chartLinePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:(?:[0-9]+\\.\\s*)|(?:[-•]\\s*))?([^:—–]{1,70}?)\\s*[:—–]\\s*([-+]?[0-9][0-9\\s,.]*)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

}  // namespace

QList<AnswerChartRow> extractAnswerChartRows(const QString& answer) {
    QList<AnswerChartRow> rows;
    if (answer.trimmed().isEmpty())
        return rows;
    const toolkit::numbers::Syntax plainDecimal{.decimalSeparator = u'.', .groupSeparator = {}, .exponent = false};
    for (const QString& line : answer.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = chartLinePattern().match(line);
        if (!match.hasMatch())
            continue;
        const QString label = match.captured(1).trimmed();
        QString number = match.captured(2);
        number.remove(QLatin1Char(' '));
        number.remove(QLatin1Char(','));
        const std::optional<double> value = toolkit::numbers::read(number, plainDecimal);
        if (label.isEmpty() || !value)
            continue;
        if (rows.isEmpty() && label.toLower().contains(QStringLiteral("jami")))
            continue;
        rows.append({label, *value});
        if (rows.size() == kMostChartRows)
            break;
    }
    return rows;
}

std::optional<boost::json::object> richDataFromResponse(const boost::json::object& answer) {
    std::optional<boost::json::object> result;
    if (const boost::json::value* tools = answer.if_contains("executedTools"); tools && tools->is_array()) {
        for (const boost::json::value& tool : tools->get_array()) {
            const boost::json::value* data = tool.is_object() ? tool.get_object().if_contains("data") : nullptr;
            if (!data || !data->is_object())
                continue;
            if (!result)
                result.emplace();
            for (const auto& [key, value] : data->get_object())
                (*result)[key] = value;
        }
    }
    const toolkit::json::Reader reader(answer);
    const QString visualization = reader.anyAsText("visualization").trimmed();
    if (!visualization.isEmpty()) {
        if (!result)
            result.emplace();
        toolkit::json::put(*result, "chartType", visualization);
        const QList<AnswerChartRow> rows = extractAnswerChartRows(reader.anyAsText("answer"));
        if (rows.size() >= 2) {
            boost::json::array chartRows;
            for (const AnswerChartRow& row : rows) {
                boost::json::object entry;
                toolkit::json::put(entry, "name", row.name);
                toolkit::json::put(entry, "value", row.value);
                chartRows.push_back(std::move(entry));
            }
            (*result)["chartRows"] = std::move(chartRows);
        }
    }
    if (result && result->empty())
        result.reset();
    return result;
}

FriendlyError friendlyError(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& network) {
        const std::optional<HttpResponse>& response = network.response();
        // Only a message in words is the server's; anything else there is no text for users.
        if (const std::optional<QString> said = response ? answerMessage(response->data) : std::nullopt)
            return {QStringLiteral("So‘rov bajarilmadi."), QLatin1Char('\n') + *said};
        const int status = response ? response->status : 0;
        if (status == 500)
            return {QStringLiteral("Hisobot serverida vaqtinchalik xatolik yuz berdi. Savolni qayta yuboring."), {}};
        if (status == 403)
            return {QStringLiteral("Bu AI amali uchun tegishli biznes yoki filial ruxsati kerak."), {}};
        return {QStringLiteral("Internet yoki server bilan aloqa xatosi. Qayta urinib ko‘ring."), {}};
    } catch (const std::exception& other) {
        // The program's own words ("AI javobi bo‘sh qaytdi") stay; a reader's or the client's go
        // to the log and read as a plain word.
        return {QStringLiteral("So‘rov bajarilmadi."), QLatin1Char(' ') + shownReason(other)};
    } catch (...) {
        return {QStringLiteral("So‘rov bajarilmadi."), {}};
    }
}

namespace {

const QRegularExpression& headingMark() {
    static const QRegularExpression pattern(QStringLiteral("^\\s*#{1,6}\\s*"));
    return pattern;
}
const QRegularExpression& listMark() {
    static const QRegularExpression pattern(QStringLiteral("^\\s*[-*]\\s+"));
    return pattern;
}
const QRegularExpression& highlightStart() {
    static const QRegularExpression pattern(
        QStringLiteral("^(📊|🏆|🥇|📂|📏|🏢|💰|💵|📈|📦|👥|💳)"));
    return pattern;
}
const QRegularExpression& strongSpan() {
    static const QRegularExpression pattern(QStringLiteral("\\*\\*(.+?)\\*\\*"));
    return pattern;
}

QString lineHtml(QString line) {
    line.remove(headingMark());
    line.replace(listMark(), QStringLiteral("• "));
    const bool highlight = highlightStart().match(line.trimmed()).hasMatch();
    QString html;
    qsizetype from = 0;
    QRegularExpressionMatchIterator spans = strongSpan().globalMatch(line);
    while (spans.hasNext()) {
        const QRegularExpressionMatch span = spans.next();
        html += line.mid(from, span.capturedStart() - from).toHtmlEscaped();
        html += QStringLiteral("<span style=\"font-weight:900\">") + span.captured(1).toHtmlEscaped() +
                QStringLiteral("</span>");
        from = span.capturedEnd();
    }
    html += line.mid(from).toHtmlEscaped();
    // 15.5 and 15 pixels at 96 dots an inch; rich text takes fractions only in points.
    const QString style = highlight ? QStringLiteral("font-size:11.625pt; font-weight:700")
                                    : QStringLiteral("font-size:11.25pt; font-weight:400");
    return QStringLiteral("<p style=\"margin:0; line-height:140%; ") + style + QStringLiteral("\">") + html +
           QStringLiteral("</p>");
}

}  // namespace

QString richAiTextHtml(const QString& text) {
    QString html;
    for (const QString& line : text.split(QLatin1Char('\n')))
        html += lineHtml(line);
    return html;
}

}  // namespace kavsar::reports
