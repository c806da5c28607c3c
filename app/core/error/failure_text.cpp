#include "core/error/failure_text.h"

#include "core/l10n/core_texts.h"
#include "l10n/app_localizations.h"

#include <QTextBoundaryFinder>

namespace velmora {
namespace {

// The server's words up to kLongestShownRefusal, cut before the character the limit falls in (a pair of
// surrogates, an accent or a joined emoji stays whole or goes whole), then "…".
QString shownRefusal(const QString& message)
{
    if (message.size() <= kLongestShownRefusal) {
        return message;
    }
    // Whether the limit is a boundary depends only on the characters around it.
    const QString around = message.left(kLongestShownRefusal + 2);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, around);
    characters.setPosition(int(kLongestShownRefusal));
    if (!characters.isAtBoundary()) {
        characters.toPreviousBoundary();
    }
    QString shown = around.left(characters.position());
    while (!shown.isEmpty() && shown.back().isSpace()) {
        shown.chop(1);
    }
    return shown + u'…';
}

} // namespace

QString failureText(const Failure& failure, const AppLocalizations& texts)
{
    switch (failure.kind) {
    case FailureKind::Network:
        return texts.core().failureNetwork();
    case FailureKind::Timeout:
        return texts.core().failureTimeout();
    case FailureKind::SessionExpired:
        return texts.core().failureSessionExpired();
    case FailureKind::AccessDenied:
        return texts.core().failureAccessDenied();
    case FailureKind::ServerRefusal:
        return failure.message.trimmed().isEmpty() ? texts.core().failureUnknown() : shownRefusal(failure.message);
    case FailureKind::CodeRefused:
        return texts.core().failureCodeRefused();
    case FailureKind::CodeNotSent:
        return texts.core().failureCodeNotSent();
    case FailureKind::UnreadableReply:
    case FailureKind::Cache:
    case FailureKind::Storage:
    case FailureKind::Unexpected:
        break;
    }
    return texts.core().failureGeneric();
}

} // namespace velmora
