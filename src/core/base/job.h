// What a running command may ask of the front end: report progress, let window messages run,
// ask the user a question, pass on a warning. The default job is silent and answers Cancel.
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
    // Something in the source that the program skipped or had to guess (an entity it does not
    // mill, a unit it does not read): the program is still made, and the front end tells the
    // user once the command has ended. A command reports each kind of thing once, with a count,
    // never once per line. The text is 8-bit program text without the source file's name.
    virtual void warn(std::string_view /*message*/) {}
};

}  // namespace tornel::core
