#pragma once

#include "records/record_types.h"

namespace velmora::standin {

class Discussions;

// The deployment's support and announcements channels keep these uuids in every data folder, so the
// application's configuration can name them (scripts/run writes them there).
inline constexpr auto kSupportChannelUuid = "7c1f9a52-3d4e-4b6a-9f0e-5a2b8c6d1e01";
inline constexpr auto kAnnouncementsChannelUuid = "7c1f9a52-3d4e-4b6a-9f0e-5a2b8c6d1e02";

// The demo conversations of a fresh data folder, after the demo people exist: the first person's
// assistant channel, a group channel of four, a direct chat between the two demo people, the support
// channel with each person's own sub-channel, the announcements channel that both people read (a few
// hundred messages over several days, with a PDF, a picture and a text file), and the second person's
// long assistant channel of `longChannelMessages` messages. Does nothing when channels already exist.
void seedDemoDiscussions(Discussions& discussions, RecordId firstPartner, RecordId secondPartner, int longChannelMessages);

} // namespace velmora::standin
