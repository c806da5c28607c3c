#include "core/utils/html_text.h"

#include <QRegularExpression>

#include <gumbo.h>

#include <memory>

namespace velmora::helpers {
namespace {

// A tag as HTML writes one: a name starting with a letter, attributes without angle brackets
// (quoted values may hold them), an optional self-closing slash; or a comment or a declaration.
const QRegularExpression& realTagAt()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:</?[A-Za-z][A-Za-z0-9:-]*(?:\s(?:"[^"]*"|'[^']*'|[^<>"'])*)?/?>)"
                       R"(|<!--.*?-->|<![A-Za-z][^<>]*>))"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

void appendText(const GumboNode* node, QByteArray& out)
{
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_WHITESPACE:
        out += node->v.text.text;
        return;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        const GumboVector& children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
            appendText(static_cast<const GumboNode*>(children.data[i]), out);
        }
        return;
    }
    default:
        return;
    }
}

const GumboNode* bodyOf(const GumboNode* root)
{
    const GumboVector& children = root->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_BODY) {
            return child;
        }
    }
    return nullptr;
}

// Copies the text with every real tag replaced by what `tag` makes of it and every other "<" by `lone`.
template <class TagRewrite>
QString rewriteAngleBrackets(const QString& text, TagRewrite&& tag, const QString& lone)
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', from)) {
        out += QStringView(text).sliced(from, at - from);
        const QRegularExpressionMatch match = realTagAt().match(text, at, QRegularExpression::NormalMatch,
                                                                QRegularExpression::AnchorAtOffsetMatchOption);
        if (match.hasMatch()) {
            out += tag(match.capturedView());
            from = match.capturedEnd();
        } else {
            out += lone;
            from = at + 1;
        }
    }
    out += QStringView(text).sliced(from);
    return out;
}

} // namespace

QString escapeLoneAngleBrackets(const QString& html)
{
    return rewriteAngleBrackets(html, [](QStringView tag) { return tag.toString(); }, QStringLiteral("&lt;"));
}

QString removeHtmlTags(const QString& text)
{
    return rewriteAngleBrackets(text, [](QStringView) { return QString(); }, QStringLiteral("<"));
}

QString stripHtml(const QString& text)
{
    static const QRegularExpression codeFence(QStringLiteral("```(?:markdown)?"));
    static const QRegularExpression researchReport(QStringLiteral("research_report"),
                                                   QRegularExpression::CaseInsensitiveOption);
    QString cleaned = text;
    cleaned.remove(codeFence);
    cleaned.remove(researchReport);
    return removeHtmlTags(cleaned).trimmed();
}

QString stripHtmlTags(const QString& html)
{
    const QByteArray source = escapeLoneAngleBrackets(html).toUtf8();
    const std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> document(
        gumbo_parse_with_options(&kGumboDefaultOptions, source.constData(), size_t(source.size())),
        [](GumboOutput* output) { gumbo_destroy_output(&kGumboDefaultOptions, output); });
    if (!document) {
        return {};
    }
    const GumboNode* body = bodyOf(document->root);
    if (!body) {
        return {};
    }
    QByteArray text;
    appendText(body, text);
    return QString::fromUtf8(text);
}

} // namespace velmora::helpers
