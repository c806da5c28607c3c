#pragma once

#include "core/platform/url_launcher.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace velmora::test {

// Plays the user's browser for a sign-in: what happens to an address the application opens.
class ScriptedBrowser final : public UrlLauncher {
public:
    enum class User {
        // Follows the address and its redirects, as a browser does when the user agrees.
        agrees,
        // The provider sends the browser back with "error=access_denied".
        refuses,
        // The redirect address receives a code with a state of another sign-in (a forged answer).
        answersWithForeignState,
        // Nothing ever comes back (the user closed the window).
        walksAway,
    };

    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        const QUrlQuery query(url);
        QUrl callback(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        QUrlQuery answer;
        switch (user) {
        case User::agrees:
            get(url);
            return true;
        case User::refuses:
            answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
            answer.addQueryItem(QStringLiteral("state"), query.queryItemValue(QStringLiteral("state")));
            break;
        case User::answersWithForeignState:
            answer.addQueryItem(QStringLiteral("code"), QStringLiteral("stolen-code"));
            answer.addQueryItem(QStringLiteral("state"), QStringLiteral("state-of-another-sign-in"));
            break;
        case User::walksAway:
            return true;
        }
        callback.setQuery(answer);
        get(callback);
        return true;
    }

    User user = User::agrees;
    QList<QUrl> opened;

private:
    void get(const QUrl& url)
    {
        QNetworkReply* reply = network_.get(QNetworkRequest(url));
        QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }

    QNetworkAccessManager network_;
};

} // namespace velmora::test
