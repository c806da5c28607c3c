/*
 * Parses HTML with Gumbo and writes a new HTML string from the tree, so that what comes out is
 * made of tags and attributes this code chose to write. The input is first bounded by tameHtml,
 * then parsed; the elements of the head are only counted, and the children of the body are walked
 * in document order. For an element, one method decides between dropping it with its content,
 * dropping the tag alone and writing it, while another judges its attributes. What is taken out is
 * tallied by kind and name and handed back beside the HTML. A body that cannot be found gives a
 * result marked as failed, with no HTML.
 */
#include "core/common/rich_text/html_sanitizer.h"

#include "core/utils/html_text.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <gumbo.h>

#include <algorithm>
#include <memory>

namespace velmora {
namespace {

// Deeper elements than any message needs are shown flat; the text layout's cost grows with depth.
constexpr int kMaxShownDepth = 48;
// A table inside a table inside a table is shown as rows of text.
constexpr int kMaxTableDepth = 2;

// Elements written under their own name. A name in none of the three sets loses its tag but keeps
// its children, so adding a name here is what makes an element visible as markup.
const QSet<QString>& keptElements()
{
    static const QSet<QString> elements = {
        QStringLiteral("p"),      QStringLiteral("br"),     QStringLiteral("div"),   QStringLiteral("span"),
        QStringLiteral("b"),      QStringLiteral("strong"), QStringLiteral("i"),     QStringLiteral("em"),
        QStringLiteral("u"),      QStringLiteral("s"),      QStringLiteral("strike"), QStringLiteral("del"),
        QStringLiteral("ins"),    QStringLiteral("sub"),    QStringLiteral("sup"),   QStringLiteral("small"),
        QStringLiteral("big"),    QStringLiteral("code"),   QStringLiteral("pre"),   QStringLiteral("kbd"),
        QStringLiteral("tt"),     QStringLiteral("blockquote"), QStringLiteral("q"), QStringLiteral("cite"),
        QStringLiteral("h1"),     QStringLiteral("h2"),     QStringLiteral("h3"),    QStringLiteral("h4"),
        QStringLiteral("h5"),     QStringLiteral("h6"),     QStringLiteral("ul"),    QStringLiteral("ol"),
        QStringLiteral("li"),     QStringLiteral("dl"),     QStringLiteral("dt"),    QStringLiteral("dd"),
        QStringLiteral("a"),      QStringLiteral("img"),    QStringLiteral("table"), QStringLiteral("thead"),
        QStringLiteral("tbody"),  QStringLiteral("tfoot"),  QStringLiteral("tr"),    QStringLiteral("th"),
        QStringLiteral("td"),     QStringLiteral("caption"), QStringLiteral("hr"),   QStringLiteral("abbr"),
        QStringLiteral("mark"),   QStringLiteral("center"),
    };
    // The set is built on the first call and shared by later ones, so the lookups of a long body
    // cost no rebuilding.
    return elements;
}

// Elements whose content is no text to read, or is active content.
const QSet<QString>& droppedWithContent()
{
    static const QSet<QString> elements = {
        QStringLiteral("script"),   QStringLiteral("style"),    QStringLiteral("template"), QStringLiteral("iframe"),
        QStringLiteral("frame"),    QStringLiteral("frameset"), QStringLiteral("object"),   QStringLiteral("embed"),
        QStringLiteral("applet"),   QStringLiteral("noscript"), QStringLiteral("noembed"),  QStringLiteral("noframes"),
        QStringLiteral("title"),    QStringLiteral("head"),     QStringLiteral("svg"),      QStringLiteral("math"),
        QStringLiteral("textarea"), QStringLiteral("select"),   QStringLiteral("option"),   QStringLiteral("button"),
        QStringLiteral("input"),    QStringLiteral("form"),     QStringLiteral("canvas"),   QStringLiteral("video"),
        QStringLiteral("audio"),    QStringLiteral("source"),   QStringLiteral("track"),    QStringLiteral("link"),
        QStringLiteral("meta"),     QStringLiteral("base"),     QStringLiteral("param"),    QStringLiteral("xmp"),
        QStringLiteral("plaintext"), QStringLiteral("dialog"),  QStringLiteral("portal"),   QStringLiteral("slot"),
    };
    return elements;
}

// Sectioning elements shown as plain blocks.
const QSet<QString>& shownAsBlocks()
{
    static const QSet<QString> elements = {
        QStringLiteral("section"), QStringLiteral("article"), QStringLiteral("header"),  QStringLiteral("footer"),
        QStringLiteral("main"),    QStringLiteral("aside"),   QStringLiteral("nav"),     QStringLiteral("figure"),
        QStringLiteral("figcaption"), QStringLiteral("address"), QStringLiteral("details"), QStringLiteral("summary"),
        QStringLiteral("fieldset"), QStringLiteral("legend"), QStringLiteral("body"),    QStringLiteral("html"),
    };
    return elements;
}

// Names the elements to which the limit on nested tables applies.
bool isTablePart(const QString& name)
{
    return name == u"table" || name == u"thead" || name == u"tbody" || name == u"tfoot" || name == u"tr" ||
           name == u"td" || name == u"th" || name == u"caption";
}

// Gives the element's name in lower case, the form in which the sets above hold their names. The
// node must be an element or a template.
QString nameOf(const GumboNode* node)
{
    const GumboElement& element = node->v.element;
    if (element.tag != GUMBO_TAG_UNKNOWN) {
        return QString::fromLatin1(gumbo_normalized_tagname(element.tag));
    }
    // Gumbo has no name for a tag it does not know, so the name is cut from the source text. The
    // call narrows the piece in place from the whole tag to its name, which is why it works on a
    // copy. The piece points into the parsed buffer, which must still be alive.
    GumboStringPiece original = element.original_tag;
    gumbo_tag_from_original_text(&original);
    return QString::fromUtf8(original.data, qsizetype(original.length)).toLower();
}

// Accepts a whole number from 0 to most, with white space around it. "12" passes; "50%", "-1", an
// empty value and a number too large for int do not.
bool isSmallNumber(const QString& value, int most)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    return ok && number >= 0 && number <= most;
}

// Holds the output, the tally and the current depths for one body. It keeps a reference to the
// options, so these must outlive it, and one object serves one document.
class Sanitizer {
public:
    explicit Sanitizer(const HtmlSanitizerOptions& options) : options_(options) {}

    // Writes the children of root, but not root itself. A stack of its own replaces recursion, so
    // deeply nested input cannot exhaust the call stack.
    void walk(const GumboNode* root)
    {
        std::vector<Step> pending;
        const GumboVector& top = root->v.element.children;
        // Pushed last to first, so that the first child is popped first and the output keeps the
        // document's order.
        for (unsigned i = top.length; i-- > 0;) {
            pending.push_back({static_cast<const GumboNode*>(top.data[i])});
        }
        while (!pending.empty()) {
            Step step = std::move(pending.back());
            pending.pop_back();
            // A step without a node closes an element whose children have been written. It takes
            // back exactly what open added to the depths, so an element that was not shown changes
            // nothing here.
            if (!step.node) {
                out_ += step.closing;
                tableDepth_ -= step.table ? 1 : 0;
                depth_ -= step.shown ? 1 : 0;
                continue;
            }
            const GumboNode* node = step.node;
            switch (node->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_CDATA:
            case GUMBO_NODE_WHITESPACE:
                // The parser has already decoded entities: a source text of &lt;b&gt; arrives here
                // as <b>. Without escaping it again it would turn into a tag in the output.
                out_ += QString::fromUtf8(node->v.text.text).toHtmlEscaped();
                break;
            // Comments vanish without an entry in the tally.
            case GUMBO_NODE_COMMENT:
                break;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE: {
                Step closing = open(node);
                if (closing.dropped) {
                    break; // the element went with its content
                }
                // The closing step goes below the children on the stack, so it is reached after
                // the last of them and everything under them. For <p><b>x</b>y</p> the order is p,
                // b, x, close b, y, close p.
                pending.push_back(std::move(closing));
                const GumboVector& children = node->v.element.children;
                for (unsigned i = children.length; i-- > 0;) {
                    pending.push_back({static_cast<const GumboNode*>(children.data[i])});
                }
                break;
            }
            default:
                break;
            }
        }
    }

    // Adds a count found elsewhere, here the attributes that tameHtml dropped before the parse.
    void noteRemoved(HtmlRemoval::Kind kind, const QString& name, int count) { removed_[{kind, name}] += count; }

    // The parser moves style, script, title and meta elements written before the text into the head,
    // which is never shown: they are removed like anywhere else.
    void noteHead(const GumboNode* root)
    {
        const GumboVector& children = root->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            // Besides the head, the children of the root may hold the body, which walk deals with,
            // and white space or comments.
            if (child->type != GUMBO_NODE_ELEMENT || child->v.element.tag != GUMBO_TAG_HEAD) {
                continue;
            }
            const GumboVector& inHead = child->v.element.children;
            for (unsigned j = 0; j < inHead.length; ++j) {
                const auto* element = static_cast<const GumboNode*>(inHead.data[j]);
                if (element->type == GUMBO_NODE_ELEMENT) {
                    remove(HtmlRemoval::Kind::element, nameOf(element));
                }
            }
        }
    }

    // Moves the HTML out, so it can be called once, after the walk. The removals come out sorted
    // by kind and then by name, which is the order of the map's keys.
    SanitizedHtml result(bool cut)
    {
        SanitizedHtml sanitized;
        sanitized.html = std::move(out_);
        sanitized.cut = cut;
        for (auto it = removed_.cbegin(); it != removed_.cend(); ++it) {
            sanitized.removed.push_back({it.key().first, it.key().second, it.value()});
        }
        return sanitized;
    }

private:
    // A node to write, or (without a node) what closes an element once its children are written.
    struct Step {
        const GumboNode* node = nullptr;
        QString closing;
        bool table = false;
        bool shown = false;
        bool dropped = false;
    };

    void remove(HtmlRemoval::Kind kind, const QString& name) { ++removed_[{kind, name}]; }

    // Writes the element's start tag (when it is shown) and gives what closes it, or that the element
    // goes with its content.
    Step open(const GumboNode* node)
    {
        const QString name = nameOf(node);
        // This test comes before the other sets, so a name that is dropped with its content cannot
        // be let through by them.
        if (droppedWithContent().contains(name)) {
            remove(HtmlRemoval::Kind::element, name);
            return Step{.dropped = true};
        }
        QString shownName = name;
        if (shownAsBlocks().contains(name)) {
            // Only the written name changes; the tests below still use the element's own name.
            shownName = QStringLiteral("div");
        } else if (!keptElements().contains(name)) {
            remove(HtmlRemoval::Kind::tag, name);
            // An empty step is not marked as dropped, so walk goes on to the children and later
            // closes nothing.
            return Step{};
        }
        if (isTablePart(name) && tableDepth_ >= kMaxTableDepth + (name == u"table" ? 0 : 1)) {
            remove(HtmlRemoval::Kind::nesting, name);
            // Rows stay on lines of their own, cells apart.
            out_ += name == u"tr" ? QStringLiteral("<br>") : name == u"td" || name == u"th" ? QStringLiteral(" ") : QString();
            return Step{};
        }
        // Elements that take no children are still written at the limit, since they cannot deepen
        // the output. Only shown elements count towards the depth.
        if (depth_ >= kMaxShownDepth && name != u"br" && name != u"img" && name != u"hr") {
            remove(HtmlRemoval::Kind::nesting, name);
            return Step{};
        }
        QString attributes;
        // Nothing about a picture is decided inside this loop, because its attributes may come in
        // any order: alt can stand before or after the src that is refused.
        const GumboVector& list = node->v.element.attributes;
        QString imageText;
        bool keepImage = true;
        bool imageHasSource = false;
        for (unsigned i = 0; i < list.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(list.data[i]);
            const QString key = QString::fromUtf8(attribute->name).toLower();
            const QString value = QString::fromUtf8(attribute->value);
            if (name == u"img" && key == u"alt") {
                imageText = value;
            }
            if (!allowed(name, key, value, keepImage)) {
                continue;
            }
            imageHasSource = imageHasSource || (name == u"img" && key == u"src");
            // The value comes from the page and may hold a quote; escaping it keeps it from ending
            // the attribute early and starting another.
            attributes += u' ' + key + QStringLiteral("=\"") + value.toHtmlEscaped() + u'"';
        }
        // A picture without an accepted source is replaced by its description. One that had no src
        // at all adds nothing to the tally, while a refused src was already counted in allowed.
        if (name == u"img" && (!keepImage || !imageHasSource)) {
            out_ += imageText.toHtmlEscaped();
            return Step{};
        }
        out_ += u'<' + shownName + attributes + u'>';
        const bool isVoid = name == u"br" || name == u"img" || name == u"hr";
        const bool table = name == u"table";
        tableDepth_ += table ? 1 : 0;
        ++depth_;
        // br, img and hr have no end tag, but they are still marked as shown so that the depth
        // raised above is lowered again.
        return Step{.closing = isVoid ? QString() : QStringLiteral("</%1>").arg(shownName), .table = table, .shown = true};
    }

    // Says whether an attribute may be written, and counts it in the tally when not. A refused
    // picture source also clears keepImage, which makes open write the description instead. Sizes
    // and spans out of range are counted as plain attributes: a picture's width of 5000 is over
    // 2000 and is recorded under "width".
    bool allowed(const QString& element, const QString& key, const QString& value, bool& keepImage)
    {
        if (element == u"a" && key == u"href") {
            if (isOpenableLink(value)) {
                return true;
            }
            // Counted by scheme and not by the full address, so a hundred different refused
            // addresses of one scheme make a single entry.
            remove(HtmlRemoval::Kind::link, schemeOf(value));
            return false;
        }
        if (element == u"a" && key == u"title") {
            return true;
        }
        if (element == u"img" && key == u"src") {
            if (isShownImage(value)) {
                return true;
            }
            remove(HtmlRemoval::Kind::image, schemeOf(value));
            keepImage = false;
            return false;
        }
        if (element == u"img" && (key == u"alt" || ((key == u"width" || key == u"height") && isSmallNumber(value, 2000)))) {
            return true;
        }
        if ((element == u"td" || element == u"th") && (key == u"colspan" || key == u"rowspan") && isSmallNumber(value, 100)) {
            return true;
        }
        if (element == u"ol" && key == u"start" && isSmallNumber(value, 1000000)) {
            return true;
        }
        remove(HtmlRemoval::Kind::attribute, key);
        return false;
    }

    // Gives the scheme in lower case, or "relative" when the address has none or cannot be parsed
    // far enough to find one.
    static QString schemeOf(const QString& address)
    {
        const QString scheme = QUrl(address.trimmed()).scheme().toLower();
        return scheme.isEmpty() ? QStringLiteral("relative") : scheme;
    }

    // A web address needs a host as well as a scheme; mailto has no host, so there the scheme is
    // enough. Other schemes and relative addresses are refused.
    static bool isOpenableLink(const QString& address)
    {
        const QUrl url(address.trimmed(), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        return url.isValid() && (((scheme == u"http" || scheme == u"https") && !url.host().isEmpty()) || scheme == u"mailto");
    }

    // Accepts an embedded picture in one of four raster formats, or an address of the server's own
    // origin. Other embedded types, such as SVG, match no prefix and fall through to the origin
    // test.
    bool isShownImage(const QString& address) const
    {
        const QString trimmed = address.trimmed();
        static const QStringList kDataImages = {
            QStringLiteral("data:image/png;base64,"), QStringLiteral("data:image/jpeg;base64,"),
            QStringLiteral("data:image/gif;base64,"), QStringLiteral("data:image/webp;base64,")};
        for (const QString& prefix : kDataImages) {
            if (trimmed.startsWith(prefix, Qt::CaseInsensitive)) {
                return true;
            }
        }
        // Without a server origin, which is the default of the options, embedded pictures are the
        // only ones kept.
        if (!options_.serverOrigin.isValid() || options_.serverOrigin.isEmpty()) {
            return false;
        }
        const QUrl url(trimmed, QUrl::StrictMode);
        // The ports are compared with the scheme's default filled in, so an https address with
        // port 443 written out equals one without a port. An address that carries a user name or
        // password is refused even on the right host.
        return url.isValid() && url.scheme().toLower() == options_.serverOrigin.scheme().toLower() &&
               url.host().toLower() == options_.serverOrigin.host().toLower() &&
               url.port(url.scheme() == u"https" ? 443 : 80) ==
                   options_.serverOrigin.port(options_.serverOrigin.scheme() == u"https" ? 443 : 80) &&
               url.userInfo().isEmpty();
    }

    const HtmlSanitizerOptions& options_;
    QString out_;
    // Keyed by kind and name together, so the same name may be counted once as an element and once
    // as an attribute.
    QMap<std::pair<HtmlRemoval::Kind, QString>, int> removed_;
    int depth_ = 0;
    int tableDepth_ = 0;
};

// Looks among the direct children of the root element. Null means the tree has no body there,
// which sanitizeHtml reports as failed.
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

} // namespace

// The comparison is exact, so element names and schemes have to be given in lower case, as they
// are recorded.
bool SanitizedHtml::removedAny(HtmlRemoval::Kind kind, const QString& name) const
{
    return std::any_of(removed.begin(), removed.end(),
                       [&](const HtmlRemoval& r) { return r.kind == kind && r.name == name; });
}

SanitizedHtml sanitizeHtml(const QString& html, const HtmlSanitizerOptions& options)
{
    // Must outlive the parsed tree: nodes refer to this buffer, and nameOf reads unknown tag names
    // from it. Being declared first, it is destroyed last.
    const helpers::TamedHtml tamed = helpers::tameHtml(html, helpers::TamedTags::withAttributes);
    static const GumboOptions parserOptions = [] {
        GumboOptions bounded = kGumboDefaultOptions;
        // The parser's error list is not used here, so none are recorded; broken markup could
        // otherwise make it long.
        bounded.max_errors = 0;
        return bounded;
    }();
    // The tree has to be freed with the options it was made with, as they name the allocator. The
    // options are static, so the deleter needs no capture and fits a plain function pointer.
    const std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> document(
        gumbo_parse_with_options(&parserOptions, tamed.html.constData(), size_t(tamed.html.size())),
        [](GumboOutput* output) {
            if (output) {
                gumbo_destroy_output(&parserOptions, output);
            }
        });
    const GumboNode* body = document ? bodyOf(document->root) : nullptr;
    if (!body) {
        // The result of a failure carries neither removals nor the cut mark, even when tameHtml
        // had cut the text.
        SanitizedHtml failed;
        failed.failed = true;
        return failed;
    }
    Sanitizer sanitizer(options);
    for (auto it = tamed.droppedAttributes.cbegin(); it != tamed.droppedAttributes.cend(); ++it) {
        sanitizer.noteRemoved(HtmlRemoval::Kind::attribute, it.key(), it.value());
    }
    sanitizer.noteHead(document->root);
    sanitizer.walk(body);
    return sanitizer.result(tamed.cut);
}

} // namespace velmora
