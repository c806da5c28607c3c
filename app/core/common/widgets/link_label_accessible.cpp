/*
 * Gives the links inside a marked QLabel accessible objects of their own, as children of the
 * label's. The label offers no list of its links, so its text is laid out again in a
 * QTextDocument, from which the links' words, targets and places are read. The label's interface
 * keeps one child per link and adjusts their number whenever it is asked about children; each
 * child finds its link by index on every call. Nothing of the layout is cached, so answers follow
 * the label's present text, font and size.
 */
#include "core/common/widgets/link_label_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QWindow>

#include <memory>
#include <vector>

namespace velmora {

namespace {

// The factory is asked about objects of other kinds and about unmarked labels too; this property
// picks out the labels that opted in.
constexpr auto kMarker = "velmoraLinksExposed";

// One link; `start` counts characters from the beginning of the whole document, not of its block.
struct Anchor {
    QString target;
    QString words;
    int start = 0;
    int length = 0;
};

// The label's text laid out as the label lays it out, to find where its links are drawn.
std::unique_ptr<QTextDocument> layoutOf(const QLabel& label)
{
    // Font, margin, alignment, wrapping and width must match the label's, or the lines break
    // elsewhere and the links' rectangles move. The margin is set to 0 because a QTextDocument has
    // one by default.
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(label.font());
    document->setDocumentMargin(0);
    QTextOption option(label.alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    document->setDefaultTextOption(option);
    document->setHtml(label.text());
    document->setTextWidth(label.contentsRect().width());
    return document;
}

// A fragment ends wherever the format changes, so a link with one bold word comes in pieces.
// Pieces with the same target that touch are joined: one at 10 of length 4 and one at 14 of length
// 5 become a link at 10 of length 9. The separator between blocks takes a position of its own, so
// a link is not joined across blocks.
QList<Anchor> anchorsOf(const QTextDocument& document)
{
    QList<Anchor> anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const QString target = piece.charFormat().anchorHref();
            if (target.isEmpty()) {
                continue;
            }
            if (!anchors.isEmpty() && anchors.back().target == target
                && anchors.back().start + anchors.back().length == piece.position()) {
                anchors.back().words += piece.text();
                anchors.back().length += piece.length();
            } else {
                anchors << Anchor{target, piece.text(), piece.position(), piece.length()};
            }
        }
    }
    return anchors;
}

// The accessible object of the link at `index_`. It can outlive the label, whose pointer then
// turns null, or the link itself when the text changes, so the methods check for both before
// reading an anchor.
class LinkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LinkAccessible(QLabel* label, int index) : label_(label), index_(index) {}

    bool isValid() const override { return label_ && index_ < anchors().size(); }
    // A link has no QObject behind it; assistive tools reach it through the label's interface, as
    // a child.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return label_ ? label_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(label_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Link; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) {
            return {};
        }
        const Anchor anchor = anchors().at(index_);
        return t == QAccessible::Name ? anchor.words : t == QAccessible::Value ? anchor.target : QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.linked = true;
        if (!label_ || !label_->isVisible()) {
            state.invisible = true;
            return state;
        }
        // QLabel selects the words of the link the keyboard is on, so focus is read from that
        // selection.
        state.focused = label_->hasFocus() && label_->hasSelectedText() && label_->selectedText() == text(QAccessible::Name);
        state.disabled = !label_->isEnabled();
        return state;
    }

    // The union of the link's parts on each line it runs over, in screen coordinates. A link that
    // wraps gets one box around all its parts.
    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const auto document = layoutOf(*label_);
        const Anchor anchor = anchorsOf(*document).value(index_);
        QRectF drawn;
        const QTextBlock block = document->findBlock(anchor.start);
        const QTextLayout* layout = block.layout();
        const QPointF blockAt = document->documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int from = std::max(anchor.start - block.position(), line.textStart());
            const int to = std::min(anchor.start + anchor.length - block.position(), line.textStart() + line.textLength());
            if (from < to) {
                const qreal left = line.cursorToX(from);
                // Line coordinates are relative to the block, so the block's own place in the
                // document is added.
                drawn |= QRectF(left, line.y(), line.cursorToX(to) - left, line.height()).translated(blockAt);
            }
        }
        // The label centres its text vertically unless told otherwise.
        const QRect contents = label_->contentsRect();
        // For contents 60 high and a text 20 high, this gives 0 at the top, 40 at the bottom and
        // 20 when centred.
        const qreal top = label_->alignment() & Qt::AlignTop ? 0
                          : label_->alignment() & Qt::AlignBottom
                              ? contents.height() - document->size().height()
                              : (contents.height() - document->size().height()) / 2;
        const QRect local = drawn.translated(contents.left(), contents.top() + top).toAlignedRect();
        return QRect(label_->mapToGlobal(local.topLeft()), local.size());
    }

    // Qt finds the press action through this cast; without it the link would be announced but
    // offer nothing to activate.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && isValid() && label_->isEnabled()) {
            // Emits the label's own signal, so slots connected to it need no separate path for
            // assistive tools.
            emit label_->linkActivated(anchors().at(index_).target);
        }
    }

private:
    // Lays the whole text out anew on each call, so a caller that needs several values should keep
    // the list.
    QList<Anchor> anchors() const { return label_ ? anchorsOf(*layoutOf(*label_)) : QList<Anchor>(); }

    QPointer<QLabel> label_;
    int index_;
};

// The marked label's interface. It owns its links' interfaces through Qt's registry, so they are
// deleted by their id there, not with a plain delete.
class LinkLabelAccessible final : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    ~LinkLabelAccessible() override
    {
        for (QAccessibleInterface* link : links_) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(link));
        }
    }

    QString text(QAccessible::Text t) const override
    {
        // A name already given to the label wins; only without one is the text read out, with its
        // tags removed.
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty()) {
            return QTextDocumentFragment::fromHtml(label()->text()).toPlainText();
        }
        return own;
    }

    int childCount() const override { return int(linksNow().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto& links = linksNow();
        return index >= 0 && index < int(links.size()) ? links[size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto& links = linksNow();
        const auto found = std::find(links.begin(), links.end(), child);
        return found == links.end() ? -1 : int(found - links.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Takes screen coordinates, as rect() gives them; where two boxes overlap, the earlier
        // link wins.
        for (QAccessibleInterface* link : linksNow()) {
            if (link->rect().contains(x, y)) {
                return link;
            }
        }
        return nullptr;
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    // One interface per link the text holds now, kept while their number stays.
    const std::vector<QAccessibleInterface*>& linksNow() const
    {
        const qsizetype count = anchorsOf(*layoutOf(*label())).size();
        // Shrinks and grows at the end only, so the link at index 0 keeps its interface while
        // later ones come and go. Going from three links to two deletes index 2.
        while (qsizetype(links_.size()) > count) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(links_.back()));
            links_.pop_back();
        }
        while (qsizetype(links_.size()) < count) {
            auto* link = new LinkAccessible(label(), int(links_.size()));
            // Registering gives the link the id by which it is later deleted.
            QAccessible::registerAccessibleInterface(link);
            links_.push_back(link);
        }
        return links_;
    }

    // Mutable because the const queries above bring it up to date before they answer.
    mutable std::vector<QAccessibleInterface*> links_;
};

// Returning null for other objects lets Qt go on to its other factories.
QAccessibleInterface* linkLabelFactory(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    return label && label->property(kMarker).toBool() ? new LinkLabelAccessible(label) : nullptr;
}

} // namespace

// Call this before anything asks for the label's interface: Qt keeps the first one it made for an
// object, and a later mark would not replace it. The factory is installed once, on the first call.
void exposeLinksToAccessibility(QLabel* label)
{
    static const bool installed = [] {
        QAccessible::installFactory(linkLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    label->setProperty(kMarker, true);
}

void reportFocusedLink(QLabel* label)
{
    // Without an assistive tool listening, the layouts below would be wasted work.
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* own = QAccessible::queryAccessibleInterface(label);
    // Relies on the label having already selected the link, as that selection is what marks a
    // child as focused.
    for (int i = 0; own && i < own->childCount(); ++i) {
        if (QAccessibleInterface* link = own->child(i); link->state().focused) {
            QAccessibleEvent focus(link, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

} // namespace velmora
