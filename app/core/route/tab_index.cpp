/*
 * Picks the navigation rail's item for a location by comparing its path with a fixed table of
 * prefixes, and answers 0 both for home and for a path the table does not hold.
 */
#include "core/route/tab_index.h"

#include "core/route/router_state.h"

#include <array>

namespace velmora {

int getTabIndexForRoute(const QString& location)
{
    const QString path = RouterState::at(location).path;
    if (path == QLatin1String("/home")) {
        return 0;
    }
    struct Prefix {
        const char* text;
        int index;
    };
    // First match wins: "/chat" also selects the chat room and the usage page.
    static constexpr std::array<Prefix, 10> prefixes{{
        {"/projects", 1},
        {"/services", 2},
        {"/library", 3},
        {"/scholarships", 4},
        {"/chat", 5},
        {"/orders", 6},
        {"/payment-transactions", 7},
        {"/settings", 8},
        {"/edit-profile", 8},
        {"/change-password", 8},
    }};
    for (const Prefix& prefix : prefixes) {
        // The comparison is by characters, not path segments, so an entry that extends another
        // one's text must stand above it to be reached.
        if (path.startsWith(QLatin1String(prefix.text))) {
            return prefix.index;
        }
    }
    return 0;
}

} // namespace velmora
