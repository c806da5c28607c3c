#pragma once

#include "core/data/paging_controller.h"
#include "core/data/paging_item_id.h"

#include <QList>
#include <QString>

#include <optional>
#include <set>

namespace velmora {

// Appends one fetched page: items already listed are left out (a page fetched after new items arrived
// overlaps the previous one). Unless isLastPage says otherwise, a page shorter than the page size, or
// any page when the size is 0, is the last; so is a page that adds nothing. The next key is the
// fetched key plus the number of items added.
template <class Item>
void updatePagingController(PagingController<Item>& controller, const QList<Item>& fetched, int pageSize,
                            int pageKey, std::optional<bool> isLastPage = std::nullopt)
{
    std::set<Json> listed;
    for (const Item& item : controller.items()) {
        listed.insert(pagingItemId(item));
    }
    QList<Item> kept;
    for (const Item& item : fetched) {
        if (!listed.contains(pagingItemId(item))) {
            kept.append(item);
        }
    }
    const bool last = isLastPage.value_or(fetched.size() < pageSize || pageSize == 0);
    if (!last && !kept.isEmpty()) {
        controller.appendPage(kept, pageKey + int(kept.size()));
    } else {
        controller.appendLastPage(kept);
    }
}

// Records a failed page. The items already listed stay: a failed first page shows the list's retry
// view, a failed later page keeps the list and offers a retry after its last item.
template <class Item>
void processPagingControllerError(PagingController<Item>& controller, QString message)
{
    controller.setError(std::move(message));
}

} // namespace velmora
