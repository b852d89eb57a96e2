#include "bench_inputs.h"

namespace tornel::bench {

std::string drillFileWithHoles(int holes) {
    constexpr int kTools = 10;
    std::string file = "M48\r\nMETRIC\r\n";
    for (int tool = 1; tool <= kTools; ++tool)
        file += "T" + std::string(tool < 10 ? "0" : "") + std::to_string(tool) + "C" + std::to_string(0.5 + tool * 0.1).substr(0, 5) + "\r\n";
    file += "%\r\n";
    for (int hole = 0; hole < holes; ++hole) {
        if (hole % (holes / kTools + 1) == 0) {
            int tool = hole / (holes / kTools + 1) + 1;
            file += "T" + std::string(tool < 10 ? "0" : "") + std::to_string(tool) + "\r\n";
        }
        file += "X" + std::to_string(1000 + (hole * 127) % 150000) + "Y" + std::to_string(1000 + (hole / 37) * 254 % 100000) +
                "\r\n";
    }
    file += "M30\r\n";
    return file;
}

}  // namespace tornel::bench
