#include "features/settings/presentation/widgets/page_frame.h"

#include <QHBoxLayout>

namespace velmora {

void rebuildFrame(QWidget* page, QPointer<VLayout>& frame, QWidget* body, VLayoutOptions options)
{
    if (frame) {
        std::vector<QWidget*> kept{body};
        kept.insert(kept.end(), options.actions.begin(), options.actions.end());
        for (QWidget* view : kept) {
            view->setParent(page);
            view->hide();
        }
        delete frame.data();
    }
    frame = new VLayout(body, std::move(options), page);
    page->layout()->addWidget(frame);
    // Made while the page may already be shown: it shows now, not when the layout gets to it.
    frame->show();
}

QWidget* centredColumn(QWidget* column, qreal maxWidth)
{
    // The column takes all the width up to its maximum; only then do the two sides share the rest.
    constexpr int kColumnShare = 10000;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    column->setMaximumWidth(qRound(maxWidth));
    column->setSizePolicy(QSizePolicy::Expanding, column->sizePolicy().verticalPolicy());
    layout->addStretch(1);
    layout->addWidget(column, kColumnShare);
    layout->addStretch(1);
    return row;
}

} // namespace velmora
