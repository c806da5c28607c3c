#include "core/utils/html_text.h"

#include "core/utils/tag_scanner.h"

#include <QRegularExpression>

#include <gumbo.h>

#include <array>
#include <memory>
#include <vector>

namespace velmora::helpers {
namespace {

// Copies the text with every real tag replaced by what `tag` makes of it and every other "<" by `lone`.
template <class TagRewrite>
QString rewriteAngleBrackets(QStringView text, TagRewrite&& tag, QStringView lone)
{
    TagScanner scanner(text);
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', from)) {
        out += text.sliced(from, at - from);
        if (const auto found = scanner.tagAt(at)) {
            out += tag(text.sliced(at, found->end - at));
            from = found->end;
        } else {
            out += lone;
            from = at + 1;
        }
    }
    out += text.sliced(from);
    return out;
}

bool opensTag(QChar next)
{
    return (next >= u'a' && next <= u'z') || (next >= u'A' && next <= u'Z') || next == u'/' || next == u'!';
}

// Removing a tag joins the text around it, and the joined text must not hold a tag of its own ("<<b>img
// ...>"). When the text without its tags (each "<" that opened none kept) holds one, every "<" of it that
// could open a tag is to be dropped, from the right so that no drop joins a "<" to a letter. Gives, for
// each "<" in order, whether it goes; empty when the text holds no tag and nothing goes.
std::vector<bool> openersToDrop(QStringView joined)
{
    std::vector<bool> drop;
    if (!TagScanner::containsTag(joined)) {
        return drop;
    }
    drop.resize(size_t(joined.count(u'<')));
    size_t index = drop.size();
    QChar nextKept;
    for (qsizetype i = joined.size(); i-- > 0;) {
        if (joined[i] == u'<') {
            --index;
            if (opensTag(nextKept)) {
                drop[index] = true;
                continue;
            }
        }
        nextKept = joined[i];
    }
    return drop;
}

// The parser's work grows with the depth of the open elements times the number of tags, and its list of
// formatting elements to reopen grows with every distinct set of attributes: a small hostile body could
// take seconds and gigabytes. So the parser gets the body with no comments or declarations, at most
// kMaxOpenElements elements open at once (deeper start tags are left out, their text kept) and at most
// kMaxParsedLength characters; with bare tags (no attributes) when only the text is wanted.
constexpr size_t kMaxOpenElements = 256;

bool isVoidElement(QStringView name)
{
    static constexpr std::array<QStringView, 19> kVoid = {
        u"area", u"base", u"basefont", u"bgsound", u"br", u"col", u"embed", u"frame", u"hr", u"image",
        u"img", u"input", u"keygen", u"link", u"meta", u"param", u"source", u"track", u"wbr"};
    for (QStringView element : kVoid) {
        if (name.compare(element, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The formatting elements the parser reopens in each new block while they are open (links excepted: a
// link closes the one before it).
bool isReopenedFormatting(QStringView name)
{
    static constexpr std::array<QStringView, 13> kFormatting = {u"b", u"big", u"code", u"em", u"font", u"i", u"nobr",
                                                                u"s", u"small", u"strike", u"strong", u"tt", u"u"};
    for (QStringView element : kFormatting) {
        if (name.compare(element, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// A character reference cut in half would show as text, so a cut moves before an "&" not yet closed by ";"
// in the last characters kept (the longest reference is 32 characters).
qsizetype lengthWithoutCutReference(QStringView kept)
{
    constexpr qsizetype kLongestReference = 32;
    const qsizetype amp = kept.lastIndexOf(u'&');
    if (amp < 0 || amp < kept.size() - kLongestReference || kept.sliced(amp).contains(u';')) {
        return kept.size();
    }
    return amp;
}

class HtmlTamer {
public:
    HtmlTamer(QStringView html, TamedTags tags) : html_(html), scanner_(html), tags_(tags)
    {
        out_.reserve(std::min(html.size(), kMaxParsedLength));
    }

    TamedHtml tame()
    {
        const bool cut = !addAll();
        dropJoiningBrackets();
        return {out_.toUtf8(), cut, std::move(droppedAttributes_)};
    }

private:
    // False when the body was cut.
    bool addAll()
    {
        qsizetype from = 0;
        for (qsizetype at = html_.indexOf(u'<'); at >= 0; at = html_.indexOf(u'<', from)) {
            if (!addText(html_.sliced(from, at - from))) {
                return false;
            }
            const auto tag = scanner_.tagAt(at);
            from = tag ? tag->end : at + 1;
            if (!(tag ? addTag(*tag, at) : addLoneBracket())) {
                return false;
            }
        }
        return addText(html_.sliced(from));
    }

    // Adds as much of the text as fits; false when not all of it did.
    bool addText(QStringView text)
    {
        const qsizetype room = kMaxParsedLength - out_.size();
        const bool fits = text.size() <= room;
        if (!fits) {
            qsizetype keep = std::max<qsizetype>(room, 0);
            if (keep > 0 && text[keep - 1].isHighSurrogate()) {
                --keep;
            }
            text = text.first(lengthWithoutCutReference(text.first(keep)));
        }
        out_ += text;
        joined_ += text;
        return fits;
    }

    // A "<" that opens no tag is text: escaped for the parser.
    bool addLoneBracket()
    {
        if (out_.size() + 4 > kMaxParsedLength) {
            return false;
        }
        loneAt_.push_back(out_.size());
        out_ += u"&lt;";
        joined_ += u'<';
        return true;
    }

    bool addTag(const TagScanner::Tag& tag, qsizetype at)
    {
        const QStringView written = html_.sliced(at, tag.end - at);
        bool keepAttributes = tags_ == TamedTags::withAttributes && tag.kind == TagScanner::Kind::Start;
        if (keepAttributes && isReopenedFormatting(tag.name)) {
            noteDroppedAttributes(written.sliced(1 + tag.name.size()));
            keepAttributes = false;
        }
        if (out_.size() + (keepAttributes ? written.size() : tag.name.size() + 3) > kMaxParsedLength) {
            return false;
        }
        if (tag.kind == TagScanner::Kind::Start) {
            const bool isVoid = isVoidElement(tag.name);
            if (isVoid || open_.size() < kMaxOpenElements) {
                if (!isVoid) {
                    open_.push_back(tag.name);
                }
                if (keepAttributes) {
                    out_ += written;
                } else {
                    addBareTag(u"<", tag.name);
                }
            }
        } else if (tag.kind == TagScanner::Kind::End) {
            // Closes the nearest open element of that name, as the parser will; one that is not open
            // changes no text and is left out.
            for (size_t i = open_.size(); i-- > 0;) {
                if (open_[i].compare(tag.name, Qt::CaseInsensitive) == 0) {
                    open_.resize(i);
                    addBareTag(u"</", tag.name);
                    break;
                }
            }
        }
        return true;
    }

    // The names of the attributes in the text after a tag's name, up to its ">".
    void noteDroppedAttributes(QStringView attributes)
    {
        constexpr qsizetype kMostNames = 64;
        qsizetype i = 0;
        const auto isSpace = [](QChar c) { return c.isSpace(); };
        while (i < attributes.size()) {
            while (i < attributes.size() && (isSpace(attributes[i]) || attributes[i] == u'/')) {
                ++i;
            }
            if (i >= attributes.size() || attributes[i] == u'>') {
                return;
            }
            const qsizetype nameStart = i;
            while (i < attributes.size() && !isSpace(attributes[i]) && attributes[i] != u'=' && attributes[i] != u'>' &&
                   attributes[i] != u'/') {
                ++i;
            }
            const QString name = attributes.sliced(nameStart, i - nameStart).toString().toLower();
            if (!name.isEmpty() && (droppedAttributes_.contains(name) || droppedAttributes_.size() < kMostNames)) {
                ++droppedAttributes_[name];
            }
            while (i < attributes.size() && isSpace(attributes[i])) {
                ++i;
            }
            if (i < attributes.size() && attributes[i] == u'=') {
                ++i;
                while (i < attributes.size() && isSpace(attributes[i])) {
                    ++i;
                }
                if (i < attributes.size() && (attributes[i] == u'"' || attributes[i] == u'\'')) {
                    const QChar quote = attributes[i];
                    const qsizetype close = attributes.indexOf(quote, i + 1);
                    i = close < 0 ? attributes.size() : close + 1;
                } else {
                    while (i < attributes.size() && !isSpace(attributes[i]) && attributes[i] != u'>') {
                        ++i;
                    }
                }
            }
        }
    }

    void addBareTag(QStringView opening, QStringView name)
    {
        out_ += opening;
        out_ += name;
        out_ += u'>';
    }

    // The text the parser finds must not gain a tag where a tag left out joined a "<" to what followed.
    void dropJoiningBrackets()
    {
        const std::vector<bool> drop = openersToDrop(joined_);
        if (drop.empty()) {
            return;
        }
        QString kept;
        kept.reserve(out_.size());
        qsizetype from = 0;
        for (size_t i = 0; i < drop.size(); ++i) {
            if (drop[i]) {
                kept += QStringView(out_).sliced(from, loneAt_[i] - from);
                from = loneAt_[i] + 4;
            }
        }
        kept += QStringView(out_).sliced(from);
        out_ = std::move(kept);
    }

    QStringView html_;
    TagScanner scanner_;
    TamedTags tags_;
    QHash<QString, int> droppedAttributes_;
    QString out_;
    // The text without its tags, and where each "<" of it that opens no tag stands in out_.
    QString joined_;
    std::vector<qsizetype> loneAt_;
    std::vector<QStringView> open_;
};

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

// The text of the node's subtree in document order, walked with a list of pending nodes, not recursion.
QByteArray textOf(const GumboNode* root)
{
    QByteArray out;
    std::vector<const GumboNode*> pending{root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            out += node->v.text.text;
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboVector& children = node->v.element.children;
            for (unsigned i = children.length; i-- > 0;) {
                pending.push_back(static_cast<const GumboNode*>(children.data[i]));
            }
            break;
        }
        default:
            break;
        }
    }
    return out;
}

} // namespace

TamedHtml tameHtml(QStringView html, TamedTags tags)
{
    return HtmlTamer(html, tags).tame();
}

QString escapeLoneAngleBrackets(const QString& html)
{
    return rewriteAngleBrackets(html, [](QStringView tag) { return tag; }, u"&lt;");
}

QString removeHtmlTags(const QString& text)
{
    const QString joined = rewriteAngleBrackets(text, [](QStringView) { return QStringView(); }, u"<");
    const std::vector<bool> drop = openersToDrop(joined);
    if (drop.empty()) {
        return joined;
    }
    QString kept;
    kept.reserve(joined.size());
    size_t bracket = 0;
    for (const QChar c : joined) {
        if (c != u'<' || !drop[bracket++]) {
            kept += c;
        }
    }
    return kept;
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
    const TamedHtml tamed = tameHtml(html, TamedTags::bare);
    // The parser's error list is of no use here, and unbounded it holds a copy of the open elements per error.
    static const GumboOptions options = [] {
        GumboOptions bounded = kGumboDefaultOptions;
        bounded.max_errors = 0;
        return bounded;
    }();
    const std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> document(
        gumbo_parse_with_options(&options, tamed.html.constData(), size_t(tamed.html.size())),
        [](GumboOutput* output) { gumbo_destroy_output(&options, output); });
    const GumboNode* body = document ? bodyOf(document->root) : nullptr;
    QString text = body ? QString::fromUtf8(textOf(body)) : QString();
    if (tamed.cut) {
        text += u'…';
    }
    return text;
}

} // namespace velmora::helpers
