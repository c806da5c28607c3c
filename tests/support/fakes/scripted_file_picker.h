#pragma once

#include "core/platform/file_picker.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace velmora::test {

// Plays the person at the file dialog: each choice takes the next scripted answer (an empty list is
// a cancel; with nothing scripted the person cancels). Every request is kept.
class ScriptedFilePicker final : public FilePicker {
public:
    QCoro::Task<QStringList> pickFiles(QWidget*, FilePickerRequest request) override
    {
        requests.push_back(std::move(request));
        QStringList answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        co_return answer;
    }

    std::deque<QStringList> answers;
    std::vector<FilePickerRequest> requests;
};

} // namespace velmora::test
