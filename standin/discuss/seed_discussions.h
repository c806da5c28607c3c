#pragma once

#include "records/record_types.h"

namespace velmora::standin {

class Discussions;

// The demo conversations of a fresh data folder, after the demo people exist: the first person's
// assistant channel, a group channel of four, a direct chat between the two demo people, the support
// channel with each person's own sub-channel (a few hundred messages over several days, with a PDF,
// a picture and a text file), and the second person's long assistant channel of
// `longChannelMessages` messages. Does nothing when channels already exist.
void seedDemoDiscussions(Discussions& discussions, RecordId firstPartner, RecordId secondPartner, int longChannelMessages);

} // namespace velmora::standin
