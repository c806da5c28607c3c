#pragma once

#include "core/route/page_transitions.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QStackedLayout;
class QVariantAnimation;

namespace velmora {

class TransitionOverlay;

// One navigator: a stack of pages of which the top one is shown. Pages beneath stay alive with their
// state; a page taken off the stack is destroyed. A change of the top page is animated by the
// transition of the page that comes (push) or goes (pop), drawn from snapshots of the two pages over
// them, so no page is laid out more than once; the pages beneath the top are not painted.
class Navigator : public QWidget {
    Q_OBJECT
public:
    struct Page {
        QPointer<QWidget> widget;
        const PageTransition* transition = &PageTransition::of(TransitionType::none);
        // Taken off the stack, it is kept (hidden) instead of destroyed.
        bool keepAlive = false;

        friend bool operator==(const Page&, const Page&) = default;
    };

    explicit Navigator(QString label, QWidget* parent = nullptr);
    ~Navigator() override;

    // "root", "shell" or "tab".
    const QString& label() const { return label_; }

    // Makes `pages` the stack, bottom first; the navigator takes them. Pages no longer in it are
    // destroyed, except those kept alive. A transition under way ends at once in its final state first; a visible navigator
    // then animates the change of its top page.
    void setPages(std::vector<Page> pages);
    const std::vector<Page>& pages() const { return pages_; }
    QWidget* topPage() const;

    // The transition under way, or null. Tests and the gallery pause it to look at one moment.
    QVariantAnimation* runningTransition() const;
    // Ends the transition under way at once, in its final state.
    void finishTransition();

    // The navigator `widget` is shown in, the innermost first; null outside any.
    static Navigator* of(const QWidget* widget);

signals:
    void transitionFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut(QWidget* page);

    QString label_;
    QStackedLayout* stack_;
    TransitionOverlay* overlay_;
    std::vector<Page> pages_;
};

} // namespace velmora
