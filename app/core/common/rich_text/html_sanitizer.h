#pragma once

#include <QString>
#include <QUrl>

#include <vector>

namespace velmora {

// One kind of thing the sanitiser took out, and how many times.
struct HtmlRemoval {
    enum class Kind {
        element,   // an element and everything in it (script, style, iframe, ...)
        tag,       // a tag not on the list; its content was kept
        attribute, // an attribute not on the list (event handlers, style, class, ...)
        link,      // a link to an address that may not be opened (javascript:, file:, relative)
        image,     // a picture from anywhere but the server or a data: address; its description was kept
        nesting,   // an element nested deeper than shown; its content was kept
    };
    Kind kind;
    QString name; // the element's or attribute's name, or the refused address's scheme
    int count = 1;

    friend bool operator==(const HtmlRemoval&, const HtmlRemoval&) = default;
};

struct SanitizedHtml {
    QString html;
    std::vector<HtmlRemoval> removed;
    // The body was longer than is shown; the rest was left out.
    bool cut = false;
    // The parser could not read the body at all.
    bool failed = false;

    bool removedAny(HtmlRemoval::Kind kind, const QString& name) const;
};

struct HtmlSanitizerOptions {
    // Pictures are kept from this origin (scheme, host and port) and from data: addresses only.
    QUrl serverOrigin;
};

// HTML written by other people, reduced to an allow-list of elements and attributes that the rich
// text view shows: text structure, emphasis, lists, tables, links to web and mail addresses and
// pictures from the server. Scripts, styles, frames, forms and the like go with their content; other
// unknown tags go and their content stays; every attribute not on the list goes (event handlers and
// inline styles among them). Linear in the body's length, which is bounded as tameHtml bounds it.
SanitizedHtml sanitizeHtml(const QString& html, const HtmlSanitizerOptions& options = {});

} // namespace velmora
