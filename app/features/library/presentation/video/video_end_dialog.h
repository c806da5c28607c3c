#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace velmora {

// What the person chose when a video ended.
enum class VideoEndChoice { close, replay, next };

// "Video Ended": Close, Replay and, when there is a next video, Next Video. Escape or a press
// outside is Close's answer too.
QCoro::Task<VideoEndChoice> askAtVideoEnd(QWidget* context, bool hasNext);

} // namespace velmora
