#include "records/bus_channel_access.h"

#include "records/field_reader.h"
#include "records/record_access.h"
#include "records/record_store.h"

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

} // namespace

bool mayHearChannel(const RecordStore& store, const Caller& caller, const std::string& channel)
{
    const auto about = recordOf(channel);
    if (!about) {
        return false;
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
