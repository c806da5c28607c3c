#include "records/bus_channel_access.h"

#include "records/field_reader.h"
#include "records/record_access.h"
#include "records/record_store.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace velmora::standin {
namespace {

struct ChannelRecord {
    std::string_view model;
    RecordId id = 0;
};

// The record a channel name is about, or none for a name of another form.
std::optional<ChannelRecord> recordOf(std::string_view channel)
{
    constexpr std::string_view kPresence = "odoo-presence-";
    constexpr std::string_view kPoints = "research-points-";
    if (channel.starts_with(kPresence)) {
        channel.remove_prefix(kPresence.size());
    } else if (channel.starts_with(kPoints)) {
        // The client closes the points channel's name with a brace.
        if (!channel.ends_with('}')) {
            return std::nullopt;
        }
        channel.remove_prefix(kPoints.size());
        channel.remove_suffix(1);
    }
    const auto underscore = channel.rfind('_');
    if (underscore == std::string_view::npos || underscore == 0) {
        return std::nullopt;
    }
    const std::string_view digits = channel.substr(underscore + 1);
    RecordId id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || id <= 0) {
        return std::nullopt;
    }
    return ChannelRecord{channel.substr(0, underscore), id};
}

// Whether the two people are members of one discussion channel.
bool shareDiscussion(const RecordStore& store, RecordId partner, RecordId other)
{
    const auto has = [](const Json& members, RecordId id) {
        return members.is_array() && std::find(members.begin(), members.end(), Json(id)) != members.end();
    };
    for (const Json& discussion : store.all("discuss.channel")) {
        const Json& members = member(discussion, "channel_partner_ids");
        if (has(members, partner) && has(members, other)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool mayHearChannel(const RecordStore& store, const Caller& caller, const std::string& channel)
{
    const auto about = recordOf(channel);
    if (!about) {
        return false;
    }
    // Whether someone is online is told to the people who share a conversation with them.
    if (channel.starts_with("odoo-presence-") && about->model == "res.partner" && about->id != caller.partnerId) {
        return store.find("res.partner", about->id) && shareDiscussion(store, caller.partnerId, about->id);
    }
    const FieldReader reader(store, caller.lang);
    const ModelDef* model = reader.findModel(about->model);
    if (!model) {
        return false;
    }
    const auto record = store.find(model->name, about->id);
    return record && RecordAccess(caller).canRead(reader, *model, *record);
}

} // namespace velmora::standin
