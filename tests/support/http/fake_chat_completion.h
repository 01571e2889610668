#pragma once

// The chat-completion service as tests and the demo see it, on the fake HTTP server: POST
// "<prefix>chat/completions" with a JSON body whose "messages" end with the user's question,
// answered in the service's shape ({"choices": [{"message": {"role": "assistant", "content":
// ...}}]}) by a scripted analyst of a small shop. Without "Authorization: Bearer <key>" it
// answers 401, as the service does. The demo server's own AI chat asks the same analyst, so
// the program and the fake agree on every answer.

#include "support/http/fake_http_server.h"

#include <QString>

#include <functional>

namespace kavsar::testing {

struct FakeAnalystAnswer {
    QString text;
    // The answer proposes a change of data that waits for the user's confirmation.
    bool proposesAction = false;
    // The chart the answer suggests ("bar"), empty for none.
    QString visualization;
    // The question asked for today's sales, which the text answers with figures of its own.
    bool todaysSales = false;
};

// The language a text is written in, as the fake tells it: "ru" for Cyrillic letters, "en"
// for common English words, "uz" otherwise.
QString fakeLanguageOf(const QString& text);
// One text in the three languages, picked by `language` ("en" for any other).
QString inLanguage(const QString& language, const char* uz, const char* ru, const char* en);

// The analyst's answer to a question, by its words (sales, profit, staff, stock) in any of
// the three languages, written in the question's language.
FakeAnalystAnswer fakeAnalystAnswer(const QString& question);
// What the analyst says, in `language`, once a proposed action was carried out.
QString fakeAnalystConfirmation(const QString& language);

// How the fake classifies a free answer to an audit question ("YES", "NO" or "AVERAGE"), as the
// route answers a request that opens with the audit classifier's instruction.
QString fakeAnswerClass(const QString& answer);

// What the route answers a question with: the analyst's text unless told otherwise.
using ChatAnalyst = std::function<QString(const QString& question)>;

// The route; `prefix` is the path the service's base address names ("/v1/").
void serveChatCompletion(FakeHttpServer& server, const QString& prefix, const QString& key,
                         ChatAnalyst analyst = {});

}  // namespace kavsar::testing
