// What a running command may ask of the front end: report progress, let window messages run,
// ask the user a question. The default job is silent and answers Cancel.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tornel::core {

class Job {
public:
    virtual ~Job() = default;

    virtual void setProgressMax(int /*maximum*/) {}
    // Called at the start of each source line with its 0-based index.
    virtual void setProgress(int /*position*/) {}
    // Lets pending window messages run; the window throttles it.
    virtual void yield() {}
    // An input box: caption, prompt (lines separated by CR LF), pre-filled text; all 8-bit
    // program text. Returns the typed text on OK, nothing on Cancel or close.
    virtual std::optional<std::string> inputBox(std::string_view /*caption*/, std::string_view /*prompt*/,
                                                std::string_view /*initial*/) {
        return std::nullopt;
    }
};

}  // namespace tornel::core
